#include "theme/kit/SoftAppear.h"

#include "theme/kit/KitStyle.h"

namespace qb {

ui::Node SoftAppear::body(ui::ViewContext& context) const {
    bool reduce = context.reduceMotion();
    ui::State<bool> shown = context.state(false);
    bool visible = reduce || *shown;
    return ui::Node(inner)
        .opacity(visible ? 1 : 0)
        .offset(0, visible ? 0 : 8)
        .animation(animationUnlessReduced(Motion::settle, reduce), *shown)
        .onAppear([shown] { shown.set(true); });
}

ui::Node softAppear(ui::Node view) {
    return SoftAppear{std::move(view)};
}

} // namespace qb

#include "exercises/gaps/GapPartView.h"

#include "exercises/gaps/ComboLine.h"
#include "ui/Text.h"

namespace qb {

ui::Node gapPartView(AppModel* vm, const GapPart& part, const WordPool& pool,
                     const ui::State<GapModel>& state, bool revealed) {
    if (!part.blank)
        return ui::Text(part.text).foregroundColor(ui::Color::primary);
    return ComboLine{.vm = vm,
                     .pool = pool,
                     .rows = state,
                     .idx = part.index,
                     .answer = part.text,
                     .revealed = revealed,
                     .inlined = true};
}

} // namespace qb

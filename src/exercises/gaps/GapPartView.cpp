#include "exercises/gaps/GapPartView.h"

#include "exercises/gaps/ComboLine.h"
#include "ui/Text.h"

namespace qb {

ui::Node gapPartView(AppModel* vm, const GapPart& part, const WordPool& pool,
                     const ui::State<GapModel>& state, bool revealed) {
    if (!part.blank)
        return ui::Text(part.text).foregroundColor(ui::Color::primary);
    return ComboLine{vm, pool, state, part.index, part.text, {}, {}, std::nullopt, revealed, true};
}

} // namespace qb

#include "exercises/explain/SubjectTopicPill.h"

#include "core/study/SubjectName.h"
#include "model/AppModel.h"
#include "theme/Subject.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace qb {

ui::Node SubjectTopicPill::body(ui::ViewContext& context) const {
    Accent accent = context.env<PaletteKey>().accent;
    PhIcon icon = PhIcon::bookBookmark;
    if (auto style = subjectStyle(subjectKey)) {
        accent = makeAccent(style->hex, toneFor(vm->mode()));
        icon = style->symbol;
    }
    std::string label = subjectName(vm->content(), vm->lang(), subjectKey);
    if (!topic.empty()) {
        label.append(" · ").append(topic);
    }
    return ui::HStack(
               {.spacing = 7}, PhIconView{icon, 15},
               ui::Text(std::move(label))
                   .font(ui::Font::system(ui::TextStyle::caption).weight(ui::FontWeight::semibold))
                   .fixedSize(false, true))
        .foregroundColor(uiColor(accent.text))
        .padding(ui::EdgeInsets::symmetric(10, 6))
        .background(ui::RoundedRectangle(10).fill(uiColor(accent.soft)));
}

} // namespace qb

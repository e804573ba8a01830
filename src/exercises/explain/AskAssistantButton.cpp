#include "exercises/explain/AskAssistantButton.h"

#include "model/AppModel.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/PhIconView.h"

namespace qb {

ui::Node askAssistantButton(AppModel& vm, QuillAiContext about) {
    const UiLang lang = vm.lang();
    AppModel* model = &vm;
    return styledButton(
        PhLabel{vm.content().tr("quillai_ask_btn", lang), PhIcon::sparkle, 15},
        [model, about = std::move(about), lang] {
            model->openQuillAi(about, model->content().tr("quillai_auto_prompt", lang));
        },
        ChipStyle{});
}

} // namespace qb

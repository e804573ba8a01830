#include "exercises/explain/AskAssistantButton.h"

#include "model/AppModel.h"
#include "model/ModelText.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/PhIconView.h"

namespace qb {

ui::Node askAssistantButton(AppModel& vm, QuillAiContext about) {
    const UiLang lang = vm.lang();
    AppModel* model = &vm;
    return styledButton(
        PhLabel{tr(vm, "quillai_ask_btn"), PhIcon::sparkle, 15},
        [model, about = std::move(about), lang] {
            model->openQuillAi(about, model->content().tr("quillai_auto_prompt", lang));
        },
        ChipStyle{});
}

} // namespace qb

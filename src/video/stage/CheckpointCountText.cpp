#include "video/stage/CheckpointCountText.h"

#include "core/content/TextTemplate.h"
#include "model/AppModel.h"

namespace qb {

std::string_view checkpointCountKey(std::int64_t count) {
    if (count == 1)
        return "vid_checkpoints_1";
    if (count >= 2 && count <= 4)
        return "vid_checkpoints_few";
    return "vid_checkpoints_many";
}

std::string checkpointCountText(const Content& content, UiLang lang, std::int64_t count) {
    return fillTemplate(content.tr(checkpointCountKey(count), lang), {count});
}

std::string checkpointCountText(const AppModel& vm, std::int64_t count) {
    return checkpointCountText(vm.content(), vm.lang(), count);
}

} // namespace qb

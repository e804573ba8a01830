#include "app/StartupSummary.h"

#include "core/content/Content.h"
#include "core/stores/MistakeStore.h"
#include "core/stores/ProgressStore.h"
#include "core/stores/ProgressSummary.h"
#include "core/stores/StreakStore.h"
#include "platform/LocalCalendar.h"
#include "platform/UserDefaults.h"

namespace qb {

StartupSummary summarizeStartup(const std::filesystem::path& contentFile,
                                const EnvironmentLookup& environment) {
    auto opened = openUserDefaults(environment);
    if (!opened.store)
        return {false, "quillbrook: cannot open the saved state: " + opened.error};
    std::shared_ptr<KeyValueStore> defaults = std::move(opened.store);
    auto clock = std::make_shared<SystemClock>();

    MistakeStore mistakes(defaults, clock);
    StreakStore streak(defaults, clock, std::make_shared<LocalCalendar>());
    auto content = Content::load(contentFile.string());
    ProgressStore progress(defaults, *content);

    auto sum = summarize(*content, progress);
    auto folder = dataFolder(environment).value_or(std::filesystem::path());
    std::string line =
        "quillbrook: " + std::to_string(content->subjects.size()) + " subjects; " +
        std::to_string(sum.doneEx) + " of " + std::to_string(sum.totalEx) + " exercises and " +
        std::to_string(sum.doneUnits) + " of " + std::to_string(sum.openUnits) +
        " units done; streak " + std::to_string(streak.currentStreak()) + " (best " +
        std::to_string(streak.bestStreak()) + "); " + std::to_string(mistakes.items().size()) +
        " mistakes to review; saved in " + folder.string();
    return {true, line};
}

} // namespace qb

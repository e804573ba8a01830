/*
 * Holds the streak's rules as small functions: the next milestone and the progress to it, which
 * text key fits a count or status, and the freeze colours. The text builders look up a template in
 * the content and fill in the numbers. Only setStreakModal changes the model.
 */
#include "streaks/StreakRules.h"

#include "core/content/Content.h"
#include "core/content/TextTemplate.h"
#include "model/AppModel.h"

namespace qb {

// Comparisons are strict, so reaching a milestone moves on to the next: 6 gives 7, but 7 gives 14.
// Zero and negative counts give 3.
std::int64_t streakNextMilestone(std::int64_t current) {
    if (current < 3)
        return 3;
    if (current < 7)
        return 7;
    if (current < 14)
        return 14;
    if (current < 30)
        return 30;
    if (current < 50)
        return 50;
    if (current < 100)
        return 100;
    if (current < 365)
        return 365;
    // From 365 on the target is relative to the streak: 365 gives 395 and 366 gives 396.
    return current + 30;
}

double streakMilestoneProgress(std::int64_t current, std::int64_t milestone) {
    // Keeps a milestone of 0 from dividing by zero.
    const auto divisor = milestone < 1 ? 1 : milestone;
    return static_cast<double>(current) / static_cast<double>(divisor);
}

std::string_view streakDayCountKey(std::int64_t count) {
    if (count == 1)
        return "streak_day_1";
    if (count >= 2 && count <= 4)
        return "streak_day_few";
    return "streak_day_many";
}

std::string streakDayCountText(const Content& content, std::int64_t count, UiLang lang) {
    return fillTemplate(content.tr(streakDayCountKey(count), lang), {count});
}

// The order matters. Activity today hides the freeze message, and a frozen yesterday counts only
// while a streak exists: with a count of 0 the result is "streak_start".
std::string_view streakStatusKey(bool doneToday, std::int64_t current, bool yesterdayFrozen) {
    if (doneToday)
        return "streak_done_today";
    if (current > 0 && yesterdayFrozen)
        return "streak_freeze_saved";
    if (current < 1)
        return "streak_start";
    return "streak_keep_alive";
}

// The arrays are static, so the returned reference stays valid. Any language but Czech gets the
// English labels.
const std::array<std::string, 7>& streakDayLabels(UiLang lang) {
    static const std::array<std::string, 7> czech{"Po", "Út", "St", "Čt", "Pá", "So", "Ne"};
    static const std::array<std::string, 7> english{"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
    return lang == UiLang::cs ? czech : english;
}

std::string streakMilestoneLabel(const Content& content, std::int64_t milestone, UiLang lang) {
    return fillTemplate(content.tr("streak_milestone_label", lang), {milestone});
}

std::string streakMilestoneProgressText(const Content& content, std::int64_t current,
                                        std::int64_t milestone, UiLang lang) {
    return fillTemplate(content.tr("streak_milestone_progress", lang), {current, milestone});
}

StreakFreezePalette StreakFreezePalette::forMode(ColorMode mode) {
    if (mode == ColorMode::light)
        return {Rgb{0x2596BE}, Rgb{0xE0F4FC}, Rgb{0x1A7191}};
    return {Rgb{0x38BDF8}, Rgb{0x132B38}, Rgb{0x7DD3FC}};
}

void setStreakModal(AppModel& vm, std::optional<StreakModal> modal) {
    vm.streakModal.set(modal);
}

} // namespace qb

/*
 * Supplies the content and saved days that streak tests start from. The JSON gives each text in
 * Czech and English, and the day count has three forms because Czech needs them: 1 den, 2 dny, 5
 * dní. Days are written as offsets from one fixed Wednesday, so weekday labels and streak lengths
 * don't depend on the date of the run. `setDays` turns the offsets into the comma-separated text
 * kept in `defaults`.
 */
#pragma once

#include "model/AppModelFixture.h"

namespace qb::test {

// The streak, leaderboard and assistant texts, with their placeholders, in both languages.
inline constexpr const char* streaksContent = R"json({
  "i18n": {
    "lb_default_you": {"cs": "Ty", "en": "You"},
    "streak_day_1": {"cs": "%s den", "en": "%s day"},
    "streak_day_few": {"cs": "%s dny", "en": "%s days"},
    "streak_day_many": {"cs": "%s dní", "en": "%s days"},
    "streak_milestone_label": {"cs": "Cíl %s", "en": "Goal %s"},
    "streak_milestone_progress": {"cs": "%s / %s", "en": "%s / %s"},
    "streak_freeze_count": {"cs": "Zamrazení %s z %s", "en": "Freezes %s of %s"},
    "streak_done_today": {"cs": "Hotovo", "en": "Done"},
    "streak_freeze_saved": {"cs": "Zachráněno", "en": "Saved"},
    "streak_start": {"cs": "Začni", "en": "Start"},
    "streak_keep_alive": {"cs": "Drž sérii", "en": "Keep it"},
    "streak_ignite_first": {"cs": "Série začala", "en": "Started"},
    "streak_ignite_title": {"cs": "Série roste", "en": "Growing"},
    "streak_ignite_cta": {"cs": "Pokračovat", "en": "Continue"},
    "streak_freeze_earned": {"cs": "Zamrazení získáno", "en": "Freeze earned"},
    "lb_open": {"cs": "Žebříček", "en": "Leaderboard"},
    "lb_title": {"cs": "Žebříček", "en": "Leaderboard"},
    "lb_xp_fmt": {"cs": "%s XP", "en": "%s XP"},
    "lb_streak_fmt": {"cs": "série %s", "en": "streak %s"},
    "lb_ex_fmt": {"cs": "cvičení %s", "en": "exercises %s"},
    "lb_your_rank": {"cs": "Pořadí %s.", "en": "Rank #%s"},
    "lb_name_save": {"cs": "Uložit", "en": "Save"},
    "lb_you_badge": {"cs": "Ty", "en": "You"},
    "lb_refresh": {"cs": "Obnovit", "en": "Refresh"},
    "back": {"cs": "Zpět", "en": "Back"},
    "quillai_quota_pill": {"cs": "%s/%s", "en": "%s/%s"},
    "quillai_chip_1": {"cs": "Otázka jedna", "en": "Question one"},
    "quillai_chip_2": {"cs": "Otázka dvě", "en": "Question two"},
    "quillai_chip_3": {"cs": "Otázka tři", "en": "Question three"},
    "quillai_send": {"cs": "Odeslat", "en": "Send"},
    "quillai_err_network": {"cs": "Asistent neodpovídá", "en": "No answer"},
    "quillai_context_label": {"cs": "Otázka", "en": "Question"}
  },
  "subjects": [{"icon": "net", "title": "Sítě"}]
})json";

// A model over the streak texts; the test sets saved state before start().
class StreaksFixture : public AppModelFixture {
protected:
    // Set in the constructor so that the texts are in place before a test body can call `start()`.
    StreaksFixture() { contentText = streaksContent; }

public:
    // The day text `offset` days from the fixture's Wednesday 2024-05-15.
    static std::string dayAt(int offset) {
        using namespace std::chrono;
        // Adding on `sys_days` carries over month ends: -1 gives 2024-05-14 and -15 gives
        // 2024-04-30.
        year_month_day date{sys_days(2024y / May / 15) + days(offset)};
        char text[16];
        // Zero padding keeps every part at a fixed width, ten characters for a four-digit year,
        // which fits the buffer with its terminator.
        std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
        return text;
    }

protected:
    // Replaces both saved lists on every call, so leaving out `frozen` clears frozen days from an
    // earlier call. Offsets are written in the order given, without sorting or dropping
    // duplicates.
    void setDays(const std::vector<int>& done, const std::vector<int>& frozen = {}) {
        const auto join = [](const std::vector<int>& offsets) {
            std::string joined;
            // {-2, -1} becomes "2024-05-13,2024-05-14"; an empty list becomes an empty text.
            for (int offset : offsets)
                joined += (joined.empty() ? "" : ",") + dayAt(offset);
            return joined;
        };
        defaults->setText(StreakStore::daysKey, join(done));
        defaults->setText(StreakStore::frozenKey, join(frozen));
    }
};

} // namespace qb::test

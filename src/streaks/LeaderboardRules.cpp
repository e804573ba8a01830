/*
 * Turns leaderboard rows and XP totals into what the screen shows: the learner's own row, league,
 * colours, initials, metric text and list keys. The functions keep no state between calls; those
 * that take the model read it for the local row or for translated text. The league from lbLeague
 * feeds lbLeagueKey and lbLeagueColor, so the XP thresholds live in one place. Rank is a row's
 * position, so rows must come in display order.
 */
#include "streaks/LeaderboardRules.h"

#include "core/content/TextTemplate.h"
#include "model/AppModel.h"
#include "platform/Graphemes.h"
#include "platform/TextCase.h"
#include "platform/UniText.h"

#include <map>

namespace qb {

std::pair<LeaderboardEntry, std::int64_t> lbOwnEntry(const AppModel& vm,
                                                     const std::vector<LeaderboardEntry>& rows) {
    // The last row is the fallback when none is marked. With no rows the index stays 0, which
    // gives rank 1 and fails the bounds check below, so the local entry is used.
    std::size_t index = rows.empty() ? 0 : rows.size() - 1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].isCurrentUser) {
            index = i;
            break;
        }
    }
    const auto rank = static_cast<std::int64_t>(index) + 1;
    if (index < rows.size())
        return {rows[index], rank};
    return {vm.localLeaderboardEntry(), rank};
}

LeaderboardLeague lbLeague(std::int64_t xp) {
    // Tested from the top down, so the first match is the highest league reached: 1500 XP is
    // legend, 1499 diamond, 300 gold, 100 silver, and 99 or less, negative totals included,
    // bronze.
    if (xp > 1499)
        return LeaderboardLeague::legend;
    if (xp > 699)
        return LeaderboardLeague::diamond;
    if (xp > 299)
        return LeaderboardLeague::gold;
    if (xp > 99)
        return LeaderboardLeague::silver;
    return LeaderboardLeague::bronze;
}

std::string_view lbLeagueKey(LeaderboardLeague league) {
    switch (league) {
    case LeaderboardLeague::silver:
        return "lb_league_silver";
    case LeaderboardLeague::gold:
        return "lb_league_gold";
    case LeaderboardLeague::diamond:
        return "lb_league_diamond";
    case LeaderboardLeague::legend:
        return "lb_league_legend";
    case LeaderboardLeague::bronze:
        break;
    }
    return "lb_league_bronze";
}

Rgb lbLeagueColor(LeaderboardLeague league, ColorMode mode) {
    const bool dark = mode == ColorMode::dark;
    switch (league) {
    case LeaderboardLeague::silver:
        return dark ? Rgb{0xCBD5E1} : Rgb{0x475569};
    case LeaderboardLeague::gold:
        // In the light mode gold shares bronze's colour.
        return dark ? Rgb{0xFBBF24} : Rgb{0xB45309};
    case LeaderboardLeague::diamond:
        return dark ? Rgb{0x38BDF8} : Rgb{0x0284C7};
    case LeaderboardLeague::legend:
        return dark ? Rgb{0xF0854A} : Rgb{0xD9612A};
    case LeaderboardLeague::bronze:
        break;
    }
    return dark ? Rgb{0xEA9C67} : Rgb{0xB45309};
}

Rgb lbMedalColor(std::int64_t rank, ColorMode mode) {
    const bool dark = mode == ColorMode::dark;
    switch (rank) {
    case 1:
        return dark ? Rgb{0xFBBF24} : Rgb{0xD97706};
    case 2:
        return dark ? Rgb{0xCBD5E1} : Rgb{0x64748B};
    case 3:
        return dark ? Rgb{0xFB923C} : Rgb{0xB45309};
    default:
        return dark ? Rgb{0x94A3B8} : Rgb{0x6B7280};
    }
}

std::string lbInitials(std::string_view name) {
    std::vector<std::string> words;
    std::u32string word;
    // Whitespace ends a word, and runs of it add no empty words. Reading stops at the second
    // finished word, so the third in "ann marie lee" is never looked at.
    for (char32_t c : uni::decodeUtf8(name)) {
        if (uni::isWhiteSpaceProperty(c) || uni::isWhitespaceOrNewline(c)) {
            if (!word.empty())
                words.push_back(uni::encodeUtf8(word));
            word.clear();
        } else {
            word += c;
        }
        if (words.size() == 2)
            break;
    }
    // A last word without whitespace after it is still pending here: "ann lee" leaves the loop
    // with only "ann" stored, then gains "lee" and gives "AL".
    if (!word.empty() && words.size() < 2)
        words.push_back(uni::encodeUtf8(word));
    if (words.empty())
        return "?";
    if (words.size() == 1)
        return uppercased(firstCharacters(words[0], 2));
    return uppercased(std::string(firstCharacters(words[0], 1)) +
                      std::string(firstCharacters(words[1], 1)));
}

std::string lbPrimaryMetric(const AppModel& vm, const LeaderboardEntry& entry,
                            LeaderboardSort sort) {
    const Content& content = vm.content();
    switch (sort) {
    case LeaderboardSort::streak:
        return fillTemplate(content.tr("lb_streak_fmt", vm.lang()), {entry.streak});
    case LeaderboardSort::exercises:
        return fillTemplate(content.tr("lb_ex_fmt", vm.lang()), {entry.exercisesDone});
    case LeaderboardSort::xp:
        break;
    }
    return fillTemplate(content.tr("lb_xp_fmt", vm.lang()), {entry.xp});
}

std::vector<std::string> lbRowKeys(const std::vector<LeaderboardEntry>& rows) {
    std::vector<std::string> keys;
    std::map<std::string, int> seen;
    for (const auto& row : rows) {
        // The count is read before it grows, so ids a, b, a give keys a, b, a#1. The first row
        // with an id keeps it plain, so keys depend on row order.
        const int repeat = seen[row.id]++;
        keys.push_back(repeat == 0 ? row.id : row.id + "#" + std::to_string(repeat));
    }
    return keys;
}

} // namespace qb

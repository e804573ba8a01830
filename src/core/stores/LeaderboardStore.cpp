/*
 * Keeps the learner's nickname in the key-value store and prepares the rows of the leaderboard.
 * Live rows go through mergeRemote and practice rows through practiceEntries; both end in
 * sortEntries, so one rule of order holds for both boards. The row functions work on their own
 * copies and touch no stored state.
 */
#include "core/stores/LeaderboardStore.h"

#include "core/content/Trim.h"
#include "platform/Graphemes.h"
#include "platform/UniText.h"

#include <algorithm>
#include <tuple>

namespace qb {

namespace {

// Orders a before b when its keys are higher; among rows equal in all keys the learner's own
// row comes first.
bool precedes(const LeaderboardEntry& a, const LeaderboardEntry& b, LeaderboardSort by) {
    // Tuples compare from left to right, so a later key counts only when all earlier ones are
    // equal. By streak, rows of 9 and 9 days are decided by the best streak, then by xp. The flag
    // stands last, and true is greater than false, which puts the learner first.
    auto keys = [by](const LeaderboardEntry& e) {
        switch (by) {
        case LeaderboardSort::streak:
            return std::tuple(e.streak, e.bestStreak, e.xp, e.isCurrentUser);
        case LeaderboardSort::exercises:
            return std::tuple(e.exercisesDone, e.xp, e.streak, e.isCurrentUser);
        case LeaderboardSort::xp:
            break;
        }
        return std::tuple(e.xp, e.streak, e.exercisesDone, e.isCurrentUser);
    };
    // The comparison must stay strict: sorting needs a row never to precede its equal.
    return keys(a) > keys(b);
}

} // namespace

LeaderboardStore::LeaderboardStore(std::shared_ptr<KeyValueStore> defaults)
    : m_defaults(std::move(defaults)) {
}

std::string LeaderboardStore::nickname() const {
    return std::string(trimWhitespace(m_defaults->getText(nicknameKey)));
}

void LeaderboardStore::setNickname(std::string_view nickname) {
    // Trimming comes before the cut, so blanks in front do not use up the allowed length. A blank
    // left at the end by the cut goes when nickname() trims again.
    m_defaults->setText(nicknameKey, firstCharacters(trimWhitespace(nickname), maximumNameLength));
}

std::string LeaderboardStore::resolvedName(std::string_view fallback) const {
    if (auto own = nickname(); !own.empty())
        return own;
    return std::string(fallback);
}

std::string LeaderboardStore::cleanRemoteName(std::string_view name) {
    std::u32string cleaned;
    bool pendingBlank = false;
    for (char32_t c : uni::decodeUtf8(name)) {
        // White space must be tested before control characters, because a tab or a line break is
        // both. In the other order "Ann\tLee" would lose its gap and become "AnnLee".
        if (uni::isWhiteSpaceProperty(c) || uni::isWhitespaceOrNewline(c)) {
            // The blank is only noted here and written before the next visible character. Blanks
            // in front are never noted and those at the end never written, so "  Ann \n Lee "
            // becomes "Ann Lee".
            pendingBlank = !cleaned.empty();
            continue;
        }
        if (uni::isControlOrFormat(c))
            continue;
        if (pendingBlank)
            cleaned += U' ';
        pendingBlank = false;
        cleaned += c;
    }
    std::string text(firstCharacters(uni::encodeUtf8(cleaned), maximumNameLength));
    // Cutting may leave a blank at the end.
    text = std::string(trimWhitespace(text));
    return text.empty() ? std::string("Student") : text;
}

std::vector<LeaderboardEntry> LeaderboardStore::sortEntries(std::vector<LeaderboardEntry> entries,
                                                            LeaderboardSort by) {
    std::stable_sort(entries.begin(), entries.end(),
                     [by](const auto& a, const auto& b) { return precedes(a, b, by); });
    return entries;
}

std::vector<LeaderboardEntry> LeaderboardStore::mergeRemote(std::vector<LeaderboardEntry> remote,
                                                            const LeaderboardEntry& localUser,
                                                            LeaderboardSort sort) {
    bool hasLearner = std::any_of(remote.begin(), remote.end(),
                                  [](const auto& entry) { return entry.isCurrentUser; });
    if (!hasLearner) {
        // The position does not decide the rank, since the sort follows.
        remote.insert(remote.begin(), localUser);
        return sortEntries(std::move(remote), sort);
    }
    for (auto& entry : remote) {
        if (!entry.isCurrentUser)
            continue;
        if (!localUser.name.empty())
            entry.name = localUser.name;
        // The larger value wins for each counter by itself: 120 xp here against 100 fetched gives
        // 120, while a fetched streak of 9 stays above a local 7.
        entry.xp = std::max(entry.xp, localUser.xp);
        entry.exercisesDone = std::max(entry.exercisesDone, localUser.exercisesDone);
        entry.streak = std::max(entry.streak, localUser.streak);
        entry.bestStreak = std::max(entry.bestStreak, localUser.bestStreak);
    }
    return sortEntries(std::move(remote), sort);
}

std::vector<LeaderboardEntry> LeaderboardStore::practiceEntries(const LeaderboardEntry& localUser,
                                                                LeaderboardSort sort) {
    std::vector<LeaderboardEntry> entries{localUser};
    const auto& rivals = practiceRivals();
    entries.insert(entries.end(), rivals.begin(), rivals.end());
    return sortEntries(std::move(entries), sort);
}

// The rows must keep to the scoring rule when they are edited: rival_1 has 142 exercises and a
// best streak of 24, so 1420 + 360 = 1780 xp.
const std::vector<LeaderboardEntry>& LeaderboardStore::practiceRivals() {
    // Each rival scores as the learner does: 10 per exercise and 15 per day of best streak.
    static const std::vector<LeaderboardEntry> rivals = {
        {"rival_1", "Dagmar L.", 1780, 142, 21, 24, false},
        {"rival_2", "Vojtěch R.", 1430, 116, 18, 18, false},
        {"rival_3", "Bětka T.", 1165, 94, 12, 15, false},
        {"rival_4", "Šimon K.", 885, 72, 11, 11, false},
        {"rival_5", "Hedvika J.", 715, 58, 9, 9, false},
        {"rival_6", "Radek B.", 515, 41, 6, 7, false},
        {"rival_7", "Irena D.", 355, 28, 5, 5, false},
        {"rival_8", "Pavel Z.", 240, 18, 3, 4, false},
        {"rival_9", "Lenka F.", 140, 11, 2, 2, false},
        {"rival_10", "Tomáš N.", 55, 4, 1, 1, false},
    };
    return rivals;
}

} // namespace qb

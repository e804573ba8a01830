#pragma once

#include "core/stores/LeaderboardEntry.h"
#include "core/stores/LeaderboardSort.h"
#include "platform/KeyValueStore.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// What the leaderboard keeps on this device: the learner's nickname, the name shown for the
// learner, the board's orders, the merge of live rows with the learner's own row, and the
// practice rivals shown when no live rows are available. Main thread only.
class LeaderboardStore final {
public:
    static constexpr std::string_view nicknameKey = "leaderboard_nickname_v1";
    static constexpr std::size_t maximumNameLength = 32;

    explicit LeaderboardStore(std::shared_ptr<KeyValueStore> defaults);

    // The saved nickname, trimmed; empty when none.
    std::string nickname() const;
    // Saves the trimmed text cut to 32 characters, an empty one included.
    void setNickname(std::string_view nickname);

    // The name of the learner's own row on this device: the nickname, else the fallback. The
    // account's address never becomes a name: it would be published on the board.
    std::string resolvedName(std::string_view fallback) const;

    // A name that came from another learner, made safe to show: control and format characters
    // (bidi overrides among them) removed, white space and line breaks folded to single blanks,
    // trimmed, cut to 32 characters; "Student" when nothing is left.
    static std::string cleanRemoteName(std::string_view name);

    // A stable sort, highest first, the learner's own row first among equals.
    static std::vector<LeaderboardEntry> sortEntries(std::vector<LeaderboardEntry> entries,
                                                     LeaderboardSort by);
    // The fetched rows with the learner's row merged in (each counter at least its local
    // value), or added when the fetched rows hold no row of the learner.
    static std::vector<LeaderboardEntry> mergeRemote(std::vector<LeaderboardEntry> remote,
                                                     const LeaderboardEntry& localUser,
                                                     LeaderboardSort sort);
    // The learner's row among the ten practice rivals.
    static std::vector<LeaderboardEntry> practiceEntries(const LeaderboardEntry& localUser,
                                                         LeaderboardSort sort);
    static const std::vector<LeaderboardEntry>& practiceRivals();

private:
    std::shared_ptr<KeyValueStore> m_defaults;
};

} // namespace qb

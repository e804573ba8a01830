#pragma once

#include "core/content/ColorMode.h"
#include "core/content/Content.h"
#include "core/content/UiLang.h"
#include "platform/KeyValueStore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qb {

// The learner's local progress and settings in the saved state: a done flag per progress key
// ("done." and the key after the content's alias map), the watched videos, colour mode,
// language and school profile. Keeps no copy of any saved value: every read goes to the
// saved state, so a write is seen at once (only whether any flag is saved is kept, for the
// revision it was read at). Main thread only.
class ProgressStore final {
public:
    static constexpr std::string_view migratedKey = "progress_ids_v2";
    static constexpr std::string_view syncExtraKey = "sync_extra_done";
    static constexpr std::string_view watchedVideosKey = "vid_watched_ids";
    static constexpr std::string_view modeKey = "mode";
    static constexpr std::string_view langKey = "lang";
    static constexpr std::string_view schoolTypeKey = "school_type";
    static constexpr std::string_view customSubjectsKey = "school_custom_subjects";
    static constexpr std::string_view tutorialSeenKey = "tutorial_seen";
    static constexpr std::string_view schoolConfiguredKey = "school_configured";
    // Every done flag is saved under this prefix and its key.
    static constexpr std::string_view donePrefix = "done.";

    // Reads keys through the content's alias map, and migrates flags of the older key scheme
    // once. Keeps the content, whose map it uses in place.
    ProgressStore(std::shared_ptr<KeyValueStore> defaults, std::shared_ptr<const Content> content);

    // The saved state the store works on; the model keeps a few keys of its own there.
    KeyValueStore& defaults() const { return *m_defaults; }

    // Moves whenever a done flag or the kept cloud keys may have changed; what is computed from
    // them (the progress figures, the completed ids) may be kept while it stays. Settings, the
    // streak, mistakes and the other saved values leave it, so a colour mode or a subject
    // toggled costs no recount.
    std::uint64_t revision() const {
        return m_defaults->revisionUnder(donePrefix) + m_defaults->revisionUnder(syncExtraKey);
    }

    // Called after every mark, also for a key already done.
    void setOnMark(std::function<void()> hook) { m_onMark = std::move(hook); }

    bool done(std::string_view key) const;
    // How many of `lessons` are done under `prefix` + their id ("hw." and lesson 7 give
    // "hw.7"), the prefix ending with its own point.
    std::int64_t countDone(const JList& lessons, std::string_view prefix) const;
    void mark(std::string_view key);
    void markGerman(std::int64_t unit, std::int64_t set);
    void markEn(std::int64_t year, std::int64_t id);
    void markDe(std::int64_t year, std::int64_t id);
    bool germanDone(std::int64_t unit, std::int64_t set) const;

    // The known keys that are done, and the keys kept from the cloud that this content does
    // not know.
    std::set<std::string> completedIds() const;
    // completedIds().size() and !completedIds().empty(), without copying a key: the map of a
    // large content holds tens of thousands, and the first screen asks for both.
    std::size_t completedCount() const;
    bool anyCompleted() const;
    // Sets the flags of keys the cloud reports as done; true when a flag was newly set.
    bool mergeCompletedIds(const std::set<std::string>& remote);

    std::set<std::string> watchedVideoIds() const;
    void markVideoWatched(std::string_view id);
    bool isVideoWatched(std::string_view id) const;

    ColorMode mode() const;
    void setMode(ColorMode mode);
    UiLang lang() const;
    void setLang(UiLang lang);
    // "all" when none is saved.
    std::string schoolType() const;
    void setSchoolType(std::string_view type);
    std::set<std::string> customSubjects() const;
    void setCustomSubjects(const std::set<std::string>& subjects);
    // Both of the above, saved together.
    void setSchoolChoice(std::string_view type, const std::set<std::string>& subjects);

    bool shouldAutoShowTutorial() const;

private:
    void migrate(const TextViewMap& legacy);
    std::string_view storedKey(std::string_view key) const;
    std::set<std::string> syncExtras() const;
    void setTextsIfChanged(std::vector<std::pair<std::string, std::string>> texts);
    // The known keys that are done, each once, in order: the part of completedIds() that is
    // read from the flags.
    std::vector<std::string_view> doneKnownIds() const;
    // Calls `found` with every known key that is done, a key the map leads to more than once
    // as often; stops when it returns false.
    template <typename Found>
    void forEachDoneKnownId(Found found) const;
    // False when no done flag is saved at all, as on a first start: then every count is 0 and
    // no flag need be read, where reading them walks the whole content. Kept for one revision,
    // since a count asks once per lesson list.
    bool anyFlagSaved() const;
    // The keys the alias map leads to: made on first use, since only syncing asks for them
    // and the map of a large content holds thousands.
    const std::set<std::string_view, std::less<>>& knownIds() const;

    std::shared_ptr<KeyValueStore> m_defaults;
    std::shared_ptr<const Content> m_content;
    mutable std::optional<std::set<std::string_view, std::less<>>> m_knownIds;
    // anyFlagSaved() at the revision() it was asked at.
    mutable std::optional<std::pair<std::uint64_t, bool>> m_anyFlagSaved;
    std::function<void()> m_onMark;
};

} // namespace qb

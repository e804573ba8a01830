/*
 * Answers what the learner has finished and which settings are chosen by reading the key-value
 * store on each call, and writes changes straight back. A lesson key first passes through the
 * content's alias map and then gets the "done." prefix, so reads and marks have to go the same way
 * to meet at one flag. Keys received from the cloud are flagged too, and those the content does
 * not know are also listed by name, since a walk over the content's map would miss them. Completed
 * ids are the union of that list and the flagged known keys. The alias targets and the answer to
 * whether any flag exists are cached on first use.
 */
#include "core/stores/ProgressStore.h"

#include "core/content/Trim.h"

#include <algorithm>

namespace qb {

namespace {

constexpr std::string_view videoPrefix = "vid.";

std::string prefixed(std::string_view prefix, std::string_view key) {
    std::string result;
    result.reserve(prefix.size() + key.size());
    result.append(prefix).append(key);
    return result;
}

// Splits a saved list, trims every entry and drops the empty ones.
std::set<std::string> splitList(std::string_view text, char separator) {
    // Collecting into a set sorts the entries and merges repeats: "b, a,,b" split at commas gives
    // a and b. An empty text gives an empty set.
    std::set<std::string> entries;
    while (true) {
        auto end = text.find(separator);
        auto entry = trimWhitespace(text.substr(0, end));
        if (!entry.empty())
            entries.emplace(entry);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return entries;
}

// The set's order makes equal sets give equal text, which lets setTextsIfChanged() recognise an
// unchanged choice.
std::string joinList(const std::set<std::string>& entries, char separator) {
    std::string joined;
    for (const auto& entry : entries) {
        if (!joined.empty())
            joined += separator;
        joined += entry;
    }
    return joined;
}

// C0 and C1 controls, DEL and the Unicode line and paragraph separators: a key holding one
// would split the line-separated list it is kept in, or corrupt it.
bool hasControlCharacter(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        // Plain char may be signed; without the cast every byte of a non-ASCII letter could be
        // negative and count as below 0x20.
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F)
            return true;
        // C1 controls take two bytes in UTF-8, such as C2 85 for U+0085, and the two separators
        // three: E2 80 A8 and E2 80 A9. At the end of the text the 0 matches neither pattern.
        auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (byte == 0xC2 && next >= 0x80 && next <= 0x9F)
            return true;
        if (byte == 0xE2 && next == 0x80 && i + 2 < text.size()) {
            auto last = static_cast<unsigned char>(text[i + 2]);
            if (last == 0xA8 || last == 0xA9)
                return true;
        }
    }
    return false;
}

// Marking and asking build the key here alike: prefix "en.", year 2023 and id 4 give "en.2023.4".
std::string pairKey(std::string_view prefix, std::int64_t first, std::int64_t second) {
    return std::string(prefix) + std::to_string(first) + "." + std::to_string(second);
}

} // namespace

ProgressStore::ProgressStore(std::shared_ptr<KeyValueStore> defaults,
                             std::shared_ptr<const Content> content)
    : m_defaults(std::move(defaults)), m_content(std::move(content)) {
    migrate(m_content->progressLegacy);
}

// The set holds views, not copies, of the keys in the content, which m_content keeps alive as long
// as the store. Several aliases of one key leave a single entry.
const std::set<std::string_view, std::less<>>& ProgressStore::knownIds() const {
    if (!m_knownIds) {
        m_knownIds.emplace();
        for (const auto& [key, stored] : m_content->progressKeys)
            if (!stored.empty())
                m_knownIds->insert(stored);
    }
    return *m_knownIds;
}

void ProgressStore::migrate(const TextViewMap& legacy) {
    if (m_defaults->getBool(migratedKey))
        return;
    for (const auto& [oldKey, newKey] : legacy)
        if (m_defaults->getBool(oldKey))
            m_defaults->setBool(prefixed(donePrefix, newKey), true);
    // Set last, so a migration that was cut short runs again; repeating it only sets the same
    // flags to true. The old flags are left in place.
    m_defaults->setBool(migratedKey, true);
}

// A key without an alias is returned as it came. The result may therefore be a view of the
// argument and must not outlive it.
std::string_view ProgressStore::storedKey(std::string_view key) const {
    const auto& aliases = m_content->progressKeys;
    auto alias = aliases.find(key);
    return alias == aliases.end() ? key : std::string_view(alias->second);
}

bool ProgressStore::done(std::string_view key) const {
    return m_defaults->getBool(prefixed(donePrefix, storedKey(key)));
}

bool ProgressStore::anyFlagSaved() const {
    const std::uint64_t now = revision();
    // The answer is asked again only once the revision has moved, which a new flag causes.
    if (!m_anyFlagSaved || m_anyFlagSaved->first != now)
        m_anyFlagSaved.emplace(now, m_defaults->hasAnyUnder(donePrefix));
    return m_anyFlagSaved->second;
}

std::int64_t ProgressStore::countDone(const JList& lessons, std::string_view prefix) const {
    if (!anyFlagSaved())
        return 0;
    // Every flag's saved key laid end to end in one text, then read in one call: a count reads
    // thousands of flags, and one read each costs the store's lock every time.
    std::string lessonKey(prefix);
    std::string storedKeys;
    // End offsets are kept instead of views, because the text may move in memory as it grows.
    // Lessons 7 and 12 under "hw.", without aliases, give "done.hw.7done.hw.12" and the ends 9 and
    // 19.
    std::vector<std::size_t> ends;
    const auto addKey = [&](std::int64_t id) {
        // Cuts the previous id off and leaves the prefix, so one buffer serves every lesson.
        lessonKey.resize(prefix.size());
        lessonKey += std::to_string(id);
        storedKeys.append(donePrefix).append(storedKey(lessonKey));
        ends.push_back(storedKeys.size());
    };
    // The content may have the ids of this list ready; on null they are read from the lessons one
    // by one.
    if (const std::vector<std::int64_t>* ids = m_content->lessonIds(lessons)) {
        ends.reserve(ids->size());
        for (const std::int64_t id : *ids)
            addKey(id);
    } else {
        ends.reserve(lessons.size());
        for (const J& lesson : lessons)
            addKey(lesson.integer("id", 0));
    }
    // The views are made only now that the text has its final length.
    std::vector<std::string_view> keys;
    keys.reserve(ends.size());
    std::size_t start = 0;
    for (const std::size_t end : ends) {
        keys.emplace_back(storedKeys.data() + start, end - start);
        start = end;
    }
    std::int64_t count = 0;
    // A flag that was never saved comes back empty and counts as not done.
    for (const std::optional<bool>& flag : m_defaults->boolValues(keys))
        count += flag.value_or(false) ? 1 : 0;
    return count;
}

void ProgressStore::mark(std::string_view key) {
    m_defaults->setBool(prefixed(donePrefix, storedKey(key)), true);
    // The hook runs after the flag is written, so it already sees the key as done.
    if (m_onMark)
        m_onMark();
}

void ProgressStore::markGerman(std::int64_t unit, std::int64_t set) {
    mark(pairKey("g.", unit, set));
}

void ProgressStore::markEn(std::int64_t year, std::int64_t id) {
    mark(pairKey("en.", year, id));
}

void ProgressStore::markDe(std::int64_t year, std::int64_t id) {
    mark(pairKey("de.", year, id));
}

bool ProgressStore::germanDone(std::int64_t unit, std::int64_t set) const {
    return done(pairKey("g.", unit, set));
}

std::set<std::string> ProgressStore::syncExtras() const {
    return splitList(m_defaults->getText(syncExtraKey), '\n');
}

template <typename Found>
void ProgressStore::forEachDoneKnownId(Found found) const {
    if (!anyFlagSaved())
        return;
    // One flag text reused for every key.
    std::string flag(donePrefix);
    // Walks every alias, so a key with two aliases is reported twice; doneKnownIds() removes the
    // repeats.
    for (const auto& [key, stored] : m_content->progressKeys) {
        if (stored.empty())
            continue;
        flag.resize(donePrefix.size());
        flag += stored;
        if (m_defaults->getBool(flag) && !found(stored))
            return;
    }
}

std::vector<std::string_view> ProgressStore::doneKnownIds() const {
    std::vector<std::string_view> done;
    forEachDoneKnownId([&done](std::string_view key) {
        done.push_back(key);
        return true;
    });
    // unique() drops only neighbouring repeats, so the sort has to come first.
    std::ranges::sort(done);
    done.erase(std::unique(done.begin(), done.end()), done.end());
    return done;
}

std::set<std::string> ProgressStore::completedIds() const {
    auto completed = syncExtras();
    for (const auto key : doneKnownIds())
        completed.emplace(key);
    return completed;
}

std::size_t ProgressStore::completedCount() const {
    const auto extras = syncExtras();
    const auto done = doneKnownIds();
    // A key can be in both lists when the content has since learned one that was kept as unknown.
    // With 3 extras and 5 done keys, one of them shared, the count is 3 + 4 = 7.
    return extras.size() +
           static_cast<std::size_t>(std::ranges::count_if(done, [&extras](std::string_view key) {
               return !extras.contains(std::string(key));
           }));
}

bool ProgressStore::anyCompleted() const {
    // The list is a single read, so it is tried before the walk over the flags, which stops at the
    // first one set.
    if (!syncExtras().empty())
        return true;
    bool any = false;
    forEachDoneKnownId([&any](std::string_view) {
        any = true;
        return false;
    });
    return any;
}

bool ProgressStore::mergeCompletedIds(const std::set<std::string>& remote) {
    auto extras = syncExtras();
    const auto& known = knownIds();
    // Keys the content has learned since the last merge leave the list; their flags alone now
    // stand for them.
    std::erase_if(extras, [&known](const std::string& key) { return known.contains(key); });
    bool changed = false;
    for (const auto& received : remote) {
        auto key = trimWhitespace(received);
        // The list is split at line breaks when read, so a key holding one would come back as two.
        if (key.empty() || hasControlCharacter(key))
            continue;
        // Received keys count as saved keys already and do not pass through the alias map.
        auto flag = prefixed(donePrefix, key);
        if (!m_defaults->getBool(flag)) {
            m_defaults->setBool(flag, true);
            changed = true;
        }
        if (!known.contains(key))
            extras.emplace(key);
    }
    // Written even when no flag was new, since the list may have lost or gained keys. The result
    // speaks of flags only.
    m_defaults->setText(syncExtraKey, joinList(extras, '\n'));
    return changed;
}

std::set<std::string> ProgressStore::watchedVideoIds() const {
    return splitList(m_defaults->getText(watchedVideosKey), '\n');
}

void ProgressStore::markVideoWatched(std::string_view id) {
    auto trimmed = trimWhitespace(id);
    if (trimmed.empty())
        return;
    // Saved twice: the flag answers for a single video without splitting the list, and the list
    // can name all of them.
    m_defaults->setBool(prefixed(videoPrefix, trimmed), true);
    auto watched = watchedVideoIds();
    watched.emplace(trimmed);
    m_defaults->setText(watchedVideosKey, joinList(watched, '\n'));
}

bool ProgressStore::isVideoWatched(std::string_view id) const {
    // The id is used untrimmed here, while flags are saved under the trimmed one.
    return m_defaults->getBool(prefixed(videoPrefix, id));
}

ColorMode ProgressStore::mode() const {
    // A missing or unknown text reads as light, as lang() falls back to Czech.
    return m_defaults->getText(modeKey) == "dark" ? ColorMode::dark : ColorMode::light;
}

void ProgressStore::setMode(ColorMode mode) {
    m_defaults->setText(modeKey, mode == ColorMode::dark ? "dark" : "light");
}

UiLang ProgressStore::lang() const {
    return m_defaults->getText(langKey) == "en" ? UiLang::en : UiLang::cs;
}

void ProgressStore::setLang(UiLang lang) {
    m_defaults->setText(langKey, lang == UiLang::en ? "en" : "cs");
}

std::string ProgressStore::schoolType() const {
    // The text needs a name of its own, because the trimmed type is a view into it.
    auto stored = m_defaults->getText(schoolTypeKey);
    auto type = trimWhitespace(stored);
    return type.empty() ? std::string("all") : std::string(type);
}

namespace {

std::string storedSchoolType(std::string_view type) {
    auto trimmed = trimWhitespace(type);
    return std::string(trimmed.empty() ? std::string_view("all") : trimmed);
}

// Trimming before collecting merges entries that differ only in outer blanks: "art" and " art" are
// saved as one.
std::string storedSubjects(const std::set<std::string>& subjects) {
    std::set<std::string> kept;
    for (const auto& subject : subjects)
        if (auto trimmed = trimWhitespace(subject); !trimmed.empty())
            kept.emplace(trimmed);
    return joinList(kept, ',');
}

} // namespace

void ProgressStore::setSchoolType(std::string_view type) {
    setTextsIfChanged({{std::string(schoolTypeKey), storedSchoolType(type)}});
}

std::set<std::string> ProgressStore::customSubjects() const {
    return splitList(m_defaults->getText(customSubjectsKey), ',');
}

void ProgressStore::setCustomSubjects(const std::set<std::string>& subjects) {
    setTextsIfChanged({{std::string(customSubjectsKey), storedSubjects(subjects)}});
}

void ProgressStore::setSchoolChoice(std::string_view type, const std::set<std::string>& subjects) {
    // Both texts go in one call, so when both differ they reach the store in a single write.
    setTextsIfChanged({{std::string(schoolTypeKey), storedSchoolType(type)},
                       {std::string(customSubjectsKey), storedSubjects(subjects)}});
}

void ProgressStore::setTextsIfChanged(std::vector<std::pair<std::string, std::string>> texts) {
    // The picker saves the school type and the chosen subjects on every tap, and a write is a
    // transaction on disk: what the store holds already is left out, the rest saved at once.
    std::vector<std::pair<std::string, StoredValue>> changed;
    for (auto& [key, text] : texts)
        if (m_defaults->textValue(key) != text)
            changed.emplace_back(std::move(key), std::move(text));
    // One changed text is set alone, two go together, and none means no write at all.
    if (changed.size() == 1)
        m_defaults->setValue(changed.front().first, std::move(changed.front().second));
    else if (!changed.empty())
        m_defaults->setValues(std::move(changed));
}

bool ProgressStore::shouldAutoShowTutorial() const {
    // The two flags are read first, as they can settle the answer without looking through the
    // learner's progress.
    if (m_defaults->getBool(tutorialSeenKey) || m_defaults->getBool(schoolConfiguredKey))
        return false;
    return !anyCompleted();
}

} // namespace qb

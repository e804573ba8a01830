/*
 * Holds the wrongly answered questions in memory as a map by id and writes the whole map to the
 * key-value store as one JSON array after a change. The constructor reads the saved list;
 * recording and resolving then edit the map and pass through changed(), which saves at once or
 * leaves the save to the open batch. Each item's JSON text is cached beside the map, so an edit or
 * removal has to drop the old text before the next save. Saved data that does not decode is
 * carried along: single elements go back into the array, and a wholly unreadable list moves to its
 * own key before the first overwrite.
 */
#include "core/stores/MistakeStore.h"

#include "core/content/Trim.h"
#include "core/stores/MistakeItemJson.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

namespace qb {

namespace {

using nlohmann::json;

bool readText(const json& object, const char* key, std::string& out) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return false;
    out = found->get<std::string>();
    return true;
}

bool readInteger(const json& object, const char* key, std::int64_t& out) {
    auto found = object.find(key);
    if (found == object.end())
        return false;
    // Unsigned numbers are tested first because is_number_integer() is true for them too. A value
    // above the signed maximum is refused here, where a plain conversion would turn it negative.
    if (found->is_number_unsigned()) {
        auto value = found->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return false;
        out = static_cast<std::int64_t>(value);
        return true;
    }
    if (!found->is_number_integer())
        return false;
    out = found->get<std::int64_t>();
    return true;
}

// An element decodes only with all ten fields present and of their kinds.
std::optional<MistakeItem> decodeItem(const json& element) {
    if (!element.is_object())
        return std::nullopt;
    MistakeItem item;
    if (!readText(element, "id", item.id) || !readText(element, "subjectKey", item.subjectKey) ||
        !readText(element, "topic", item.topic) || !readText(element, "prompt", item.prompt) ||
        !readText(element, "answer", item.answer) || !readText(element, "expl", item.expl) ||
        !readInteger(element, "correct", item.correct) ||
        !readInteger(element, "wrongCount", item.wrongCount))
        return std::nullopt;
    auto options = element.find("options");
    if (options == element.end() || !options->is_array())
        return std::nullopt;
    for (const auto& option : *options) {
        if (!option.is_string())
            return std::nullopt;
        item.options.push_back(option.get<std::string>());
    }
    // Whole numbers are accepted as well as fractions, so a time saved as 1700000000 reads like
    // 1700000000.0.
    auto lastWrong = element.find("lastWrong");
    if (lastWrong == element.end() || !lastWrong->is_number())
        return std::nullopt;
    item.lastWrong = lastWrong->get<double>();
    return item;
}

// The item to drop first: the fewest wrong answers, then the oldest.
bool evictsBefore(const MistakeItem& a, const MistakeItem& b) {
    // A strict order: two items equal in both fields give false either way, so the eviction scan
    // in record() keeps the one it met first, which has the smaller id.
    if (a.wrongCount != b.wrongCount)
        return a.wrongCount < b.wrongCount;
    return a.lastWrong < b.lastWrong;
}

} // namespace

std::size_t MistakeItemHash::operator()(const MistakeItem& item) const {
    std::size_t seed = 0;
    // Each step mixes the value with the shifted seed, so the order of the calls counts: swapping
    // the topic and the prompt normally gives another hash.
    auto combine = [&seed](std::size_t value) {
        seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    };
    std::hash<std::string> text;
    combine(text(item.id));
    combine(text(item.subjectKey));
    combine(text(item.topic));
    combine(text(item.prompt));
    for (const auto& option : item.options)
        combine(text(option));
    combine(std::hash<std::int64_t>{}(item.correct));
    combine(text(item.answer));
    combine(text(item.expl));
    combine(std::hash<std::int64_t>{}(item.wrongCount));
    combine(std::hash<double>{}(item.lastWrong));
    return seed;
}

MistakeStore::MistakeStore(std::shared_ptr<KeyValueStore> defaults,
                           std::shared_ptr<const Clock> clock)
    : m_defaults(std::move(defaults)), m_clock(std::move(clock)) {
    load();
}

std::string MistakeStore::itemId(std::string_view subjectKey, std::string_view prompt) {
    // The prompt is trimmed and lowercased but the subject key is taken as it is: "math" with "
    // What is 2+2? " gives "math|what is 2+2?". Prompts that differ only in case or outer blanks
    // therefore share one item.
    return std::string(subjectKey) + "|" + lowercased(trimWhitespace(prompt));
}

void MistakeStore::record(std::string_view subjectKey, std::string_view topic,
                          std::string_view prompt, std::vector<std::string> options,
                          std::int64_t correct, std::string_view answer, std::string_view expl) {
    auto trimmed = trimWhitespace(prompt);
    if (trimmed.empty())
        return;
    auto id = itemId(subjectKey, trimmed);
    // Where the item is or goes: one search serves the merge and the store.
    const auto at = m_items.lower_bound(id);
    // lower_bound gives the first id not less than this one, which is either the item itself or
    // the place to insert before. The pointer looks into the map, so the old fields can be read
    // until the item is replaced below.
    const MistakeItem* stored = at != m_items.end() && at->first == id ? &at->second : nullptr;

    MistakeItem item;
    item.id = id;
    item.subjectKey = std::string(subjectKey);
    item.prompt = std::string(trimmed);
    item.topic = !topic.empty() ? std::string(topic) : stored ? stored->topic : std::string();
    // The options and the correct number change only together. With an empty list the `correct`
    // argument is ignored and the stored pair stays, so the number never refers to a list it did
    // not come with.
    if (!options.empty()) {
        item.options = std::move(options);
        item.correct = correct;
    } else if (stored) {
        item.options = stored->options;
        item.correct = stored->correct;
    }
    item.answer = !answer.empty() ? std::string(answer) : stored ? stored->answer : std::string();
    item.expl = !expl.empty() ? std::string(expl) : stored ? stored->expl : std::string();
    item.wrongCount = stored ? stored->wrongCount + 1 : 1;
    // Seconds since the clock's epoch, with the fraction kept, so that answers within the same
    // second still have an order.
    item.lastWrong = std::chrono::duration<double>(m_clock->now().time_since_epoch()).count();
    if (stored) {
        // Only a listed item has a kept text: removals forget theirs.
        forgetEncoding(id);
        // This overwrites what `stored` points to, so every fallback above has to be taken before
        // it.
        at->second = std::move(item);
    } else {
        m_items.emplace_hint(at, std::move(id), std::move(item));
    }

    // A loop, since load() sets no limit: a saved list of 203 items plus a new one drops four
    // here. The new item can be the victim itself, when the other 200 were each answered wrongly
    // at least twice.
    while (m_items.size() > capacity) {
        auto victim = m_items.begin();
        for (auto candidate = m_items.begin(); candidate != m_items.end(); ++candidate)
            if (evictsBefore(candidate->second, victim->second))
                victim = candidate;
        // The text goes first, while the victim's key still exists to name it.
        forgetEncoding(victim->first);
        m_items.erase(victim);
    }
    changed();
}

bool MistakeStore::resolve(std::string_view id) {
    auto found = m_items.find(id);
    if (found == m_items.end())
        return false;
    // Without this, removing an item and recording it again within one batch would save the old
    // text for the new item.
    forgetEncoding(found->first);
    m_items.erase(found);
    changed();
    return true;
}

bool MistakeStore::resolveByPrompt(std::string_view subjectKey, std::string_view prompt) {
    // Building the id as record() does lets a prompt with other case or outer blanks find its
    // item.
    return resolve(itemId(subjectKey, prompt));
}

std::vector<MistakeItem> MistakeStore::items(std::optional<std::string_view> subjectKey) const {
    std::vector<MistakeItem> result;
    for (const auto& [id, item] : m_items)
        if (!subjectKey || item.subjectKey == *subjectKey)
            result.push_back(item);
    // Items equal in both keys stay in id order, so the list does not shuffle between reads.
    std::stable_sort(result.begin(), result.end(), [](const auto& a, const auto& b) {
        if (a.wrongCount != b.wrongCount)
            return a.wrongCount > b.wrongCount;
        return a.lastWrong < b.lastWrong;
    });
    return result;
}

std::map<std::string, std::int64_t> MistakeStore::subjectCounts() const {
    std::map<std::string, std::int64_t> counts;
    for (const auto& [id, item] : m_items)
        ++counts[item.subjectKey];
    return counts;
}

void MistakeStore::clear() {
    // With nothing to forget, no save is made. Unreadable elements count as content, so a list
    // holding only those is still cleared and written.
    if (m_items.empty() && m_unreadableElements.empty())
        return;
    m_items.clear();
    m_encoded.clear();
    m_unreadableElements.clear();
    changed();
}

void MistakeStore::load() {
    auto stored = m_defaults->value(storageKey);
    if (!stored)
        return;
    auto* data = std::get_if<Bytes>(&*stored);
    // Parsing without exceptions turns bad JSON into a discarded value, and a stored value that is
    // not bytes becomes null. Neither is an array, so both take the branch below.
    json document = data ? json::parse(data->begin(), data->end(), nullptr, false) : json();
    if (!document.is_array()) {
        m_unreadableList = std::move(*stored);
        return;
    }
    for (const auto& element : document) {
        if (auto item = decodeItem(element)) {
            auto id = item->id;
            // The id is the saved one, not rebuilt from the prompt; when two elements share an id,
            // the later one wins.
            m_items.insert_or_assign(std::move(id), std::move(*item));
        } else {
            m_unreadableElements.push_back(element.dump());
        }
    }
}

void MistakeStore::changed() {
    // The destructor of the outermost Batch looks at this flag and saves.
    if (m_batchDepth > 0)
        m_unsaved = true;
    else
        save();
}

void MistakeStore::forgetEncoding(std::string_view id) {
    if (const auto found = m_encoded.find(id); found != m_encoded.end())
        m_encoded.erase(found);
}

// The pointers lead into map nodes, which stay put while other texts are added; they hold until a
// text is forgotten or the store is cleared.
std::vector<const std::string*> MistakeStore::encodedTexts() {
    std::vector<const std::string*> texts;
    texts.reserve(m_items.size());
    // Both maps are in id order, and the kept texts are of listed items only, so one walk
    // through both pairs each item with its text without a search.
    auto kept = m_encoded.begin();
    for (const auto& [id, item] : m_items) {
        while (kept != m_encoded.end() && kept->first < id)
            kept = m_encoded.erase(kept);
        // With items a, b, c and texts for a and c, the walk stands at c when it reaches b. The
        // text for b is made and inserted before c, and the step below lands on c again.
        if (kept == m_encoded.end() || kept->first != id) {
            std::string text;
            appendMistakeItemJson(text, item);
            kept = m_encoded.emplace_hint(kept, id, std::move(text));
        }
        texts.push_back(&kept->second);
        ++kept;
    }
    m_encoded.erase(kept, m_encoded.end());
    return texts;
}

void MistakeStore::save() {
    m_unsaved = false;
    // The array is written element by element, each as the whole array's dump would write it:
    // the kept texts of unchanged items, then the unreadable elements as they were read.
    Bytes bytes;
    try {
        const std::vector<const std::string*> texts = encodedTexts();
        // Two bytes for the brackets, then one per element for a comma. Texts of 10 and 20 bytes
        // reserve 34, one more than the 33 written, so the buffer does not grow while it is
        // filled.
        std::size_t size = 2;
        for (const std::string* text : texts)
            size += text->size() + 1;
        for (const auto& element : m_unreadableElements)
            size += element.size() + 1;
        bytes.reserve(size);
        bytes.push_back('[');
        const auto append = [&bytes](const std::string& text) {
            // More than the opening bracket means an element came before. The test works across
            // both loops, even when there are no items and the unreadable elements come first.
            if (bytes.size() > 1)
                bytes.push_back(',');
            bytes.insert(bytes.end(), text.begin(), text.end());
        };
        for (const std::string* text : texts)
            append(*text);
        for (const auto& element : m_unreadableElements)
            append(element);
        bytes.push_back(']');
    } catch (const json::exception&) {
        // Nothing has been written yet, so the saved list stays as it was.
        return;
    }
    // The copy must be in place before the list is overwritten. If storing it fails, the old list
    // stays under its key and the member stays set, so the next save tries again.
    if (m_unreadableList) {
        // The first list that could not be read is the one worth keeping; a later one would
        // only overwrite it.
        if (!m_defaults->has(unreadableKey) &&
            !m_defaults->setValue(unreadableKey, *m_unreadableList))
            return;
        m_unreadableList.reset();
    }
    m_defaults->setData(storageKey, std::move(bytes));
}

} // namespace qb

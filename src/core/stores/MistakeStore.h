#pragma once

#include "core/stores/MistakeItem.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// The questions the learner answered wrongly, for review and drills: at most 200, saved as
// one JSON array. Recording a question again merges into its item and counts the repetition.
// Main thread only.
class MistakeStore final {
public:
    static constexpr std::string_view storageKey = "quillbrook_mistakes_v1";
    // Where a saved list that could not be read at all is kept before it is replaced.
    static constexpr std::string_view unreadableKey = "quillbrook_mistakes_v1_unreadable";
    static constexpr std::size_t capacity = 200;

    // Loads the saved list.
    MistakeStore(std::shared_ptr<KeyValueStore> defaults, std::shared_ptr<const Clock> clock);

    // Holds back the saves of the changes made while it lives and saves the list once when it
    // goes, if anything changed: a check that files thirty mistakes writes the list once, not
    // thirty times. Batches may nest; the outermost one saves.
    class [[nodiscard]] Batch {
    public:
        explicit Batch(MistakeStore& store) : m_store(&store) { ++m_store->m_batchDepth; }
        ~Batch() {
            if (--m_store->m_batchDepth == 0 && m_store->m_unsaved)
                m_store->save();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        MistakeStore* m_store;
    };
    Batch batch() { return Batch(*this); }

    // Records a wrong answer; a blank prompt records nothing. An empty topic, answer,
    // explanation or option list keeps what the item already had.
    void record(std::string_view subjectKey, std::string_view topic, std::string_view prompt,
                std::vector<std::string> options, std::int64_t correct, std::string_view answer,
                std::string_view expl);
    // True when an item was removed (and the list saved).
    bool resolve(std::string_view id);
    bool resolveByPrompt(std::string_view subjectKey, std::string_view prompt);
    // The items of one subject (all when absent), most often wrong first, then the oldest.
    std::vector<MistakeItem> items(std::optional<std::string_view> subjectKey = std::nullopt) const;
    // How many items there are: items().size() without copying and sorting them.
    std::size_t size() const { return m_items.size(); }
    std::map<std::string, std::int64_t> subjectCounts() const;
    // Forgets every item.
    void clear();

    static std::string itemId(std::string_view subjectKey, std::string_view prompt);

private:
    void load();
    // Saves now, or when the open batch ends.
    void changed();
    void save();
    // Each item's saved JSON text in id order, made for the items changed since the last save
    // and kept until forgetEncoding(id).
    std::vector<const std::string*> encodedTexts();
    void forgetEncoding(std::string_view id);

    std::shared_ptr<KeyValueStore> m_defaults;
    std::shared_ptr<const Clock> m_clock;
    std::map<std::string, MistakeItem, std::less<>> m_items;
    // Each item's saved JSON text by id, made at the first save after the item changed: a save
    // re-encodes only what changed since the last, not all 200 items.
    std::map<std::string, std::string, std::less<>> m_encoded;
    // Saved elements this build cannot read, as JSON texts; they are written back unchanged so
    // that one bad element never costs the rest, or itself.
    std::vector<std::string> m_unreadableElements;
    // A saved list that could not be read at all, kept aside before the first save.
    std::optional<StoredValue> m_unreadableList;
    int m_batchDepth = 0;
    bool m_unsaved = false;
};

} // namespace qb

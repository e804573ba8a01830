#pragma once

#include "core/content/J.h"
#include "core/content/TextTable.h"
#include "core/content/UiLang.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qb {

// Lets maps keyed by text be searched with a string_view without making a string.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};

// One entry of the translation table; an absent text shows the key itself. The texts, like the
// table's keys, lie in the content's parsed document, which the content keeps as long as it
// lives: the table holds thousands of entries and copies none of them.
struct Translation {
    std::optional<std::string_view> cs;
    std::optional<std::string_view> en;
};

using TranslationTable = TextTable<Translation>;

// Texts of the content's parsed document by text keys, viewed where they lie, like the
// translation table.
using TextViewMap = TextTable<std::string_view>;

using JList = std::vector<J>;

// All study content, the interface texts, the progress-key maps and the built-in backend
// address, read from content.json once at start-up. Shared as std::shared_ptr<const Content>
// and never changed afterwards, so it is read from any thread without locks.
//
// Nothing in the document is mandatory: a missing or wrongly typed value falls back to an
// empty list, an empty map or an empty text, one field at a time.
class Content final {
public:
    // Builds the content of a parsed top-level object (an empty J gives empty content).
    explicit Content(const J& object);

    // Reads content.json from the resource directory. A missing or unreadable file, malformed
    // JSON or a top level that is not an object gives empty content.
    static std::shared_ptr<const Content> load();
    static std::shared_ptr<const Content> load(const std::string& path);

    // The text of a translation key in a language: the key itself when the table has no text
    // for that language, the empty text for an absent or empty key. Texts come back as stored;
    // fill their placeholders with fillTemplate.
    std::string tr(std::optional<std::string_view> key, UiLang lang) const;

    // The "id" of every lesson of `lessons` (as J::integer reads it, 0 when absent), in order,
    // for the lesson lists indexed when the content was read: every list the progress figures
    // count (each year of each subject, Czech grammar, every course year). Null for any other
    // list. Counting done lessons reads ids of thousands of lessons, each a scan of its
    // object's keys; the index reads each once.
    const std::vector<std::int64_t>* lessonIds(const JList& lessons) const;

    // Lookups by the identifiers routes carry. Each is a scan in document order that returns
    // the first match; integer ids are read with J::integer (default 0), text ids with J::str.
    std::optional<J> schoolType(std::string_view id) const;
    std::optional<J> course(std::string_view code) const;
    std::optional<J> courseYear(std::string_view code, std::int64_t year) const;
    JList courseLessons(std::string_view code, std::int64_t year) const;
    std::optional<J> courseLesson(std::string_view code, std::int64_t year, std::int64_t id) const;
    std::optional<J> germanUnit(std::int64_t id) const;
    std::optional<J> book(std::string_view id) const;
    // Networking and hardware years 2 to 4 by their keys "net2" ... "hw4"; empty for any
    // other key (year 1 is netLessons and hw).
    const JList& itLessons(std::string_view key) const;
    std::optional<J> itLesson(std::string_view key, std::int64_t id) const;
    // Year 2, 3 or 4 picks that year's list; any other year the first.
    std::optional<J> enLesson(std::int64_t year, std::int64_t id) const;
    std::optional<J> deLesson(std::int64_t year, std::int64_t id) const;
    std::optional<J> mluv(std::int64_t id) const;

    std::optional<J> netLesson(std::int64_t id) const;
    std::optional<J> hwLesson(std::int64_t id) const;
    std::optional<J> onLesson(std::int64_t id) const;
    std::optional<J> on2Lesson(std::int64_t id) const;
    std::optional<J> on3Lesson(std::int64_t id) const;
    std::optional<J> on4Lesson(std::int64_t id) const;
    std::optional<J> litLesson(std::int64_t id) const;
    std::optional<J> lit2Lesson(std::int64_t id) const;
    std::optional<J> lit3Lesson(std::int64_t id) const;
    std::optional<J> lit4Lesson(std::int64_t id) const;
    std::optional<J> chemLesson(std::int64_t id) const;
    std::optional<J> bioLesson(std::int64_t id) const;
    std::optional<J> fyzLesson(std::int64_t id) const;
    std::optional<J> fyz2Lesson(std::int64_t id) const;
    std::optional<J> fyz3Lesson(std::int64_t id) const;
    std::optional<J> fyz4Lesson(std::int64_t id) const;
    std::optional<J> tgLesson(std::int64_t id) const;
    std::optional<J> tg2Lesson(std::int64_t id) const;
    std::optional<J> tg3Lesson(std::int64_t id) const;
    std::optional<J> tg4Lesson(std::int64_t id) const;
    std::optional<J> pgLesson(std::int64_t id) const;
    std::optional<J> pg2Lesson(std::int64_t id) const;
    std::optional<J> pg3Lesson(std::int64_t id) const;
    std::optional<J> pg4Lesson(std::int64_t id) const;
    std::optional<J> swLesson(std::int64_t id) const;
    std::optional<J> sw2Lesson(std::int64_t id) const;
    std::optional<J> sw3Lesson(std::int64_t id) const;
    std::optional<J> sw4Lesson(std::int64_t id) const;
    std::optional<J> csLesson(std::int64_t id) const;
    std::optional<J> cs2Lesson(std::int64_t id) const;
    std::optional<J> cs3Lesson(std::int64_t id) const;
    std::optional<J> cs4Lesson(std::int64_t id) const;
    std::optional<J> mat0Lesson(std::int64_t id) const;
    std::optional<J> matLesson(std::int64_t id) const;
    std::optional<J> mat2Lesson(std::int64_t id) const;
    std::optional<J> mat3Lesson(std::int64_t id) const;
    std::optional<J> mat4Lesson(std::int64_t id) const;

    // The fields, in document terms. Read directly; the object itself is only ever shared
    // as const.
    J raw;
    TranslationTable i18n;
    JList subjects;
    JList schoolTypes;
    JList courses;
    JList german;
    J net;
    JList netLessons;
    JList netTasks;
    // Lines up with netTasks by position.
    std::vector<JList> netAnswers;
    JList hw;
    JList net2, net3, net4;
    JList hw2, hw3, hw4;
    JList on, on2, on3, on4;
    JList en, en2, en3, en4;
    JList de, de2, de3, de4;
    JList lit, lit2, lit3, lit4;
    JList chem;
    JList bio;
    JList fyz, fyz2, fyz3, fyz4;
    JList tg, tg2, tg3, tg4;
    JList pg, pg2, pg3, pg4;
    JList sw, sw2, sw3, sw4;
    JList cs, cs2, cs3, cs4;
    JList mat0;
    JList mat, mat2, mat3, mat4;
    JList mluvnice;
    JList books;
    JList changelog;
    // Progress key as screens build it -> the key its done flag is stored under.
    TextViewMap progressKeys;
    // Key of the older scheme -> its new key.
    TextViewMap progressLegacy;
    std::string supabaseUrl;
    std::string supabaseAnonKey;

private:
    // A list by its first lesson's place in the document and its length.
    struct ListKey {
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        std::size_t size = 0;
        bool operator==(const ListKey&) const = default;
    };
    struct ListKeyHash {
        std::size_t operator()(const ListKey& key) const noexcept {
            return static_cast<std::size_t>((key.first * 0x9E3779B97F4A7C15ull ^ key.second) +
                                            key.size);
        }
    };
    static ListKey listKey(const JList& lessons);
    void indexLessonIds(const JList& lessons);

    std::unordered_map<ListKey, std::vector<std::int64_t>, ListKeyHash> m_lessonIds;
};

} // namespace qb

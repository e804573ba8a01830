#include "core/content/Content.h"

#include "core/content/JsonDocument.h"
#include "core/content/PaddedFile.h"
#include "core/content/Resources.h"
#include "core/content/Trim.h"

#include <future>
#include <system_error>
#include <unordered_map>

namespace qb {

using Element = simdjson::dom::element;

namespace {

// A text value's text; nothing for any other kind.
std::optional<std::string_view> textAt(Element object, std::string_view key) {
    if (!object.is_object())
        return std::nullopt;
    auto value = elementAt(asObject(object), key);
    if (!value || !value->is_string())
        return std::nullopt;
    return asText(*value);
}

// As J::strOrNull reads a value: a text that is neither empty nor "null".
std::optional<std::string_view> shownText(std::optional<Element> value) {
    if (!value || !value->is_string())
        return std::nullopt;
    const std::string_view text = asText(*value);
    if (text.empty() || text == "null")
        return std::nullopt;
    return text;
}

// An entry's "cs" and "en" in one pass over its fields; a lookup per language walked every
// entry's fields twice, a quarter of the table's build. A language given twice counts by its
// last value, as elementAt finds it.
Translation translationOf(Element entry) {
    if (!entry.is_object())
        return {};
    std::optional<Element> cs;
    std::optional<Element> en;
    for (auto field : asObject(entry)) {
        if (field.key == "cs")
            cs = field.value;
        else if (field.key == "en")
            en = field.value;
    }
    return {shownText(cs), shownText(en)};
}

// From this many translations on, the table is built on a second thread while the content's
// thread reads the rest: it is the largest part of the build, tens of milliseconds in a large
// content, mostly spent waiting on memory. Below it a thread costs more than it saves.
constexpr std::size_t kTranslationsOnTheirOwnThread = 4096;

std::optional<simdjson::dom::object> translationEntries(const J& raw) {
    auto i18n = elementAt(objectOf(raw), "i18n");
    if (!i18n || !i18n->is_object())
        return std::nullopt;
    return asObject(*i18n);
}

TranslationTable readTranslations(std::optional<simdjson::dom::object> entries) {
    TranslationTable table;
    if (!entries)
        return table;
    table.reserve(entries->size());
    for (auto [key, value] : *entries) {
        // A value that is not an object still gets an entry, with neither text. A key given
        // twice keeps its last entry.
        table.insert_or_assign(key, translationOf(value));
    }
    return table;
}

std::vector<JList> readNetAnswers(const J& net) {
    std::vector<JList> answers;
    auto value = elementAt(objectOf(net), "answers");
    if (!value || !value->is_array())
        return answers;
    auto tasks = asArray(*value);
    answers.reserve(tasks.size());
    for (Element element : tasks) {
        auto& objects = answers.emplace_back();
        if (!element.is_array())
            continue;
        for (Element item : asArray(element))
            if (item.is_object())
                objects.push_back(nestedJ(net, item));
    }
    return answers;
}

// A map is taken whole, or not at all when any value is not a text. Of a key given twice only
// the last value counts, the one that is checked too.
TextViewMap readTextMap(std::optional<Element> progress, std::string_view key) {
    TextViewMap map;
    if (!progress || !progress->is_object())
        return map;
    auto found = elementAt(asObject(*progress), key);
    if (!found || !found->is_object())
        return map;
    auto entries = asObject(*found);
    map.reserve(entries.size());
    bool allTexts = true;
    for (auto [from, to] : entries) {
        if (!to.is_string()) {
            allTexts = false;
            break;
        }
        map.insert_or_assign(from, asText(to));
    }
    if (allTexts)
        return map;
    // Some value is not a text: the map stands only if a later text replaces each of them.
    std::unordered_map<std::string_view, Element> last;
    for (auto [from, to] : entries)
        last.insert_or_assign(from, to);
    map.clear();
    for (const auto& [from, to] : last) {
        if (!to.is_string())
            return {};
        map.emplace(from, asText(to));
    }
    return map;
}

std::string readSupabaseText(std::optional<Element> supabase, std::string_view key) {
    if (!supabase)
        return {};
    auto text = textAt(*supabase, key);
    return text ? std::string(trimWhitespace(*text)) : std::string();
}

// The translations of a large table read on a second thread, the others where they are asked for.
std::future<TranslationTable> startReadingTranslations(const J& raw) {
    const auto entries = translationEntries(raw);
    if (entries && entries->size() >= kTranslationsOnTheirOwnThread) {
        try {
            return std::async(std::launch::async, [entries] { return readTranslations(entries); });
        } catch (const std::system_error&) {
            // No thread to spare: read here instead.
        }
    }
    return std::async(std::launch::deferred, [entries] { return readTranslations(entries); });
}

} // namespace

Content::Content(const J& object) : raw(object) {
    // The document stays alive in `raw` until the translations are taken below, also when
    // something in between throws: the future waits for its thread as it goes.
    std::future<TranslationTable> translations = startReadingTranslations(raw);
    subjects = raw.arr("subjects");
    schoolTypes = raw.arr("schoolTypes");
    courses = raw.arr("courses");
    german = raw.arr("german");
    net = raw.obj("net").value_or(J());
    netLessons = net.arr("lessons");
    netTasks = net.arr("tasks");
    netAnswers = readNetAnswers(net);
    hw = raw.arr("hw");
    net2 = raw.arr("net2");
    net3 = raw.arr("net3");
    net4 = raw.arr("net4");
    hw2 = raw.arr("hw2");
    hw3 = raw.arr("hw3");
    hw4 = raw.arr("hw4");
    on = raw.arr("on");
    on2 = raw.arr("on2");
    on3 = raw.arr("on3");
    on4 = raw.arr("on4");
    en = raw.arr("en");
    en2 = raw.arr("en2");
    en3 = raw.arr("en3");
    en4 = raw.arr("en4");
    de = raw.arr("de");
    de2 = raw.arr("de2");
    de3 = raw.arr("de3");
    de4 = raw.arr("de4");
    lit = raw.arr("lit");
    lit2 = raw.arr("lit2");
    lit3 = raw.arr("lit3");
    lit4 = raw.arr("lit4");
    chem = raw.arr("chem");
    bio = raw.arr("bio");
    fyz = raw.arr("fyz");
    fyz2 = raw.arr("fyz2");
    fyz3 = raw.arr("fyz3");
    fyz4 = raw.arr("fyz4");
    tg = raw.arr("tg");
    tg2 = raw.arr("tg2");
    tg3 = raw.arr("tg3");
    tg4 = raw.arr("tg4");
    pg = raw.arr("pg");
    pg2 = raw.arr("pg2");
    pg3 = raw.arr("pg3");
    pg4 = raw.arr("pg4");
    sw = raw.arr("sw");
    sw2 = raw.arr("sw2");
    sw3 = raw.arr("sw3");
    sw4 = raw.arr("sw4");
    cs = raw.arr("cs");
    cs2 = raw.arr("cs2");
    cs3 = raw.arr("cs3");
    cs4 = raw.arr("cs4");
    mat0 = raw.arr("mat0");
    mat = raw.arr("mat");
    mat2 = raw.arr("mat2");
    mat3 = raw.arr("mat3");
    mat4 = raw.arr("mat4");
    mluvnice = raw.arr("mluvnice");
    books = raw.arr("books");
    changelog = raw.arr("changelog");
    const auto progress = elementAt(objectOf(raw), "progress");
    progressKeys = readTextMap(progress, "keys");
    progressLegacy = readTextMap(progress, "legacy");
    const auto supabase = elementAt(objectOf(raw), "supabase");
    supabaseUrl = readSupabaseText(supabase, "url");
    supabaseAnonKey = readSupabaseText(supabase, "anonKey");

    for (const JList* lessons :
         {&netLessons, &net2, &net3, &net4, &hw,   &hw2,  &hw3,  &hw4,     &on,  &on2, &on3,
          &on4,        &en,   &en2,  &en3,  &en4,  &de,   &de2,  &de3,     &de4, &lit, &lit2,
          &lit3,       &lit4, &chem, &bio,  &fyz,  &fyz2, &fyz3, &fyz4,    &tg,  &tg2, &tg3,
          &tg4,        &pg,   &pg2,  &pg3,  &pg4,  &sw,   &sw2,  &sw3,     &sw4, &cs,  &cs2,
          &cs3,        &cs4,  &mat0, &mat,  &mat2, &mat3, &mat4, &mluvnice})
        indexLessonIds(*lessons);
    for (const J& course : courses)
        for (const J& year : course.arr("years"))
            indexLessonIds(year.arr("lessons"));
    i18n = translations.get();
}

Content::ListKey Content::listKey(const JList& lessons) {
    if (lessons.empty())
        return {};
    const JsonElementKey first = keyOf(lessons.front());
    return {first.first, first.second, lessons.size()};
}

void Content::indexLessonIds(const JList& lessons) {
    if (lessons.empty())
        return;
    auto [entry, added] = m_lessonIds.try_emplace(listKey(lessons));
    if (!added)
        return;
    entry->second.reserve(lessons.size());
    for (const J& lesson : lessons)
        entry->second.push_back(lesson.integer("id", 0));
}

const std::vector<std::int64_t>* Content::lessonIds(const JList& lessons) const {
    if (lessons.empty())
        return nullptr;
    const auto found = m_lessonIds.find(listKey(lessons));
    return found == m_lessonIds.end() ? nullptr : &found->second;
}

std::shared_ptr<const Content> Content::load() {
    return load((resourceDirectory() / "content.json").string());
}

std::shared_ptr<const Content> Content::load(const std::string& path) {
    std::optional<J> object;
    if (auto file = PaddedFile::open(path, simdjson::SIMDJSON_PADDING))
        object = parseJsonObject(file->data(), file->size(), /*padded=*/true);
    return std::make_shared<const Content>(object.value_or(J()));
}

std::string Content::tr(std::optional<std::string_view> key, UiLang lang) const {
    if (!key || key->empty())
        return {};
    auto found = i18n.find(*key);
    if (found != i18n.end()) {
        const auto& text = lang == UiLang::cs ? found->second.cs : found->second.en;
        if (text)
            return std::string(*text);
    }
    return std::string(*key);
}

} // namespace qb

#include "ContentGenerator.h"

#include <array>
#include <nlohmann/json.hpp>
#include <random>
#include <string_view>
#include <vector>

namespace qb::bench {

namespace {

using Json = nlohmann::json;

constexpr std::array<std::string_view, 48> kWords = {
    "síť",        "adresa",   "maska",      "směrovač",  "přepínač", "paměť",    "procesor",
    "sběrnice",   "rovnice",  "funkce",     "derivace",  "integrál", "věta",     "sloveso",
    "podmět",     "přísudek", "básník",     "román",     "obrození", "reakce",   "molekula",
    "buňka",      "energie",  "síla",       "rychlost",  "výkres",   "kóta",     "řez",
    "vrstva",     "barva",    "typografie", "program",   "třída",    "objekt",   "metoda",
    "network",    "address",  "the",        "of",        "and",      "learning", "student",
    "Wortschatz", "Übung",    "lesen",      "schreiben", "hören",    "sprechen",
};

// The top-level lists that grow with the size asked for.
constexpr std::array<std::string_view, 55> kLessonLists = {
    "hw",   "net2", "net3", "net4", "hw2",  "hw3",  "hw4",      "on",  "on2",   "on3",    "on4",
    "en",   "en2",  "en3",  "en4",  "de",   "de2",  "de3",      "de4", "lit",   "lit2",   "lit3",
    "lit4", "chem", "bio",  "fyz",  "fyz2", "fyz3", "fyz4",     "tg",  "tg2",   "tg3",    "tg4",
    "pg",   "pg2",  "pg3",  "pg4",  "sw",   "sw2",  "sw3",      "sw4", "cs",    "cs2",    "cs3",
    "cs4",  "mat0", "mat",  "mat2", "mat3", "mat4", "mluvnice", "net", "books", "german", "courses",
};

constexpr std::array<std::string_view, 16> kSubjectKeys = {
    "wifi",  "chip",  "people", "uk",   "de",       "cz",      "flask", "bolt",
    "ruler", "brush", "apps",   "code", "function", "history", "globe", "music",
};

constexpr std::array<std::string_view, 22> kExerciseTypes = {
    "choice", "assembly", "typed",       "kw",    "free",   "profile",  "assign", "hangman",
    "vocab",  "dialog",   "number",      "count", "seq",    "verb",     "ordne",  "fill",
    "ex2",    "letters",  "letters_gap", "table", "reveal", "verbclue",
};

class Generator {
public:
    explicit Generator(std::uint32_t seed) : m_random(seed) {}

    std::string text(int minWords, int maxWords) {
        int count = between(minWords, maxWords);
        std::string out;
        for (int i = 0; i < count; ++i) {
            if (i)
                out += ' ';
            out += kWords[static_cast<std::size_t>(between(0, kWords.size() - 1))];
        }
        return out;
    }

    std::vector<std::string> texts(int minCount, int maxCount, int minWords, int maxWords) {
        std::vector<std::string> out(static_cast<std::size_t>(between(minCount, maxCount)));
        for (auto& line : out)
            line = text(minWords, maxWords);
        return out;
    }

    int between(std::size_t low, std::size_t high) {
        return static_cast<int>(std::uniform_int_distribution<std::size_t>(low, high)(m_random));
    }

    bool chance(int percent) { return between(0, 99) < percent; }

    Json slide(int number, int of) {
        Json slide = {{"kicker", std::to_string(number) + " / " + std::to_string(of)},
                      {"title", text(2, 5)},
                      {"lines", texts(3, 7, 5, 16)}};
        if (chance(40))
            slide["tip"] = text(6, 14);
        return slide;
    }

    Json question() {
        return {{"q", text(6, 14) + "?"},
                {"options", texts(4, 4, 1, 4)},
                {"correct", between(0, 3)},
                {"explain", text(8, 20)}};
    }

    Json exerciseSpec(std::string_view type) {
        Json spec = {{"type", type}, {"title", text(2, 4)}, {"sub", "ex_sub_generic"}};
        if (type == "choice") {
            Json questions = Json::array();
            for (int i = between(4, 8); i > 0; --i)
                questions.push_back(question());
            spec["questions"] = std::move(questions);
        } else if (type == "typed" || type == "kw" || type == "letters" || type == "letters_gap") {
            Json rows = Json::array();
            for (int i = between(4, 8); i > 0; --i)
                rows.push_back({{"prompt", text(4, 10)},
                                {"answers", texts(1, 3, 1, 2)},
                                {"hints", texts(0, 2, 1, 3)}});
            spec["rows"] = std::move(rows);
        } else if (type == "assign" || type == "reveal" || type == "assembly") {
            Json items = Json::array();
            for (int i = between(5, 10); i > 0; --i)
                items.push_back({{"text", text(2, 8)}, {"group", between(0, 2)}});
            spec["items"] = std::move(items);
            spec["groups"] = texts(3, 3, 1, 2);
        } else if (type == "table") {
            spec["nouns"] = texts(3, 5, 1, 1);
            spec["persons"] = texts(6, 6, 1, 1);
            spec["answers"] = texts(18, 30, 1, 1);
        } else if (type == "hangman") {
            spec["letters"] = texts(5, 8, 1, 1);
            spec["clues"] = texts(5, 8, 3, 8);
        } else if (type == "dialog" || type == "ex2" || type == "fill") {
            Json lines = Json::array();
            for (int i = between(4, 9); i > 0; --i)
                lines.push_back({{"who", between(0, 1) ? "A" : "B"},
                                 {"text", text(5, 14)},
                                 {"gap", text(1, 2)}});
            spec["lines"] = std::move(lines);
            spec["pool"] = texts(4, 8, 1, 2);
        } else {
            spec["rows"] = Json::array({{{"q", text(3, 8)}, {"a", text(1, 3)}}});
            spec["meanings"] = texts(2, 5, 1, 3);
            spec["cells"] = Json::array(
                {Json::array({text(1, 1), between(1, 99), true}), Json::array({text(1, 2), 2.5})});
        }
        return spec;
    }

    Json lesson(std::string_view list, int id) {
        std::string key = std::string(list) + "_" + std::to_string(id);
        Json lesson = {{"id", id},
                       {"titleKey", key + "_title"},
                       {"subKey", key + "_sub"},
                       {"exTitleKey", key + "_ex"},
                       {"quizHeadKey", "quiz_head"}};
        Json slides = Json::array();
        int count = between(3, 8);
        for (int i = 1; i <= count; ++i)
            slides.push_back(slide(i, count));
        lesson["slides"] = std::move(slides);
        Json quiz = Json::array();
        for (int i = between(5, 10); i > 0; --i)
            quiz.push_back(question());
        lesson["quiz"] = std::move(quiz);
        if (chance(50)) {
            Json exercises = Json::object();
            for (int n = 1, last = between(1, 3); n <= last; ++n)
                exercises[std::to_string(n)] = exerciseSpec(kExerciseTypes[static_cast<std::size_t>(
                    between(0, kExerciseTypes.size() - 1))]);
            lesson["exercises"] = std::move(exercises);
        }
        if (list.starts_with("mat")) {
            Json problems = Json::array();
            for (int i = between(4, 8); i > 0; --i)
                problems.push_back({{"prompt", text(5, 12)},
                                    {"answer", std::to_string(between(1, 9)) + "/" +
                                                   std::to_string(between(2, 12))}});
            lesson["problems"] = std::move(problems);
        }
        if (list.starts_with("cs"))
            lesson["code"] =
                "static void Main() {\n    Console.WriteLine(\"" + text(2, 4) + "\");\n}";
        return lesson;
    }

    Json germanUnit(int id) {
        std::vector<std::string> names = texts(3, 6, 1, 2);
        Json exercises = Json::object();
        for (std::size_t n = 1; n <= names.size(); ++n)
            exercises[std::to_string(n)] = exerciseSpec(n % 2 ? "typed" : "fill");
        return {{"id", id},
                {"title", "Lektion " + std::to_string(id)},
                {"sub", text(3, 6)},
                {"names", names},
                {"unlocked", id % 5 != 0},
                {"branch", id % 2 ? "left" : "right"},
                {"exercises", std::move(exercises)},
                {"vocab", {{"type", "vocab"}, {"cards", texts(10, 20, 1, 3)}}}};
    }

    Json book(int id) {
        Json quiz = Json::array();
        for (int i = between(5, 10); i > 0; --i)
            quiz.push_back(question());
        return {{"id", "book-" + std::to_string(id)},
                {"title", text(1, 4)},
                {"author", text(2, 2)},
                {"year", between(1800, 2020)},
                {"slides", Json::array({slide(1, 2), slide(2, 2)})},
                {"quiz", std::move(quiz)},
                {"plot", texts(6, 10, 6, 14)}};
    }

    Json courseYear(std::string_view code, int year, int lessons) {
        Json list = Json::array();
        for (int id = 1; id <= lessons; ++id)
            list.push_back(lesson(code, id));
        return {{"year", year},
                {"prefix", year == 2 ? std::string(code) + "-two" : std::string()},
                {"titleKey", std::string(code) + "_y" + std::to_string(year)},
                {"lessons", std::move(list)}};
    }

    Json translation() {
        Json entry = {{"cs", text(1, 6)}, {"en", text(1, 6)}};
        if (chance(10))
            entry["cs"] = entry["cs"].get<std::string>() + " (%s)";
        return entry;
    }

private:
    std::mt19937 m_random;
};

} // namespace

std::string generateContentJson(std::size_t targetBytes, std::uint32_t seed) {
    Generator g(seed);
    Json i18n = Json::object();
    for (std::string_view key : {"feedback_ok", "feedback_err", "quiz_head", "ex_sub_generic",
                                 "mistakes_sub_count", "school_shown_fmt", "app_version"})
        i18n[std::string(key)] = g.translation();

    Json subjects = Json::array();
    for (auto key : kSubjectKeys)
        subjects.push_back({{"icon", key},
                            {"titleKey", "subj_" + std::string(key)},
                            {"subKey", "subj_" + std::string(key) + "_sub"},
                            {"target", std::string(key) + "years"}});
    Json schoolTypes = Json::array();
    for (std::string_view id : {"it", "gym", "econ", "tech"}) {
        std::vector<std::string> shown;
        for (auto key : kSubjectKeys)
            if (g.chance(60))
                shown.emplace_back(key);
        schoolTypes.push_back({{"id", id},
                               {"titleKey", "school_" + std::string(id)},
                               {"icon", "graduation-cap"},
                               {"subjects", shown}});
    }

    Json changelog = Json::array();
    for (int i = 0; i < 10; ++i)
        changelog.push_back(
            {{"version", "1." + std::to_string(i)}, {"items", g.texts(2, 5, 4, 10)}});

    Json tasks = Json::array();
    Json answers = Json::array();
    for (int i = 0; i < 40; ++i) {
        tasks.push_back({{"ip", "10." + std::to_string(i) + ".0.1"}, {"prefix", 16 + i % 14}});
        answers.push_back(Json::array({{{"net", "10." + std::to_string(i) + ".0.0"}},
                                       {{"broadcast", "10." + std::to_string(i) + ".255.255"}}}));
    }

    // Lists grow one record at a time, round robin, until the document reaches its size.
    std::vector<Json> lists(kLessonLists.size(), Json::array());
    Json progressKeys = Json::object();
    Json progressLegacy = Json::object();
    std::size_t size = 4096; // the fixed parts above, roughly, and the keys of the lists
    for (int round = 1; size < targetBytes; ++round) {
        for (std::size_t i = 0; i < kLessonLists.size() && size < targetBytes; ++i) {
            std::string_view key = kLessonLists[i];
            Json record;
            if (key == "german")
                record = g.germanUnit(round);
            else if (key == "books")
                record = g.book(round);
            else if (key == "courses")
                record = {
                    {"code", "c" + std::to_string(round)},
                    {"icon", kSubjectKeys[static_cast<std::size_t>(round) % kSubjectKeys.size()]},
                    {"titleKey", "course_" + std::to_string(round)},
                    {"years", Json::array({g.courseYear("c" + std::to_string(round), 1, 2),
                                           g.courseYear("c" + std::to_string(round), 2, 2)})}};
            else
                record = g.lesson(key, round);
            size += record.dump().size() + 1;

            if (!key.starts_with("german") && !key.starts_with("books") &&
                !key.starts_with("courses")) {
                std::string progressKey = std::string(key) + "." + std::to_string(round);
                std::string stem = std::string(key) + "_" + std::to_string(round);
                for (const char* suffix : {"_title", "_sub", "_ex"}) {
                    Json entry = g.translation();
                    size += stem.size() + std::string_view(suffix).size() + entry.dump().size() + 4;
                    i18n[stem + suffix] = std::move(entry);
                }
                if (round % 10 == 0) {
                    progressKeys[progressKey] = progressKey + ".v2";
                    progressLegacy["old." + progressKey] = progressKey;
                    size += 2 * progressKey.size() + 16;
                }
            }
            lists[i].push_back(std::move(record));
        }
    }

    Json document = {
        {"i18n", std::move(i18n)},
        {"subjects", std::move(subjects)},
        {"schoolTypes", std::move(schoolTypes)},
        {"changelog", std::move(changelog)},
        {"progress", {{"keys", std::move(progressKeys)}, {"legacy", std::move(progressLegacy)}}},
        {"supabase", {{"url", "https://example.supabase.co"}, {"anonKey", "public-anon-key"}}}};
    for (std::size_t i = 0; i < kLessonLists.size(); ++i) {
        std::string key(kLessonLists[i]);
        if (key == "net")
            document["net"] = {
                {"lessons", std::move(lists[i])}, {"tasks", tasks}, {"answers", answers}};
        else
            document[key] = std::move(lists[i]);
    }
    return document.dump();
}

} // namespace qb::bench

#include "core/study/StudyBank.h"

#include "core/content/Trim.h"

#include <array>
#include <initializer_list>

namespace qb::StudyBank {

namespace {

using LessonArray = JList Content::*;

// A built-in subject: its key and the lesson arrays that feed it, in order.
struct BuiltInSubject {
    std::string_view key;
    std::initializer_list<LessonArray> arrays;
    bool examQuestions = true;
};

// In the order the bank lists their questions. Programming gives slides only.
const std::array<BuiltInSubject, 13>& builtInSubjects() {
    static const std::array<BuiltInSubject, 13> subjects{{
        {"wifi", {&Content::netLessons, &Content::net2, &Content::net3, &Content::net4}},
        {"chip", {&Content::hw, &Content::hw2, &Content::hw3, &Content::hw4}},
        {"people", {&Content::on, &Content::on2, &Content::on3, &Content::on4}},
        {"cz", {&Content::lit, &Content::lit2, &Content::lit3, &Content::lit4}},
        {"flask", {&Content::chem, &Content::bio}},
        {"bolt", {&Content::fyz, &Content::fyz2, &Content::fyz3, &Content::fyz4}},
        {"function",
         {&Content::mat0, &Content::mat, &Content::mat2, &Content::mat3, &Content::mat4}},
        {"ruler", {&Content::tg, &Content::tg2, &Content::tg3, &Content::tg4}},
        {"brush", {&Content::pg, &Content::pg2, &Content::pg3, &Content::pg4}},
        {"apps", {&Content::sw, &Content::sw2, &Content::sw3, &Content::sw4}},
        {"uk", {&Content::en, &Content::en2, &Content::en3, &Content::en4}},
        {"de", {&Content::de, &Content::de2, &Content::de3, &Content::de4}},
        {"code", {&Content::cs, &Content::cs2, &Content::cs3, &Content::cs4}, false},
    }};
    return subjects;
}

constexpr std::string_view kLiterature = "cz";

bool subjectIncluded(const std::set<std::string>& subjectKeys, std::string_view key) {
    return subjectKeys.empty() || subjectKeys.contains(std::string(key));
}

// The text without white space and line breaks at either end, trimmed where it lies.
std::string trimmedText(std::string text) {
    const std::string_view kept = trimWhitespace(text);
    const auto front = static_cast<std::size_t>(kept.data() - text.data());
    text.erase(front + kept.size());
    text.erase(0, front);
    return text;
}

std::string questionId(std::string_view subjectKey, std::string_view topic,
                       std::string_view prompt) {
    std::string id;
    id.reserve(subjectKey.size() + topic.size() + prompt.size() + 2);
    id.append(subjectKey).append("|").append(topic).append("|").append(prompt);
    return id;
}

// The options and right index of a quiz item when they make a choice question.
bool readChoice(const J& item, std::vector<std::string>& options, std::int64_t& correct) {
    options = item.strs("options");
    correct = item.integer("correct", -1);
    return options.size() >= 2 && correct >= 0 &&
           correct < static_cast<std::int64_t>(options.size());
}

std::string lessonTopic(const Content& content, UiLang lang, const J& lesson) {
    std::string titleKey = lesson.str("titleKey");
    std::string topic = titleKey.empty() ? std::string() : content.tr(titleKey, lang);
    return topic.empty() ? lesson.str("key") : topic;
}

void collectBookQuizzes(const Content& content, std::vector<StudyQuestion>& into) {
    for (const J& book : content.books) {
        const std::string title = book.str("title");
        std::optional<JList> notes;
        for (const J& item : book.arr("quiz")) {
            const std::string prompt = trimmedText(item.str("prompt"));
            StudyQuestion question;
            if (prompt.empty() || !readChoice(item, question.options, question.correct)) {
                continue;
            }
            if (!notes) {
                notes = book.arr("notes");
            }
            question.id = questionId(kLiterature, title, prompt);
            question.subjectKey = kLiterature;
            question.topic = title;
            question.prompt = prompt;
            question.expl = item.str("expl");
            question.notes = *notes;
            into.push_back(std::move(question));
        }
    }
}

void appendSlidesOf(const JList& lessons, JList& slides) {
    for (const J& lesson : lessons) {
        for (J& slide : lesson.arr("slides")) {
            slides.push_back(std::move(slide));
        }
    }
}

} // namespace

void collectLessons(const Content& content, UiLang lang, std::string_view subjectKey,
                    const JList& lessons, std::vector<StudyQuestion>& into) {
    for (const J& lesson : lessons) {
        const std::string topic = lessonTopic(content, lang, lesson);
        if (!isExamTopic(topic)) {
            continue;
        }
        // Read once per lesson, and only for a lesson that gives a question.
        std::optional<JList> slides;
        auto append = [&](StudyQuestion question, std::string prompt) {
            if (!slides) {
                slides = lesson.arr("slides");
            }
            question.id = questionId(subjectKey, topic, prompt);
            question.subjectKey = subjectKey;
            question.topic = topic;
            question.prompt = std::move(prompt);
            question.slides = *slides;
            into.push_back(std::move(question));
        };
        for (const J& item : lesson.arr("quiz")) {
            StudyQuestion question;
            if (!readChoice(item, question.options, question.correct)) {
                continue;
            }
            std::string prompt = trimmedText(item.str("prompt"));
            if (prompt.empty() || !isStandalonePrompt(prompt)) {
                continue;
            }
            question.expl = item.str("expl");
            append(std::move(question), std::move(prompt));
        }
        for (const J& item : lesson.arr("problems")) {
            std::string prompt = trimmedText(item.str("prompt"));
            std::string answer = trimmedText(item.str("answer"));
            if (prompt.empty() || answer.empty() || !isTypeableAnswer(answer)) {
                continue;
            }
            StudyQuestion question;
            question.answer = std::move(answer);
            question.expl = item.str("hint");
            append(std::move(question), std::move(prompt));
        }
    }
}

std::vector<StudyQuestion> questionsForSubjects(const Content& content, UiLang lang,
                                                const std::set<std::string>& subjectKeys) {
    std::vector<StudyQuestion> questions;
    for (const BuiltInSubject& subject : builtInSubjects()) {
        if (!subject.examQuestions || !subjectIncluded(subjectKeys, subject.key)) {
            continue;
        }
        for (LessonArray array : subject.arrays) {
            collectLessons(content, lang, subject.key, content.*array, questions);
        }
        if (subject.key == kLiterature) {
            collectBookQuizzes(content, questions);
        }
    }
    for (const J& course : content.courses) {
        const std::string key = course.str("icon");
        if (!subjectIncluded(subjectKeys, key)) {
            continue;
        }
        for (const J& year : course.arr("years")) {
            collectLessons(content, lang, key, year.arr("lessons"), questions);
        }
    }
    return questions;
}

std::pair<JList, JList> slidesForSubject(const Content& content, std::string_view subjectKey) {
    std::pair<JList, JList> found;
    for (const BuiltInSubject& subject : builtInSubjects()) {
        if (subject.key != subjectKey) {
            continue;
        }
        for (LessonArray array : subject.arrays) {
            appendSlidesOf(content.*array, found.first);
        }
        if (subject.key == kLiterature) {
            for (const J& book : content.books) {
                for (J& note : book.arr("notes")) {
                    found.second.push_back(std::move(note));
                }
            }
        }
        return found;
    }
    for (const J& course : content.courses) {
        if (course.str("icon") != subjectKey && course.str("code") != subjectKey) {
            continue;
        }
        for (const J& year : course.arr("years")) {
            appendSlidesOf(year.arr("lessons"), found.first);
        }
        break;
    }
    return found;
}

} // namespace qb::StudyBank

#pragma once

#include "core/study/ExamQuestionPool.h"
#include "review/ExamReport.h"
#include "review/MockExam.h"
#include "theme/Palette.h"
#include "ui/State.h"
#include "ui/View.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>

namespace qb {

class AppModel;

// What the exam screen keeps while it is shown: the choices of the setup face and the drawn
// exam, running or marked.
struct ExamScreenState {
    std::set<std::string> pickedSubjects; // empty: every allowed subject
    std::int64_t targetCount = 20;
    std::optional<MockExam> exam;
    // How many review cards the results have built so far: more as the page is scrolled down,
    // never fewer while the same exam shows.
    std::size_t reviewCardsBuilt = 0;
};

// What the screen keeps without drawing it: the question pool of the language in use, built
// once, and the generator that draws exams.
class ExamTools {
public:
    const ExamQuestionPool& pool(const Content& content, UiLang lang);
    std::mt19937& random();

private:
    std::shared_ptr<const ExamQuestionPool> m_pool;
    std::optional<std::mt19937> m_random;
};

struct ExamHandles {
    ui::State<ExamScreenState> state;
    ui::State<std::shared_ptr<ExamTools>> tools;
};

// The three faces of the exam screen: setup, the running exam and its results.
class ExamFaces {
public:
    ExamFaces(AppModel& vm, const Palette& palette, const Accent& accent,
              std::optional<std::string> initialSubjectKey, ExamHandles handles);

    ui::Node build() const;

    // Marks the running exam (once).
    static void submitExam(const ExamHandles& handles, AppModel& vm);

private:
    ui::Node setupView() const;
    ui::Node activeExamView(const MockExam& exam) const;
    ui::Node resultsView(const MockExam& exam) const;

    std::string tr(std::string_view key) const;
    // The school's subjects, and the one the screen was opened for.
    std::set<std::string> allowedKeys() const;
    ui::Node examQuestion(const MockExam& exam) const;
    ui::Node markCard(const ExamReport& report) const;
    ui::Node topicsCard(const ExamReport& report) const;
    // The first `shown` review cards of the wrong answers under their heading.
    ui::Node wrongAnswers(const ExamReport& report, const MockExam& exam, std::size_t shown) const;

    AppModel& m_vm;
    const Content& m_content;
    UiLang m_lang;
    const Palette& m_palette;
    const Accent& m_accent;
    std::optional<std::string> m_initialSubjectKey;
    ExamHandles m_handles;
};

} // namespace qb

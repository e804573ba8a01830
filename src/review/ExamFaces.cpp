/*
 * Chooses which face of the exam screen to show from the stored state: setup without an exam, then
 * the running exam, then the results once it is submitted. The question pool and the random
 * generator are made on first use.
 */
#include "review/ExamFaces.h"

#include "model/AppModel.h"

namespace qb {

const ExamQuestionPool& ExamTools::pool(const Content& content, UiLang lang) {
    // A change of language replaces the pool, so a reference returned earlier must not be kept
    // across it.
    if (!m_pool || m_pool->lang() != lang) {
        m_pool = std::make_shared<const ExamQuestionPool>(content, lang);
    }
    return *m_pool;
}

std::mt19937& ExamTools::random() {
    if (!m_random) {
        // Seeded once; later draws continue the same sequence.
        std::random_device device;
        m_random.emplace(device());
    }
    return *m_random;
}

ExamFaces::ExamFaces(AppModel& vm, const Palette& palette, const Accent& accent,
                     std::optional<std::string> initialSubjectKey, ExamHandles handles)
    : m_vm(vm), m_content(vm.content()), m_lang(vm.lang()), m_palette(palette), m_accent(accent),
      m_initialSubjectKey(std::move(initialSubjectKey)), m_handles(std::move(handles)) {
}

ui::Node ExamFaces::build() const {
    const ExamScreenState& s = m_handles.state.get();
    if (!s.exam) {
        return setupView();
    }
    return s.exam->submitted ? resultsView(*s.exam) : activeExamView(*s.exam);
}

void ExamFaces::submitExam(const ExamHandles& handles, AppModel& vm) {
    handles.state.update([&vm](ExamScreenState& s) {
        // Without an exam there is nothing to mark.
        if (s.exam) {
            s.exam->submit(vm);
        }
    });
}

std::string ExamFaces::tr(std::string_view key) const {
    return m_content.tr(key, m_lang);
}

std::set<std::string> ExamFaces::allowedKeys() const {
    std::set<std::string> keys = m_vm.activeSubjectKeys();
    if (m_initialSubjectKey) {
        keys.insert(*m_initialSubjectKey);
    }
    return keys;
}

} // namespace qb

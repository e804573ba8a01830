#pragma once

#include "core/content/Content.h"
#include "core/content/UiLang.h"
#include "core/study/StudyQuestion.h"

#include <cstdint>
#include <random>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The question bank: the study content turned into exam questions that stand on their own
// outside their lesson. Every function reads the content afresh and keeps nothing.
namespace qb::StudyBank {

// Every exam question of the subjects named (every subject for an empty set), built-in
// subjects first in their fixed order, then the courses in content order. Lesson topics are
// in `lang`.
std::vector<StudyQuestion> questionsForSubjects(const Content& content, UiLang lang,
                                                const std::set<std::string>& subjectKeys);

// The slides of every lesson of one subject, and for "cz" the study notes of every book. A
// key that is not a built-in subject takes the lessons of the first course whose "icon" or
// "code" equals it.
std::pair<JList, JList> slidesForSubject(const Content& content, std::string_view subjectKey);

// Appends the questions of `lessons` under `subjectKey` to `into`.
void collectLessons(const Content& content, UiLang lang, std::string_view subjectKey,
                    const JList& lessons, std::vector<StudyQuestion>& into);

// False for a lesson topic that names an exam assignment or project: such lessons give no
// question at all.
bool isExamTopic(std::string_view topic);

// Whether a lesson's choice prompt stands on its own: at least 8 characters once trimmed and
// lower-cased, and no phrase that points back into its lesson ("v této lekci", "in this
// exercise", ...).
bool isStandalonePrompt(std::string_view trimmedPrompt);

// Whether a typed answer can be typed at all: drawing answers ("draw:", and the grid specs
// isDrawingAnswer() knows) are placed on a grid instead.
bool isTypeableAnswer(std::string_view trimmedAnswer);

// The questions of one exam: at most `count`, each pool entry at most once, spread as evenly
// as the pool allows over its subjects and, within a subject, over its topics; returned in
// random order.
std::vector<StudyQuestion> sampleExam(std::span<const StudyQuestion> pool, std::int64_t count,
                                      std::mt19937& random);
// As above over questions held elsewhere.
std::vector<StudyQuestion> sampleExam(std::span<const StudyQuestion* const> pool,
                                      std::int64_t count, std::mt19937& random);

} // namespace qb::StudyBank

#pragma once

#include "core/study/StudyQuestion.h"
#include "review/MockExam.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qb {

class Content;

// A marked exam as the results show it, worked out afresh from the stored answers.
struct ExamReport {
    // One question with its mark and the learner's answer as shown.
    struct Result {
        const StudyQuestion* question = nullptr;
        bool ok = false;
        std::string userDisplay; // the picked option or the trimmed typed text; else the
                                 // translated "exam_unanswered"
        std::string rightText;   // the right option (empty outside the options), or the
                                 // expected typed answer as shown
    };
    // The questions of one topic, in exam order.
    struct Topic {
        std::string name;
        std::int64_t right = 0;
        std::int64_t size = 0;

        double ratio() const { return size > 0 ? static_cast<double>(right) / size : 0; }
    };

    std::vector<Result> results; // in exam order
    std::int64_t correct = 0;
    std::int64_t total = 0;
    std::int64_t percent = 0;
    int mark = 5;
    std::int64_t timeTaken = 0; // seconds, at least 0
    // Weakest first; topics of equal ratio keep the order of their first question.
    std::vector<Topic> topics;

    static ExamReport of(const MockExam& exam, const Content& content, UiLang lang);

    std::vector<const Result*> wrong() const;
};

// How strong a topic is, for its colour: from 0.8 up strong, from 0.5 up middling, below weak.
enum class TopicStrength { strong, middling, weak };
TopicStrength topicStrength(double ratio);

} // namespace qb

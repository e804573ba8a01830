#include "exercises/contract/CheckEnding.h"

#include "core/stores/MistakeStore.h"

#include <optional>

namespace qb {

namespace {

void fileQuestions(const std::vector<AnsweredQuestion>& questions, const MistakeFiling& filing) {
    // Every mistake of the check is saved in one write.
    std::optional<MistakeStore::Batch> batch;
    if (filing.store)
        batch.emplace(*filing.store);
    for (const AnsweredQuestion& q : questions) {
        if (q.right) {
            if (filing.store &&
                filing.store->resolve(MistakeStore::itemId(filing.subjectKey, q.prompt)) &&
                filing.bumpTick)
                filing.bumpTick();
            continue;
        }
        if (filing.store)
            filing.store->record(filing.subjectKey, filing.topic, q.prompt, q.options, q.correct,
                                 "", q.expl);
        if (filing.bumpTick)
            filing.bumpTick();
    }
}

} // namespace

Feedback checkFeedback(CheckOutcome::Verdict verdict, const std::string& wrongKey,
                       const Translate& tr) {
    switch (verdict) {
    case CheckOutcome::Verdict::right:
        return {tr("feedback_ok"), "ok"};
    case CheckOutcome::Verdict::incomplete:
        return {tr("trans_incomplete"), "warn"};
    case CheckOutcome::Verdict::wrong:
        break;
    }
    return {tr(wrongKey), "err"};
}

Feedback endCheck(const CheckOutcome& outcome, const CheckEnding& ending) {
    if (ending.filing)
        fileQuestions(outcome.questions, *ending.filing);
    Feedback feedback = checkFeedback(outcome.verdict, ending.wrongKey, ending.tr);
    if (outcome.verdict == CheckOutcome::Verdict::right && ending.onDone)
        ending.onDone();
    return feedback;
}

} // namespace qb

/*
 * Runs the assistant chat from opening the panel to handling the reply. A question is appended to
 * the published messages, quillAiThinking is raised, and the whole conversation is sent with its
 * context and language. The reply lowers the flag, then either appends an answer or takes the
 * question back and shows a limit or an error. While the flag is up no second question is
 * accepted.
 */
#include "core/content/Trim.h"
#include "core/stores/QuillAiStore.h"
#include "model/AppModel.h"

#include <algorithm>
#include <string>

namespace qb {

void AppModel::openQuillAi(std::optional<QuillAiContext> context,
                           std::optional<std::string> autoPrompt) {
    streakModal.set(std::nullopt);
    leaderboardOpen.set(false);
    if (context) {
        // Another subject or question starts a new conversation.
        if (quillAiContext() != context) {
            quillAiContext.set(std::move(context));
            quillAiMessages.set({});
        }
    } else if (quillAiContext() && quillAiMessages().empty()) {
        // Opening without a context drops a leftover one only if nothing has been said; a
        // conversation under way keeps its context.
        quillAiContext.set(std::nullopt);
    }
    quillAiLimitReached.set(false);
    quillAiErrorKey.set(std::nullopt);
    quillAiOpen.set(true);
    if (autoPrompt && !trimWhitespace(*autoPrompt).empty())
        sendQuillAiMessage(*autoPrompt);
}

void AppModel::sendQuillAiMessage(std::string_view text) {
    const std::string question(trimWhitespace(text));
    // One question at a time: a failed reply removes the last message, which must be the question
    // it belongs to.
    if (question.empty() || quillAiThinking())
        return;
    m_quillAi->ensureToday();
    if (m_quillAi->usedToday() >= quillAiDailyAllowance) {
        quillAiLimitReached.set(true);
        return;
    }
    quillAiLimitReached.set(false);
    quillAiErrorKey.set(std::nullopt);
    // Questions and answers share this counter, and clearing the chat does not reset it, so ids
    // such as m_1 and m_2 are not reused.
    ++m_quillAiMsgSeq;
    quillAiMessages.update([&](std::vector<QuillAiMessage>& messages) {
        messages.push_back(
            {"m_" + std::to_string(m_quillAiMsgSeq), true, question, std::nullopt, false});
    });
    // Raised before the request, so that the reply is what lowers it.
    quillAiThinking.set(true);

    // The answer's source line names what the question was about, even if the chat's context
    // changes before the answer arrives.
    const auto askedAbout = quillAiContext();
    m_accountSync->askQuillAi(quillAiMessages(), askedAbout, lang(),
                              weakly([askedAbout](AppModel& model, QuillAiReply reply) {
                                  model.applyQuillAiReply(reply, askedAbout);
                              }));
}

void AppModel::applyQuillAiReply(const QuillAiReply& reply,
                                 const std::optional<QuillAiContext>& askedAbout) {
    quillAiThinking.set(false);
    if (reply.remaining && reply.limit) {
        m_quillAi->ensureToday();
        // The server's figures replace the local count, clamped to 0..limit: limit 20 with 5
        // remaining gives 15 used, 25 remaining gives 0, and -3 remaining gives 20.
        const std::int64_t limit = std::max<std::int64_t>(*reply.limit, 0);
        m_quillAi->setUsedToday(
            std::min(std::max<std::int64_t>(*reply.limit - *reply.remaining, 0), limit));
    }
    const auto dropQuestion = [&] {
        // The list can be empty here, since clearing the chat or changing its context does not
        // wait for a pending reply.
        quillAiMessages.update([](std::vector<QuillAiMessage>& messages) {
            if (!messages.empty())
                messages.pop_back();
        });
    };
    // The order decides: an exceeded quota wins over an error key, and an error key over any text.
    // A blank reply without either counts as a network error.
    if (reply.quotaExceeded) {
        dropQuestion();
        quillAiLimitReached.set(true);
    } else if (reply.errorKey) {
        dropQuestion();
        quillAiErrorKey.set(reply.errorKey);
    } else if (!trimWhitespace(reply.reply).empty()) {
        std::optional<std::string> source;
        if (askedAbout)
            source = askedAbout->topic ? askedAbout->topic : askedAbout->subjectLabel;
        ++m_quillAiMsgSeq;
        quillAiMessages.update([&](std::vector<QuillAiMessage>& messages) {
            messages.push_back(
                {"m_" + std::to_string(m_quillAiMsgSeq), false, reply.reply, source, true});
        });
    } else {
        dropQuestion();
        quillAiErrorKey.set(std::string("quillai_err_network"));
    }
    bumpTick();
}

void AppModel::clearQuillAiChat() {
    quillAiMessages.set({});
    quillAiContext.set(std::nullopt);
    quillAiLimitReached.set(false);
    quillAiErrorKey.set(std::nullopt);
}

} // namespace qb

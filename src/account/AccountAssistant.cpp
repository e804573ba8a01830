#include "account/AccountSyncCore.h"
#include "core/content/Trim.h"
#include "platform/WorkQueue.h"

namespace qb {

using backendJson::Json;

namespace {

constexpr size_t sentMessages = 12;
constexpr std::int64_t defaultDailyLimit = 25;

Json requestBody(const std::vector<QuillAiMessage>& messages,
                 const std::optional<QuillAiContext>& context, UiLang lang) {
    Json chat = Json::array();
    size_t first = messages.size() > sentMessages ? messages.size() - sentMessages : 0;
    for (size_t i = first; i < messages.size(); ++i)
        chat.push_back(
            {{"role", messages[i].isUser ? "user" : "assistant"}, {"content", messages[i].text}});

    Json body{{"messages", chat}, {"lang", lang == UiLang::en ? "en" : "cs"}};
    if (context) {
        Json fields = Json::object();
        auto put = [&](const char* name, const std::optional<std::string>& value) {
            if (value)
                fields[name] = *value;
        };
        put("subject", context->subjectLabel);
        put("topic", context->topic);
        put("question", context->question);
        put("userAnswer", context->userAnswer);
        put("correctAnswer", context->correctAnswer);
        put("slideContext", context->slideContext);
        body["context"] = fields;
    }
    return body;
}

QuillAiReply failure(const char* errorKey) {
    QuillAiReply reply;
    reply.errorKey = errorKey;
    return reply;
}

} // namespace

void AccountSync::askQuillAi(std::vector<QuillAiMessage> messages,
                             std::optional<QuillAiContext> context, UiLang lang,
                             AssistantCallback cb) {
    Json body = requestBody(messages, context, lang);
    // Unforeseen faults answer as an offline backend does, so the question does not hang.
    auto const onFailure = [core = m_core, cb](const std::string&) {
        core->onMain([cb] {
            if (cb)
                cb(QuillAiReply{});
        });
    };
    m_queue->post(onFailure, [core = m_core, body, cb](std::stop_token stop) {
        auto answer = [&](QuillAiReply reply) {
            core->onMain([cb, reply = std::move(reply)] {
                if (cb)
                    cb(reply);
            });
        };
        BackendConfig cfg = core->resolvedConfig();
        std::string token = core->session(cfg).accessToken;
        if (!cfg.isComplete() || token.empty()) {
            answer(failure("quillai_err_auth"));
            return;
        }
        std::string url = cfg.url + "/functions/v1/quill-ai";
        auto outcome = core->request("POST", url, cfg.anonKey, token, {}, body, stop);
        if (std::holds_alternative<SyncError>(outcome)) {
            answer(failure("quillai_err_network"));
            return;
        }
        if (std::get<HttpResult>(outcome).code == 401) {
            if (core->refreshSession(cfg, stop)) {
                answer(failure("quillai_err_auth"));
                return;
            }
            token = core->session(cfg).accessToken;
            if (token.empty()) {
                answer(failure("quillai_err_auth"));
                return;
            }
            outcome = core->request("POST", url, cfg.anonKey, token, {}, body, stop);
            if (std::holds_alternative<SyncError>(outcome)) {
                answer(failure("quillai_err_network"));
                return;
            }
        }

        const auto& result = std::get<HttpResult>(outcome);
        auto parsed = backendJson::parse(result.body);
        if (isSuccess(result.code)) {
            auto text = parsed ? backendJson::text(*parsed, "reply") : std::nullopt;
            if (!text || trimWhitespace(*text).empty()) {
                answer(failure("quillai_err_network"));
                return;
            }
            QuillAiReply reply;
            reply.reply = *text;
            reply.remaining = backendJson::integral(*parsed, "remaining");
            reply.limit = backendJson::integral(*parsed, "limit");
            reply.isLive = true;
            answer(std::move(reply));
        } else if (result.code == 403 || result.code == 429) {
            QuillAiReply reply;
            reply.remaining = 0;
            reply.limit = (parsed ? backendJson::integral(*parsed, "limit") : std::nullopt)
                              .value_or(defaultDailyLimit);
            reply.isLive = true;
            reply.quotaExceeded = true;
            answer(std::move(reply));
        } else if (result.code == 401) {
            answer(failure("quillai_err_auth"));
        } else {
            answer(failure("quillai_err_network"));
        }
    });
}

} // namespace qb

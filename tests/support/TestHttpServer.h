#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qb::test {

struct RecordedRequest {
    std::string method;
    std::string target;                         // path and query, as sent
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;

    bool hasHeader(const std::string& lowerName) const { return headers.count(lowerName) != 0; }
    std::string header(const std::string& lowerName) const {
        auto found = headers.find(lowerName);
        return found == headers.end() ? std::string() : found->second;
    }
};

struct ScriptedResponse {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::chrono::milliseconds delay{0};
};

inline ScriptedResponse reply(int status, std::string body,
                              std::vector<std::pair<std::string, std::string>> headers = {},
                              std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
    return ScriptedResponse{status, std::move(body), std::move(headers), delay};
}

// An HTTP/1.1 server on 127.0.0.1 with a free port, answering from a script. Each route
// (method and target) holds a list of answers given in turn; the last one repeats. A request
// no route matches goes to the fallback handler, else gets 404. Every request is recorded.
class TestHttpServer {
public:
    using Handler = std::function<std::optional<ScriptedResponse>(const RecordedRequest&)>;

    TestHttpServer();
    ~TestHttpServer();

    std::string baseUrl() const; // "http://127.0.0.1:PORT"
    unsigned short port() const { return m_port; }

    // Adds an answer to the route's list.
    void on(const std::string& method, const std::string& target, ScriptedResponse response);
    // Replaces the route's list.
    void set(const std::string& method, const std::string& target,
             std::vector<ScriptedResponse> responses);
    void setFallback(Handler handler);

    std::vector<RecordedRequest> requests() const;
    // Recorded requests whose target starts with `prefix`.
    std::vector<RecordedRequest> requestsTo(const std::string& prefix) const;
    void clearRequests();

private:
    struct Impl;
    void acceptLoop();
    void serve(std::shared_ptr<void> socket);
    ScriptedResponse answer(const RecordedRequest& request);

    std::unique_ptr<Impl> m_impl;
    unsigned short m_port = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stopping = false;
    std::map<std::pair<std::string, std::string>, std::vector<ScriptedResponse>> m_routes;
    Handler m_fallback;
    std::vector<RecordedRequest> m_requests;
    std::vector<std::thread> m_connections;
    std::thread m_acceptor;
};

} // namespace qb::test

#include "support/TestHttpServer.h"

#include <algorithm>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <cctype>

namespace qb::test {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

struct TestHttpServer::Impl {
    asio::io_context context;
    tcp::acceptor acceptor{context};
};

TestHttpServer::TestHttpServer() : m_impl(std::make_unique<Impl>()) {
    tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    m_impl->acceptor.open(endpoint.protocol());
    m_impl->acceptor.set_option(tcp::acceptor::reuse_address(true));
    m_impl->acceptor.bind(endpoint);
    m_impl->acceptor.listen();
    m_port = m_impl->acceptor.local_endpoint().port();
    m_acceptor = std::thread([this] { acceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_stopped.notify_all();
    // Wake the blocking accept with a connection of our own.
    try {
        asio::io_context context;
        tcp::socket wake(context);
        wake.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), m_port));
    } catch (...) {
    }
    m_acceptor.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(m_mutex);
        connections.swap(m_connections);
    }
    for (auto& connection : connections)
        connection.join();
}

std::string TestHttpServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(m_port);
}

void TestHttpServer::on(const std::string& method, const std::string& target,
                        ScriptedResponse response) {
    std::lock_guard lock(m_mutex);
    m_routes[{method, target}].push_back(std::move(response));
}

void TestHttpServer::set(const std::string& method, const std::string& target,
                         std::vector<ScriptedResponse> responses) {
    std::lock_guard lock(m_mutex);
    m_routes[{method, target}] = std::move(responses);
}

void TestHttpServer::setFallback(Handler handler) {
    std::lock_guard lock(m_mutex);
    m_fallback = std::move(handler);
}

std::vector<RecordedRequest> TestHttpServer::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<RecordedRequest> TestHttpServer::requestsTo(const std::string& prefix) const {
    std::vector<RecordedRequest> matching;
    for (auto& request : requests()) {
        if (request.target.rfind(prefix, 0) == 0)
            matching.push_back(request);
    }
    return matching;
}

void TestHttpServer::clearRequests() {
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

void TestHttpServer::acceptLoop() {
    while (true) {
        auto socket = std::make_shared<tcp::socket>(m_impl->context);
        boost::system::error_code error;
        m_impl->acceptor.accept(*socket, error);
        std::lock_guard lock(m_mutex);
        if (m_stopping)
            return;
        if (error)
            continue;
        m_connections.emplace_back([this, socket] { serve(socket); });
    }
}

ScriptedResponse TestHttpServer::answer(const RecordedRequest& request) {
    Handler fallback;
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
        auto route = m_routes.find({request.method, request.target});
        if (route != m_routes.end() && !route->second.empty()) {
            ScriptedResponse response = route->second.front();
            if (route->second.size() > 1)
                route->second.erase(route->second.begin());
            return response;
        }
        fallback = m_fallback;
    }
    if (fallback) {
        if (auto response = fallback(request))
            return *response;
    }
    return reply(404, "{\"message\":\"no route\"}");
}

void TestHttpServer::serve(std::shared_ptr<void> opaque) {
    auto socket = std::static_pointer_cast<tcp::socket>(opaque);
    boost::system::error_code error;
    boost::beast::flat_buffer buffer;
    http::request<http::string_body> incoming;
    http::read(*socket, buffer, incoming, error);
    if (error)
        return;

    RecordedRequest request;
    request.method = std::string(incoming.method_string());
    request.target = std::string(incoming.target());
    for (const auto& field : incoming) {
        std::string name(field.name_string());
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        request.headers[name] = std::string(field.value());
    }
    request.body = incoming.body();

    ScriptedResponse scripted = answer(request);
    if (scripted.delay.count() > 0) {
        std::unique_lock lock(m_mutex);
        if (m_stopped.wait_for(lock, scripted.delay, [this] { return m_stopping; }))
            return;
    }

    http::response<http::string_body> response;
    response.version(11);
    response.result(static_cast<unsigned>(scripted.status));
    response.set(http::field::connection, "close");
    response.set(http::field::content_type, "application/json");
    for (const auto& [name, value] : scripted.headers)
        response.set(name, value);
    response.body() = scripted.body;
    response.prepare_payload();
    http::write(*socket, response, error);
    socket->shutdown(tcp::socket::shutdown_both, error);
}

} // namespace qb::test

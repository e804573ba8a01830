#include "platform/CurlHttpClient.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using qb::CurlHttpClient;
using qb::HttpFailure;
using qb::HttpRequest;
using qb::HttpResponse;
using qb::test::reply;
using qb::test::TestHttpServer;

namespace {

using Headers = std::vector<std::pair<std::string, std::string>>;

HttpRequest request(std::string method, std::string url, Headers headers = {},
                    std::optional<std::string> body = std::nullopt) {
    return HttpRequest{std::move(method), std::move(url), std::move(headers), std::move(body),
                       false};
}

HttpResponse responseOf(const qb::HttpOutcome& outcome) {
    EXPECT_TRUE(std::holds_alternative<HttpResponse>(outcome));
    return std::holds_alternative<HttpResponse>(outcome) ? std::get<HttpResponse>(outcome)
                                                         : HttpResponse{};
}

HttpFailure failureOf(const qb::HttpOutcome& outcome) {
    EXPECT_TRUE(std::holds_alternative<HttpFailure>(outcome));
    return std::holds_alternative<HttpFailure>(outcome) ? std::get<HttpFailure>(outcome)
                                                        : HttpFailure::transport;
}

} // namespace

TEST(CurlHttpClient, EveryStatusIsAResponseWithItsBody) {
    TestHttpServer server;
    server.on("GET", "/ok", reply(200, "{\"a\":1}"));
    server.on("GET", "/broken", reply(500, "oops"));
    server.on("GET", "/empty", reply(204, ""));
    CurlHttpClient client;

    auto ok = responseOf(client.perform(request("GET", server.baseUrl() + "/ok")));
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "{\"a\":1}");
    auto broken = responseOf(client.perform(request("GET", server.baseUrl() + "/broken")));
    EXPECT_EQ(broken.status, 500);
    EXPECT_EQ(broken.body, "oops");
    auto empty = responseOf(client.perform(request("GET", server.baseUrl() + "/empty")));
    EXPECT_EQ(empty.status, 204);
    EXPECT_TRUE(empty.body.empty());
}

TEST(CurlHttpClient, SendsMethodHeadersAndBodyAsGiven) {
    TestHttpServer server;
    CurlHttpClient client;
    client.perform(request("POST", server.baseUrl() + "/rpc?x=1",
                           {{"apikey", "k"}, {"Content-Type", "application/json"}}, "{\"p\":2}"));
    client.perform(request("POST", server.baseUrl() + "/logout", {{"Authorization", "Bearer t"}}));
    client.perform(request("GET", server.baseUrl() + "/get", {{"Accept", "application/json"}}));

    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].target, "/rpc?x=1");
    EXPECT_EQ(seen[0].header("apikey"), "k");
    EXPECT_EQ(seen[0].header("content-type"), "application/json");
    EXPECT_EQ(seen[0].body, "{\"p\":2}");
    EXPECT_FALSE(seen[0].hasHeader("expect"));

    // A POST without a body carries no content type at all (no form encoding sneaks in).
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[1].header("authorization"), "Bearer t");
    EXPECT_FALSE(seen[1].hasHeader("content-type"));
    EXPECT_TRUE(seen[1].body.empty());

    EXPECT_EQ(seen[2].method, "GET");
    EXPECT_EQ(seen[2].header("accept"), "application/json");
    EXPECT_FALSE(seen[2].hasHeader("content-type"));
}

TEST(CurlHttpClient, RefusesWhatItMustNotSend) {
    CurlHttpClient client;
    struct Case {
        HttpRequest request;
        HttpFailure expected;
    };
    std::vector<Case> cases = {
        {request("GET", "not a url"), HttpFailure::invalidUrl},
        {request("GET", "file:///etc/passwd"), HttpFailure::invalidUrl},
        {request("GET", "ftp://127.0.0.1/x"), HttpFailure::invalidUrl},
        {request("GET", "quillbrook://auth-callback"), HttpFailure::invalidUrl},
        {request("GET", "http://127.0.0.1:1/", {{"apikey", "k\r\nX-Injected: 1"}}),
         HttpFailure::invalidRequest},
        {request("GET", "http://127.0.0.1:1/", {{"Bad\nName", "v"}}), HttpFailure::invalidRequest},
        {request("GET", "http://127.0.0.1:1/", {{"Authorization", std::string("Bearer a\0b", 10)}}),
         HttpFailure::invalidRequest},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failureOf(client.perform(c.request)), c.expected) << c.request.url;
}

TEST(CurlHttpClient, NoServerIsATransportFailure) {
    // Bind and close a port so that nothing listens there.
    unsigned short port;
    {
        TestHttpServer server;
        port = server.port();
    }
    CurlHttpClient client;
    EXPECT_EQ(
        failureOf(client.perform(request("GET", "http://127.0.0.1:" + std::to_string(port) + "/"))),
        HttpFailure::transport);
}

TEST(CurlHttpClient, AnAnswerLaterThanTheWaitIsATimeOutAndTheLateTransferIsHarmless) {
    TestHttpServer server;
    server.on("GET", "/slow", reply(200, "late", {}, 600ms));
    server.on("GET", "/fast", reply(200, "fast"));
    auto client = std::make_unique<CurlHttpClient>(qb::HttpTimeouts{5000ms, 150ms});

    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(failureOf(client->perform(request("GET", server.baseUrl() + "/slow"))),
              HttpFailure::timedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 550ms);

    // The client and the request are gone while the transfer still runs; its completion must
    // touch nothing of theirs (the sanitizer build watches this).
    client.reset();
    std::this_thread::sleep_for(700ms);
    CurlHttpClient again;
    EXPECT_EQ(responseOf(again.perform(request("GET", server.baseUrl() + "/fast"))).body, "fast");
}

TEST(CurlHttpClient, AStopRequestEndsTheWaitEarly) {
    TestHttpServer server;
    server.on("GET", "/slow", reply(200, "late", {}, 2000ms));
    CurlHttpClient client;
    std::stop_source stop;
    std::thread stopper([&] {
        std::this_thread::sleep_for(100ms);
        stop.request_stop();
    });
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(
        failureOf(client.perform(request("GET", server.baseUrl() + "/slow"), stop.get_token())),
        HttpFailure::timedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1500ms);
    stopper.join();

    // Once stopped, nothing new is sent.
    EXPECT_EQ(
        failureOf(client.perform(request("GET", server.baseUrl() + "/other"), stop.get_token())),
        HttpFailure::timedOut);
    EXPECT_TRUE(server.requestsTo("/other").empty());
}

TEST(CurlHttpClient, RedirectsAreFollowedOnlyWhenAsked) {
    TestHttpServer server;
    server.on("GET", "/moved", reply(302, "", {{"Location", "/target"}}));
    server.on("GET", "/target", reply(200, "here"));
    CurlHttpClient client;

    auto plain = responseOf(client.perform(request("GET", server.baseUrl() + "/moved")));
    EXPECT_EQ(plain.status, 302);

    auto follow = request("GET", server.baseUrl() + "/moved");
    follow.followRedirects = true;
    auto followed = responseOf(client.perform(follow));
    EXPECT_EQ(followed.status, 200);
    EXPECT_EQ(followed.body, "here");
}

TEST(CurlHttpClient, AnOversizedAnswerIsRefused) {
    TestHttpServer server;
    server.on("GET", "/huge", reply(200, std::string(CurlHttpClient::maxBodyBytes + 1, 'x')));
    CurlHttpClient client;
    EXPECT_EQ(failureOf(client.perform(request("GET", server.baseUrl() + "/huge"))),
              HttpFailure::transport);
}

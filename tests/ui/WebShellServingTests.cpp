// A running web shell and a client of its own: what the shell answers, and to whom.

#include "platform/AsioMainQueue.h"
#include "ui/Text.h"
#include "ui/Window.h"
#include "ui/web/WebShell.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <gtest/gtest.h>
#include <thread>

using namespace qb;
using namespace qb::ui;

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

struct Answer {
    unsigned status = 0;
    std::string setCookie;
    std::string body;
};

// A window with a page of `text`, served by a shell whose loop runs on a thread of its own.
class ServedWindow : public ::testing::Test {
protected:
    std::string text = "Ahoj";
    AsioMainQueue queue;
    Window window{queue, [this] { return Node(Text(text)); }};
    WebShell shell{
        queue, window, {0, QB_TEST_SOURCE_DIR "/resources", QB_TEST_SOURCE_DIR "/node_modules"}};
    std::thread loop;

    void SetUp() override {
        ASSERT_EQ(shell.start(), std::nullopt);
        loop = std::thread([this] { queue.run(); });
    }
    void TearDown() override {
        queue.stop();
        if (loop.joinable())
            loop.join();
    }

    std::string host() const { return shell.address() + ":" + std::to_string(shell.port()); }

    tcp::socket connect() {
        tcp::socket socket(m_client);
        socket.connect({net::ip::make_address_v4(shell.address()), shell.port()});
        return socket;
    }

    Answer get(const std::string& target, const std::string& cookie = {},
               std::string hostHeader = {}) {
        auto socket = connect();
        http::request<http::empty_body> request(http::verb::get, target, 11);
        request.set(http::field::host, hostHeader.empty() ? host() : hostHeader);
        if (!cookie.empty())
            request.set(http::field::cookie, cookie);
        http::write(socket, request);
        beast::flat_buffer buffer;
        http::response<http::string_body> response;
        http::read(socket, buffer, response);
        return {response.result_int(), std::string(response[http::field::set_cookie]),
                response.body()};
    }

    // The name=value part of the cookie an opening address hands out.
    std::string openWindow() {
        auto const url = shell.openingUrl();
        EXPECT_TRUE(url);
        auto const answer = get(url->substr(url->find("/?key=")));
        EXPECT_EQ(answer.status, 303u);
        return answer.setCookie.substr(0, answer.setCookie.find(';'));
    }

    net::io_context m_client;
};

} // namespace

TEST_F(ServedWindow, AnOpeningAddressOpensTheWindowOnceAndNeverShowsTheCookiesSecret) {
    auto const url = shell.openingUrl();
    ASSERT_TRUE(url);
    std::string const target = url->substr(url->find("/?key="));
    std::string const key = target.substr(6);

    auto const first = get(target);
    EXPECT_EQ(first.status, 303u);
    std::string const cookie = first.setCookie.substr(0, first.setCookie.find(';'));
    EXPECT_EQ(cookie.find(key), std::string::npos) << "the secret is not the address's key";
    EXPECT_EQ(get("/", cookie).status, 200u);

    // Seen in the process list or the terminal, a used address opens nothing.
    auto const again = get(target);
    EXPECT_EQ(again.status, 403u);
    EXPECT_EQ(again.setCookie, "");

    // A fresh address, as a second start asks for, opens once more.
    auto const fresh = shell.openingUrls()();
    ASSERT_TRUE(fresh);
    EXPECT_NE(*fresh, *url);
    EXPECT_EQ(get(fresh->substr(fresh->find("/?key="))).status, 303u);
}

TEST_F(ServedWindow, TheWindowLivesOnAnAddressOfItsOwnThatTheHostMustName) {
    // Cookies are kept per host: on 127.0.0.1 the window's would reach every local server.
    EXPECT_NE(shell.address(), "127.0.0.1");
    EXPECT_EQ(shell.address().rfind("127.", 0), 0u);
    EXPECT_EQ(shell.openingUrl()->rfind("http://" + host() + "/?key=", 0), 0u);

    std::string const cookie = openWindow();
    std::string const port = std::to_string(shell.port());
    EXPECT_EQ(get("/", cookie).status, 200u);
    for (std::string const& other : {"127.0.0.1:" + port, "localhost:" + port, "[::1]:" + port})
        EXPECT_EQ(get("/", cookie, other).status, 403u) << other;
}

TEST_F(ServedWindow, APageThatDoesNotReadHoldsABoundedBacklog) {
    text = std::string(32 * 1024, 'x'); // every full snapshot is this big
    std::string const cookie = openWindow();

    tcp::socket socket(m_client);
    // A small receive window, so what the connection holds is the server's doing.
    socket.open(tcp::v4());
    socket.set_option(net::socket_base::receive_buffer_size(16 * 1024));
    socket.connect({net::ip::make_address_v4(shell.address()), shell.port()});
    websocket::stream<tcp::socket> page(std::move(socket));
    page.set_option(websocket::stream_base::decorator([&](websocket::request_type& request) {
        request.set(http::field::origin, "http://" + host());
        request.set(http::field::cookie, cookie);
    }));
    page.read_message_max(64u << 20);
    page.handshake(host(), "/ws");

    // Asks for the whole page again and again without reading, then sends an event whose
    // acknowledgement marks where the backlog ends.
    constexpr int asked = 3000;
    for (int i = 0; i < asked; ++i)
        page.write(net::buffer(std::string(R"({"t":"resync"})")));
    page.write(net::buffer(std::string(R"({"t":"tap","id":"q1v","s":987654})")));

    int before = 0;
    beast::flat_buffer buffer;
    while (true) {
        buffer.clear();
        page.read(buffer);
        if (beast::buffers_to_string(buffer.data()).find(R"("ack":987654)") != std::string::npos)
            break;
        ++before;
    }
    // What was on its way and what fits the bound, not one snapshot per request.
    EXPECT_LT(before, asked / 3);
}

// A running web shell and a client of its own: what the shell answers, and to whom.

#include "platform/AsioMainQueue.h"
#include "platform/Permissions.h"
#include "platform/TemporaryFolder.h"
#include "ui/PageLanguage.h"
#include "ui/Text.h"
#include "ui/Window.h"
#include "ui/web/WebShell.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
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
    TemporaryFolder runtime;
    AsioMainQueue queue;
    Window window{queue, [this] { return Node(Text(text)); }};
    WebShell shell{queue,
                   window,
                   {0, QB_TEST_SOURCE_DIR "/resources", QB_TEST_SOURCE_DIR "/node_modules",
                    runtime.path() / "quillbrook"}};
    // The socket key the last opening redirect handed to the page.
    std::string socketKey;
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
               std::string hostHeader = {}, http::verb method = http::verb::get) {
        auto socket = connect();
        http::request<http::empty_body> request(method, target, 11);
        request.set(http::field::host, hostHeader.empty() ? host() : hostHeader);
        if (!cookie.empty())
            request.set(http::field::cookie, cookie);
        http::write(socket, request);
        beast::flat_buffer buffer;
        http::response_parser<http::string_body> parser;
        // The answer to a HEAD request names a length but has no body.
        parser.skip(method == http::verb::head);
        http::read(socket, buffer, parser);
        auto const& response = parser.get();
        return {response.result_int(), std::string(response[http::field::set_cookie]),
                response.body()};
    }

    // The name=value part of the cookie an opening address hands out; the socket key its page
    // carries goes to `socketKey`.
    std::string openWindow() {
        auto const url = shell.openingUrl();
        EXPECT_TRUE(url);
        auto const answer = get(url->substr(url->find("/?key=")));
        EXPECT_EQ(answer.status, 200u);
        socketKey = socketKeyIn(answer.body);
        EXPECT_FALSE(socketKey.empty()) << answer.body;
        return answer.setCookie.substr(0, answer.setCookie.find(';'));
    }

    // The socket key a page carries, or nothing.
    static std::string socketKeyIn(const std::string& page) {
        std::smatch handed;
        std::regex_search(
            page, handed,
            std::regex("<meta name=\"quillbrook-socket\" content=\"([0-9a-f]{64})\">"));
        return handed.empty() ? std::string() : handed[1].str();
    }

    // The status of a WebSocket handshake with the page's own Host, `origin`, `cookie` and
    // `protocols` (each empty: not sent), and the subprotocol the answer names.
    std::pair<unsigned, std::string> handshake(const std::string& origin, const std::string& cookie,
                                               const std::string& protocols) {
        auto socket = connect();
        http::request<http::empty_body> request(http::verb::get, "/ws", 11);
        request.set(http::field::host, host());
        request.set(http::field::connection, "Upgrade");
        request.set(http::field::upgrade, "websocket");
        request.set(http::field::sec_websocket_version, "13");
        request.set(http::field::sec_websocket_key, "dGhlIHNhbXBsZSBub25jZQ==");
        if (!origin.empty())
            request.set(http::field::origin, origin);
        if (!cookie.empty())
            request.set(http::field::cookie, cookie);
        if (!protocols.empty())
            request.set(http::field::sec_websocket_protocol, protocols);
        http::write(socket, request);
        beast::flat_buffer buffer;
        http::response<http::string_body> response;
        http::read(socket, buffer, response);
        return {response.result_int(), std::string(response[http::field::sec_websocket_protocol])};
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
    EXPECT_EQ(first.status, 200u);
    std::string const cookie = first.setCookie.substr(0, first.setCookie.find(';'));
    EXPECT_EQ(cookie.find(key), std::string::npos) << "the secret is not the address's key";
    // The answer is the window's page itself with the screen as it stands, the one answer that
    // carries the socket key and a screen: the page at "/", which anyone with the cookie may
    // fetch, never does.
    EXPECT_NE(first.body.find("<div id=\"qb-root\" aria-live=\"off\" inert data-served>"),
              std::string::npos)
        << first.body;
    EXPECT_NE(first.body.find(">Ahoj</"), std::string::npos) << first.body;
    std::string const handed = socketKeyIn(first.body);
    EXPECT_FALSE(handed.empty()) << first.body;
    EXPECT_EQ(handed.find(key), std::string::npos);
    EXPECT_EQ(cookie.find(handed), std::string::npos);
    auto const page = get("/", cookie);
    EXPECT_EQ(page.status, 200u);
    EXPECT_NE(page.body.find("<div id=\"qb-root\""), std::string::npos) << page.body;
    EXPECT_EQ(page.body.find("quillbrook-socket"), std::string::npos) << page.body;
    EXPECT_EQ(page.body.find("Ahoj"), std::string::npos) << page.body;
    EXPECT_EQ(page.body.find(handed), std::string::npos);

    // Seen in the terminal or the history, a used address opens nothing; the page it answers
    // says, in the learner's language, how to open the window again.
    auto const again = get(target);
    EXPECT_EQ(again.status, 403u);
    EXPECT_EQ(again.setCookie, "");
    EXPECT_NE(again.body.find("Otevři Quillbrook znovu"), std::string::npos) << again.body;
    EXPECT_NE(again.body.find("quillbrook"), std::string::npos);

    // A fresh address, as a second start asks for, opens once more.
    auto const fresh = shell.openingUrls()();
    ASSERT_TRUE(fresh);
    EXPECT_NE(*fresh, *url);
    EXPECT_NE(get(fresh->substr(fresh->find("/?key="))).setCookie, "");
}

TEST_F(ServedWindow, AHeadRequestOfAnOpeningAddressLeavesItsKeyToTheBrowser) {
    auto const url = shell.openingUrl();
    ASSERT_TRUE(url);
    std::string const target = url->substr(url->find("/?key="));

    // A link checker or a preview that looks first gets no cookie and spends nothing.
    for (int look = 0; look < 2; ++look) {
        auto const head = get(target, {}, {}, http::verb::head);
        EXPECT_EQ(head.status, 200u);
        EXPECT_EQ(head.setCookie, "");
        EXPECT_EQ(head.body, "");
    }
    auto const opened = get(target);
    EXPECT_EQ(opened.status, 200u);
    EXPECT_NE(opened.setCookie, "");
    // Once used, a look says so as the GET does.
    EXPECT_EQ(get(target, {}, {}, http::verb::head).status, 403u);
    EXPECT_EQ(get("/?key=" + std::string(64, '0'), {}, {}, http::verb::head).status, 403u);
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
        request.set(http::field::sec_websocket_protocol, "quillbrook." + socketKey);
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

TEST_F(ServedWindow, TheSocketNeedsTheKeyOfTheOpeningRedirectBesidesTheCookieAndOrigin) {
    std::string const cookie = openWindow();
    std::string const origin = "http://" + host();
    std::string const offered = "quillbrook." + socketKey;
    struct Case {
        const char* label;
        std::string origin;
        std::string cookie;
        std::string protocols;
        unsigned status;
    };
    for (const Case& c : std::vector<Case>{
             {"cookie, origin and key", origin, cookie, offered, 101},
             {"the key among other offers", origin, cookie, "chat, " + offered, 101},
             // What a page on another port of this address can do: it gets the cookie on its
             // requests, but cannot read the page's storage.
             {"cookie and origin without the key", origin, cookie, "", 403},
             {"another key", origin, cookie, "quillbrook." + std::string(64, '0'), 403},
             {"the cookie's secret as the key", origin, cookie,
              "quillbrook." + cookie.substr(cookie.find('=') + 1), 403},
             {"the key without its prefix", origin, cookie, socketKey, 403},
             {"the key without the cookie", origin, "", offered, 403},
             {"the key from a foreign origin", "http://evil.example", cookie, offered, 403},
         }) {
        auto const [status, protocol] = handshake(c.origin, c.cookie, c.protocols);
        EXPECT_EQ(status, c.status) << c.label;
        // A browser drops a socket whose answer does not name the offered subprotocol.
        if (status == 101) {
            EXPECT_EQ(protocol, offered) << c.label;
        }
    }
}

TEST_F(ServedWindow, ATabWithoutTheSocketKeyIsToldHowToOpenTheWindowInTheLearnersLanguage) {
    // Anyone may read it: it holds nothing but the way back.
    auto const czech = get("/reopen");
    EXPECT_EQ(czech.status, 200u);
    EXPECT_NE(czech.body.find("<html lang=\"cs\">"), std::string::npos);
    setPageLanguage("en");
    auto const english = get("/reopen");
    setPageLanguage("");
    EXPECT_NE(english.body.find("Open Quillbrook again"), std::string::npos) << english.body;
    EXPECT_NE(english.body.find("Start Quillbrook again"), std::string::npos);
    EXPECT_EQ(get("/reopen", {}, "localhost:" + std::to_string(shell.port())).status, 403u);
}

TEST_F(ServedWindow, AnOpeningPageIsTheOwnersAloneAndGoesOnceItsKeyIsUsed) {
    auto const made = shell.openingPages()();
    ASSERT_TRUE(made);
    std::filesystem::path const page = *made;
    EXPECT_EQ(page.parent_path(), runtime.path() / "quillbrook");
    EXPECT_EQ(permissionsOf(page.parent_path()), 0700u);
    EXPECT_EQ(permissionsOf(page), 0600u);
    // The file's name is on the browser's command line: it tells nothing of the key.
    std::ifstream in(page);
    std::string const html((std::istreambuf_iterator<char>(in)), {});
    std::smatch forward;
    ASSERT_TRUE(std::regex_search(
        html, forward, std::regex("http-equiv=\"refresh\" content=\"0; url=(http://[^\"]+)\"")))
        << html;
    std::string const url = forward[1];
    std::string const key = url.substr(url.find("?key=") + 5);
    EXPECT_EQ(url.rfind("http://" + host() + "/?key=", 0), 0u);
    EXPECT_EQ(page.filename().string().find(key.substr(0, 8)), std::string::npos);

    // Following it opens the window, and the page is gone.
    EXPECT_NE(get(url.substr(url.find("/?key="))).setCookie, "");
    EXPECT_FALSE(std::filesystem::exists(page));
}

#include "platform/TemporaryFolder.h"
#include "ui/web/ClientMessage.h"
#include "ui/web/LoopbackAddress.h"
#include "ui/web/OpeningKeys.h"
#include "ui/web/SessionSecret.h"
#include "ui/web/ShellSecurity.h"
#include "ui/web/StaticAssets.h"
#include "ui/web/UpdateEncoder.h"

#include <boost/asio/ip/address_v4.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <set>

using namespace qb::ui;
using qb::TemporaryFolder;

TEST(ShellSecurity, OnlyTheAddressAndPortServedOnAreAnAllowedHost) {
    struct Case {
        const char* address;
        const char* host;
        bool allowed;
    };
    for (auto const& c : std::initializer_list<Case>{
             {"127.45.6.7", "127.45.6.7:8080", true},
             // Other names of the loopback interface name other servers.
             {"127.45.6.7", "127.0.0.1:8080", false},
             {"127.45.6.7", "localhost:8080", false},
             {"127.45.6.7", "[::1]:8080", false},
             {"127.45.6.7", "127.45.6.70:8080", false},
             {"127.45.6.7", "127.45.6.7:8081", false},
             {"127.45.6.7", "127.45.6.7:80800", false},
             {"127.45.6.7", "127.45.6.7", false},
             {"127.45.6.7", "evil.example:8080", false},
             {"127.45.6.7", "", false},
             // Served on the usual address where the own one could not be bound.
             {"127.0.0.1", "127.0.0.1:8080", true},
             {"127.0.0.1", "localhost:8080", false},
             {"", ":8080", false},
         })
        EXPECT_EQ(isAllowedHost(c.host, c.address, 8080), c.allowed) << c.address << " " << c.host;
}

TEST(LoopbackAddress, IsAFreshAddressInTheLoopbackBlockOtherThanTheUsualOne) {
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        auto const address = randomLoopbackAddress();
        ASSERT_TRUE(address);
        boost::system::error_code ec;
        auto const parsed = boost::asio::ip::make_address_v4(*address, ec);
        ASSERT_FALSE(ec) << *address;
        EXPECT_TRUE(parsed.is_loopback()) << *address;
        EXPECT_NE(*address, "127.0.0.1");
        seen.insert(*address);
    }
    EXPECT_GT(seen.size(), 1u);
}

TEST(OpeningKeys, EachKeyOpensOnceAndOnlyWhileOpen) {
    OpeningKeys keys;
    auto const first = keys.issue();
    auto const second = keys.issue();
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_TRUE(keys.redeem(*second));
    EXPECT_FALSE(keys.redeem(*second));
    EXPECT_FALSE(keys.redeem(first->substr(1)));
    EXPECT_FALSE(keys.redeem(""));
    EXPECT_TRUE(keys.redeem(*first));

    // Unused keys do not pile up: past the bound the oldest stops opening.
    auto const oldest = keys.issue();
    for (size_t i = 0; i < OpeningKeys::maxPending; ++i)
        keys.issue();
    EXPECT_FALSE(keys.redeem(*oldest));

    auto const late = keys.issue();
    keys.close();
    EXPECT_FALSE(keys.redeem(*late));
    EXPECT_FALSE(keys.issue());
}

TEST(OpeningKeys, AnUnusedKeyStopsOpeningAfterAMinuteAndItsPageGoes) {
    TemporaryFolder folder;
    auto now = std::chrono::steady_clock::time_point{};
    OpeningKeys keys([&] { return now; });
    auto const late = keys.issue();
    auto const prompt = keys.issue();
    ASSERT_TRUE(late && prompt);
    auto const page = folder.path() / "open-x.html";
    std::ofstream(page) << "page";
    keys.attachPage(*late, page);

    now += OpeningKeys::lifetime;
    EXPECT_TRUE(keys.redeem(*prompt)) << "a key within its minute opens";
    EXPECT_TRUE(std::filesystem::exists(page));
    now += std::chrono::seconds(1);
    keys.sweep();
    EXPECT_FALSE(std::filesystem::exists(page)) << "an expired key's page is removed";
    EXPECT_FALSE(keys.redeem(*late));

    // A page for a key that is already gone is not kept either.
    auto const orphan = folder.path() / "open-y.html";
    std::ofstream(orphan) << "page";
    keys.attachPage(*late, orphan);
    EXPECT_FALSE(std::filesystem::exists(orphan));
}

TEST(ShellSecurity, AWebSocketOriginMustBeThePagesOwn) {
    EXPECT_TRUE(isAllowedOrigin("http://127.0.0.1:8080", "127.0.0.1:8080"));
    EXPECT_TRUE(isAllowedOrigin("http://localhost:8080", "localhost:8080"));
    EXPECT_FALSE(isAllowedOrigin("http://localhost:8080", "127.0.0.1:8080"));
    EXPECT_FALSE(isAllowedOrigin("https://127.0.0.1:8080", "127.0.0.1:8080"));
    EXPECT_FALSE(isAllowedOrigin("http://evil.example", "127.0.0.1:8080"));
    EXPECT_FALSE(isAllowedOrigin("null", "127.0.0.1:8080"));
    EXPECT_FALSE(isAllowedOrigin("", "127.0.0.1:8080"));
}

TEST(ShellSecurity, CookiesAndTheOpeningKeyAreReadExactly) {
    EXPECT_EQ(cookieValue("a=1; quillbrook_8080=abc; b=2", "quillbrook_8080"), "abc");
    EXPECT_EQ(cookieValue("quillbrook_80800=abc", "quillbrook_8080"), std::nullopt);
    EXPECT_EQ(cookieValue("", "quillbrook_8080"), std::nullopt);
    std::string const cookie = sessionCookie(8080, "s3cret");
    EXPECT_EQ(cookie.rfind("quillbrook_8080=s3cret;", 0), 0u);
    EXPECT_NE(cookie.find("HttpOnly"), std::string::npos);
    EXPECT_NE(cookie.find("SameSite=Strict"), std::string::npos);
    EXPECT_EQ(openingKey("/?key=abc"), "abc");
    EXPECT_EQ(openingKey("/?key=abc&x=1"), std::nullopt);
    EXPECT_EQ(openingKey("/other?key=abc"), std::nullopt);
    EXPECT_EQ(openingKey("/"), std::nullopt);
}

TEST(ShellSecurity, TheSocketKeyIsReadFromTheOfferedSubprotocolsExactly) {
    std::string const key(64, 'a');
    EXPECT_EQ(socketProtocol(key), "quillbrook." + key);
    struct Case {
        std::string header;
        bool offered;
    };
    for (auto const& c : std::vector<Case>{
             {"quillbrook." + key, true},
             {"chat, quillbrook." + key + " , other", true},
             {"", false},
             {key, false},
             {"quillbrook.", false},
             {"quillbrook." + key.substr(1), false},
             {"quillbrook." + key + "a", false},
             {"QUILLBROOK." + key, false},
             {"xquillbrook." + key, false},
         })
        EXPECT_EQ(offersSocketKey(c.header, key), c.offered) << c.header;
    EXPECT_FALSE(offersSocketKey("quillbrook.", "")) << "an empty key opens nothing";
}

TEST(SessionSecret, IsFresh256BitsAndComparedWhole) {
    auto const a = makeSessionSecret();
    auto const b = makeSessionSecret();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size(), 64u);
    EXPECT_NE(*a, *b);
    EXPECT_TRUE(secretsEqual(*a, *a));
    EXPECT_FALSE(secretsEqual(*a, *b));
    EXPECT_FALSE(secretsEqual(*a, a->substr(0, 63)));
    EXPECT_FALSE(secretsEqual("", ""));
}

TEST(ClientMessages, ReadEveryEventAndRejectAnythingElse) {
    auto tap = parseClientMessage(R"({"t":"tap","id":"q1v","x":12.5,"y":3,"s":7})");
    ASSERT_TRUE(tap);
    EXPECT_EQ(tap->event.type, PageEvent::Type::tap);
    EXPECT_EQ(tap->event.target, 1u * 32 + 31);
    EXPECT_EQ(tap->event.location, (Point{12.5, 3}));
    EXPECT_EQ(tap->event.sequence, 7u);

    auto input = parseClientMessage(R"({"t":"input","id":"q2","v":"Příliš <b>"})");
    ASSERT_TRUE(input);
    EXPECT_EQ(input->event.text, "Příliš <b>");
    auto slide = parseClientMessage(R"({"t":"input","id":"q2","v":0.25})");
    ASSERT_TRUE(slide);
    EXPECT_DOUBLE_EQ(slide->event.number, 0.25);
    auto key = parseClientMessage(R"({"t":"key","k":"s","m":2})");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->event.modifiers, KeyModifiers::control);
    auto resync = parseClientMessage(R"({"t":"resync"})");
    ASSERT_TRUE(resync);
    EXPECT_EQ(resync->kind, ClientMessage::Kind::resync);

    for (auto bad : {"", "not json", "[]", "{}", R"({"t":"tap"})", R"({"t":"tap","id":"x1"})",
                     R"({"t":"explode","id":"q1"})", R"({"t":"tap","id":5})",
                     R"({"t":"key","k":"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"})"})
        EXPECT_FALSE(parseClientMessage(bad)) << bad;
}

TEST(ClientMessages, OutOfRangeValuesBecomeHarmless) {
    auto select = parseClientMessage(R"({"t":"select","id":"q3","i":-4})");
    ASSERT_TRUE(select);
    EXPECT_EQ(select->event.index, -1);
    auto resize = parseClientMessage(R"({"t":"resize","id":"q3","w":1e300,"h":-5})");
    ASSERT_TRUE(resize);
    EXPECT_DOUBLE_EQ(resize->event.location.x, 100000);
    EXPECT_DOUBLE_EQ(resize->event.location.y, 0);
    auto scroll = parseClientMessage(R"({"t":"scroll","id":"q3","y":-40,"w":430,"h":1e300})");
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->event.type, PageEvent::Type::scroll);
    EXPECT_DOUBLE_EQ(scroll->event.number, 0);
    EXPECT_DOUBLE_EQ(scroll->event.location.y, 100000);
    auto far = parseClientMessage(R"({"t":"scroll","id":"q3","y":1e300,"h":700})");
    ASSERT_TRUE(far);
    EXPECT_DOUBLE_EQ(far->event.number, 10'000'000);
    EXPECT_DOUBLE_EQ(far->event.location.y, 700);
}

TEST(StaticAssets, ServeOnlyTheirOwnNamesFromTheInstalledPackages) {
    StaticAssets assets(QB_TEST_SOURCE_DIR "/resources", QB_TEST_SOURCE_DIR "/node_modules");
    for (auto path : {"/app.js", "/connection.js", "/media.js", "/app.css", "/vendor/morphdom.js",
                      "/assets/ph-lock.svg", "/fonts/PlayfairDisplay_700Bold.ttf",
                      "/fonts/PlayfairDisplay_900Black_Italic.ttf"}) {
        auto asset = assets.find(path);
        ASSERT_TRUE(asset) << path;
        EXPECT_FALSE(asset->body.empty()) << path;
    }
    EXPECT_STREQ(assets.find("/assets/ph-lock.svg")->contentType, "image/svg+xml");
    for (auto path :
         {"/", "/../CMakeLists.txt", "/assets/../../etc/passwd.svg", "/assets/ph-LOCK.svg",
          "/assets/ph-lock/../x.svg", "/fonts/../../x.ttf", "/fonts/Other_700Bold.ttf", "/app.js/",
          "/assets/ph-no-such-icon.svg", "/resources/web/app.js"})
        EXPECT_FALSE(assets.find(path)) << path;
}

// The page's entry script imports the others as modules: a script or style sheet added to
// resources/web that the shell does not serve breaks the page.
TEST(StaticAssets, ServeEveryScriptAndStyleSheetOfThePageWithItsType) {
    StaticAssets assets(QB_TEST_SOURCE_DIR "/resources", QB_TEST_SOURCE_DIR "/node_modules");
    bool sawEntry = false;
    for (auto const& entry :
         std::filesystem::directory_iterator(QB_TEST_SOURCE_DIR "/resources/web")) {
        auto const extension = entry.path().extension().string();
        if (extension != ".js" && extension != ".css")
            continue;
        std::string const path = "/" + entry.path().filename().string();
        auto asset = assets.find(path);
        ASSERT_TRUE(asset) << path;
        EXPECT_STREQ(asset->contentType, extension == ".js" ? "text/javascript; charset=utf-8"
                                                            : "text/css; charset=utf-8")
            << path;
        sawEntry = sawEntry || path == "/app.js";
    }
    EXPECT_TRUE(sawEntry);
    for (auto path : {"/nosuch.js", "/web/app.js", "/app.JS", "/.js", "/app.js?x", "//app.js"})
        EXPECT_FALSE(assets.find(path)) << path;
}

TEST(UpdateEncoder, WritesOneJsonObjectWithEscapedMarkup) {
    WindowUpdate u;
    u.acknowledged = 9;
    u.historyDepth = 2;
    u.ops.push_back(
        {PatchOp::Kind::replace, 1, "<span id=\"q1\">\"quoted\"</span>", 0, std::nullopt});
    u.ops.push_back({PatchOp::Kind::attributes, 2, "<div id=\"q2\" class=\"v\">", 0, std::nullopt});
    u.ops.push_back({PatchOp::Kind::content, 5, "a &lt; b", 0, std::nullopt});
    u.ops.push_back({PatchOp::Kind::removeChild, 10, "", 11, std::nullopt});
    u.ops.push_back({PatchOp::Kind::insertChild, 10, "<p id=\"q12\"></p>", 0, 13});
    u.ops.push_back({PatchOp::Kind::moveChild, 10, "", 13, std::nullopt});
    u.returning = {3, 4};
    u.opens.push_back("https://example.com/");
    std::string const json = encodeUpdate(u, {{"/dl/abc", "notes.txt"}});
    EXPECT_EQ(json,
              R"({"t":"u","ack":9,"depth":2,"ops":[[0,"q1","<span id=\"q1\">\"quoted\"</span>"],)"
              R"([1,"q2","<div id=\"q2\" class=\"v\">"],[2,"q5","a &lt; b"],[3,"qa","qb"],)"
              R"([4,"qa","<p id=\"q12\"></p>","qd"],[5,"qa","qd"]],"back":["q3","q4"],)"
              R"("open":["https://example.com/"],"dl":[["/dl/abc","notes.txt"]]})");
}

// An op's ids and kind are written into a buffer before they are appended: ids of every
// length, the longest included, and a sibling after a child id or after markup.
TEST(UpdateEncoder, OpsKeepIdsOfEveryLength) {
    std::uint64_t const longest = ~std::uint64_t{0};
    std::string const q = "\"" + elementId(longest) + "\"";
    ASSERT_EQ(q, "\"qfvvvvvvvvvvvv\"");
    WindowUpdate u;
    u.ops.push_back({PatchOp::Kind::moveChild, longest, "", longest, longest});
    u.ops.push_back({PatchOp::Kind::insertChild, 0, "<i></i>", 0, longest});
    u.ops.push_back({PatchOp::Kind::removeChild, 31, "", 32, std::nullopt});
    EXPECT_EQ(encodeUpdate(u), R"({"t":"u","ack":0,"depth":0,"ops":[[5,)" + q + "," + q + "," + q +
                                   R"(],[4,"q0","<i></i>",)" + q + R"(],[3,"qv","q10"]]})");
}

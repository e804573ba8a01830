#include "AccountTestSupport.h"
#include "account/Updater.h"
#include "platform/CurlHttpClient.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>
#include <new>

using qb::UpdateState;
using qb::test::reply;

namespace {

const std::string tip = "1111111111222222222233333333334444444444";
const std::string source = "abcdef0123456789abcdef0123456789abcdef01";

// The release host of the repository "maker/app", branch "builds", served by the test server.
class UpdaterTest : public ::testing::Test {
protected:
    qb::test::TestHttpServer server;
    qb::ManualMainQueue mainQueue;
    std::shared_ptr<qb::test::RecordingOpener> opener =
        std::make_shared<qb::test::RecordingOpener>();
    std::vector<UpdateState> states;

    std::string feedPath = "/web/maker/app/commits/builds.atom";
    std::string apiPath = "/api/repos/maker/app/commits/builds";
    std::string raw(const std::string& commit, const std::string& file) {
        return "/raw/maker/app/" + commit + "/" + file;
    }

    std::unique_ptr<qb::Updater> updater(const std::string& commit) {
        qb::UpdaterSettings settings{"maker/app", "builds", commit, "1.6", {}};
        settings.host = {server.baseUrl() + "/web/", server.baseUrl() + "/api/",
                         server.baseUrl() + "/raw/"};
        return std::make_unique<qb::Updater>(settings, std::make_shared<qb::CurlHttpClient>(),
                                             opener, mainQueue);
    }

    // Runs a check or install and collects states until one of the final ones arrives.
    std::vector<UpdateState> run(const std::function<void(qb::Updater::Callback)>& start) {
        states.clear();
        start([this](UpdateState state) { states.push_back(state); });
        EXPECT_TRUE(qb::test::drainUntil(mainQueue, [&] {
            return !states.empty() && states.back().status != "checking" &&
                   states.back().status != "downloading";
        }));
        return states;
    }

    size_t requestCount(const std::string& target) const {
        size_t count = 0;
        for (const auto& request : server.requests())
            count += request.target == target ? 1 : 0;
        return count;
    }

    void serveFeedWithTip() {
        server.on("GET", feedPath,
                  reply(200, "<feed><entry><id>tag:github.com,2008:Grit::Commit/" + tip +
                                 "</id><title>Build from " + source.substr(0, 12) +
                                 "</title></entry></feed>"));
    }
};

UpdateState made(std::string status, std::string key, bool canInstall = false,
                 std::optional<std::string> remote = std::nullopt) {
    return {std::move(status), std::move(remote), std::move(key), std::nullopt, canInstall};
}

} // namespace

TEST_F(UpdaterTest, ADevelopmentBuildIsReportedWithoutAskingTheHost) {
    auto checker = updater("dev");
    auto seen = run([&](auto cb) { checker->check(true, cb); });
    EXPECT_EQ(seen, std::vector<UpdateState>{made("dev", "update_err_devbuild")});
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(UpdaterTest, TheVersionFileUnderTheFeedTipDecides) {
    serveFeedWithTip();
    server.on("GET", raw(tip, "VERSION-ios"), reply(200, source + "\n"));

    auto current = updater(source.substr(0, 7));
    EXPECT_EQ(run([&](auto cb) { current->check(false, cb); }),
              std::vector<UpdateState>{made("ok", "update_uptodate", false, source)});

    auto older = updater("9999999");
    EXPECT_EQ(run([&](auto cb) { older->check(true, cb); }),
              (std::vector<UpdateState>{made("checking", "update_checking"),
                                        made("available", "update_available", true, source)}));

    // The host is asked the way it expects.
    auto requests = server.requestsTo(feedPath);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].header("user-agent"), "Quillbrook-ios");
    EXPECT_EQ(requests[0].header("accept"), "*/*");
    EXPECT_EQ(requests[0].header("cache-control"), "no-cache");
    EXPECT_TRUE(server.requestsTo(apiPath).empty());
}

TEST_F(UpdaterTest, AShortVersionFileGivesWayToTheFeedsBuildFromLine) {
    serveFeedWithTip();
    server.on("GET", raw(tip, "VERSION-ios"), reply(200, "abc123\n"));
    auto checker = updater("0000000");
    EXPECT_EQ(run([&](auto cb) { checker->check(false, cb); }).back(),
              made("available", "update_available", true, source.substr(0, 12)));
    EXPECT_EQ(requestCount(raw(tip, "VERSION")), 0u);
}

TEST_F(UpdaterTest, WithoutAFeedTheApiGivesTheTipAndTheOlderVersionFileDecides) {
    server.on("GET", feedPath, reply(503, ""));
    server.on("GET", apiPath,
              reply(200, "{\"sha\":\"" + tip + "\",\"commit\":{\"message\":\"no marker here\"}}"));
    // VERSION-ios is missing (404 from the server's default); the older file holds the id.
    server.on("GET", raw(tip, "VERSION"), reply(200, "  " + source + "\r\n"));
    auto checker = updater(source);
    EXPECT_EQ(run([&](auto cb) { checker->check(false, cb); }).back(),
              made("ok", "update_uptodate", false, source));
}

TEST_F(UpdaterTest, TheApiMessageSuppliesTheBuildFromLine) {
    server.on("GET", feedPath, reply(200, "<feed></feed>"));
    server.on(
        "GET", apiPath,
        reply(200, "{\"sha\":\"" + tip +
                       "\",\"commit\":{\"message\":\"Release\\n\\nBuild from 7654321abc\"}}"));
    auto checker = updater("7654321");
    EXPECT_EQ(run([&](auto cb) { checker->check(false, cb); }).back(),
              made("ok", "update_uptodate", false, "7654321abc"));
}

TEST_F(UpdaterTest, FailuresAreQuietUnlessTheLearnerAsked) {
    auto checker = updater("1234567");
    // Nothing is served: the feed, the API and the version files all answer 404.
    EXPECT_EQ(run([&](auto cb) { checker->check(false, cb); }),
              std::vector<UpdateState>{UpdateState::idle("1.6")});
    EXPECT_EQ(run([&](auto cb) { checker->check(true, cb); }),
              (std::vector<UpdateState>{made("checking", "update_checking"),
                                        made("error", "update_err_network")}));
}

// A fault no code path foresaw (here: the HTTP client throws) still ends the check, so the
// learner is not left with "checking" for good.
TEST_F(UpdaterTest, ACheckOrInstallThatThrowsEndsInAnError) {
    struct ThrowingClient final : qb::HttpClient {
        qb::HttpOutcome perform(const qb::HttpRequest&, std::stop_token) override {
            throw std::bad_alloc();
        }
    };
    qb::UpdaterSettings settings{"maker/app", "builds", "1234567", "1.6", {}};
    settings.host = {server.baseUrl() + "/web/", server.baseUrl() + "/api/",
                     server.baseUrl() + "/raw/"};
    qb::Updater throwing(settings, std::make_shared<ThrowingClient>(), opener, mainQueue);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run([&](auto cb) { throwing.check(true, cb); }),
              (std::vector<UpdateState>{made("checking", "update_checking"),
                                        made("error", "update_err_network")}));
    EXPECT_EQ(run([&](auto cb) { throwing.check(false, cb); }),
              std::vector<UpdateState>{UpdateState::idle("1.6")});
    EXPECT_EQ(run([&](auto cb) { throwing.install(cb); }),
              (std::vector<UpdateState>{made("downloading", "update_downloading"),
                                        made("error", "update_err_download", true)}));
    std::string const log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("quillbrook: a task of quillbrook.utility failed"), std::string::npos)
        << log;
}

TEST_F(UpdaterTest, AVersionFileThatIsNotUtf8FailsLikeAMissingOne) {
    server.on("GET", feedPath, reply(200, "<id>Commit/" + tip + "</id>"));
    server.on("GET", raw(tip, "VERSION-ios"), reply(200, "\xff\xfe" + source));
    server.on("GET", raw(tip, "VERSION"), reply(200, "\xff\xfe" + source));
    auto checker = updater("1234567");
    EXPECT_EQ(run([&](auto cb) { checker->check(true, cb); }).back(),
              made("error", "update_err_network"));
    EXPECT_EQ(requestCount(raw(tip, "VERSION")), 1u);
}

TEST_F(UpdaterTest, ATipThatIsNotACommitIdIsRefusedBeforeItReachesAnAddress) {
    server.on("GET", feedPath, reply(404, ""));
    server.on("GET", apiPath,
              reply(200,
                    "{\"sha\":\"../../../other/repo/main\",\"commit\":{\"message\":\"Build from "
                    "abcdef0\"}}"));
    auto checker = updater("1234567");
    EXPECT_EQ(run([&](auto cb) { checker->check(true, cb); }).back(),
              made("error", "update_err_network"));
    EXPECT_TRUE(server.requestsTo("/raw/").empty());
}

TEST_F(UpdaterTest, InstallOpensTheNewestPackageAndReportsItStaged) {
    serveFeedWithTip();
    server.on("GET", raw(tip, "VERSION-ios"), reply(200, source));
    // An install does not look at "dev": it resolves like any other build.
    auto installer = updater("dev");
    EXPECT_EQ(run([&](auto cb) { installer->install(cb); }),
              (std::vector<UpdateState>{made("downloading", "update_downloading"),
                                        made("staged", "update_ios_sideload", true, tip)}));
    EXPECT_EQ(opener->opened(),
              std::vector<std::string>{server.baseUrl() + raw(tip, "quillbrook-ios.ipa")});
}

TEST_F(UpdaterTest, AnInstallThatCannotResolveOrOpenReportsAnError) {
    auto installer = updater("1234567");
    EXPECT_EQ(run([&](auto cb) { installer->install(cb); }).back(),
              made("error", "update_err_download", true));
    EXPECT_TRUE(opener->opened().empty());

    // The browser hand-off failing is an error too, not "staged".
    serveFeedWithTip();
    server.on("GET", raw(tip, "VERSION-ios"), reply(200, source));
    opener->setSucceeds(false);
    EXPECT_EQ(run([&](auto cb) { installer->install(cb); }).back(),
              made("error", "update_err_download", true));
    EXPECT_EQ(opener->opened().size(), 1u);
}

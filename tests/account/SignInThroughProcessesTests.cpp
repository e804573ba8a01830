// The sign-in callback travelling the way the desktop delivers it: the browser's redirect to
// "quillbrook://auth-callback" starts `quillbrook --open-url URL` as a process of its own,
// which hands the URL to the running instance over the local socket. Here the test plays the
// running instance with the real listener, client, stores and HTTP.

#include "AccountTestSupport.h"
#include "account/AccountKeys.h"
#include "account/AccountSync.h"
#include "account/Pkce.h"
#include "core/content/Content.h"
#include "platform/AsioMainQueue.h"
#include "platform/OpenUrlSocket.h"
#include "platform/PercentEncoding.h"
#include "platform/ProtectedCredentialStore.h"
#include "platform/SqliteKeyValueStore.h"
#include "support/TestHttpServer.h"

#include <condition_variable>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

extern char** environ;

using namespace qb;
using namespace qb::test;
using namespace std::chrono_literals;
using Json = nlohmann::json;

namespace {

class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = "/tmp/qb-signin-XXXXXX";
        m_path = ::mkdtemp(pattern.data());
    }
    ~TemporaryFolder() { std::filesystem::remove_all(m_path); }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Runs a program with arguments (and, when given, exactly this environment); its exit status.
int runProcess(const std::vector<std::string>& arguments,
               const std::vector<std::string>* environment = nullptr) {
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    if (environment) {
        for (const auto& entry : *environment)
            envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
    }
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(),
                     environment ? envp.data() : environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string queryValue(const std::string& address, const std::string& name) {
    std::string key = name + "=";
    size_t at = address.find("?" + key);
    if (at == std::string::npos)
        at = address.find("&" + key);
    if (at == std::string::npos)
        return "";
    size_t start = at + 1 + key.size();
    return percentDecode(address.substr(start, address.find('&', start) - start));
}

// The per-user runtime folder where the open-url socket lives, private to the test.
class SignInThroughProcesses : public ::testing::Test {
protected:
    TemporaryFolder folder;
    std::string savedRuntime;

    void SetUp() override {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        savedRuntime = runtime ? runtime : "";
        auto run = folder.path() / "run";
        std::filesystem::create_directory(run);
        ::chmod(run.c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    }
    void TearDown() override {
        if (savedRuntime.empty())
            ::unsetenv("XDG_RUNTIME_DIR");
        else
            ::setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
    }

    static std::string quillbrook() {
        return std::string(QB_TEST_BINARY_DIR) + "/src/app/quillbrook";
    }
};

} // namespace

TEST_F(SignInThroughProcesses, TheCallbackHandedOverByAnotherProcessCompletesTheSignIn) {
    TestHttpServer backend;
    std::string challenge;
    std::mutex challengeMutex;
    backend.on("GET", "/auth/v1/settings", reply(200, R"({"external":{"google":true}})"));
    backend.on("POST", "/rest/v1/rpc/sync_progress", reply(200, R"(["net.1","cloud.7"])"));
    backend.setFallback([&](const RecordedRequest& request) -> std::optional<ScriptedResponse> {
        if (request.target != "/auth/v1/token?grant_type=pkce")
            return std::nullopt;
        auto body = Json::parse(request.body, nullptr, false);
        std::lock_guard lock(challengeMutex);
        if (!body.is_object() || body.value("auth_code", "") != "code-from-the-browser" ||
            codeChallenge(body.value("code_verifier", "")) != challenge)
            return reply(400, R"({"error":"invalid_grant"})");
        return reply(200, R"({"access_token":"secret-access","refresh_token":"secret-refresh",
                              "user":{"id":"learner-1","email":"ada@example.com"}})");
    });

    auto opened = SqliteKeyValueStore::open(folder.path() / "defaults.sqlite3");
    ASSERT_TRUE(opened.store) << opened.error;
    std::shared_ptr<KeyValueStore> defaults = std::move(opened.store);
    auto opener = std::make_shared<RecordingOpener>();

    AsioMainQueue mainQueue;
    AccountServices services = AccountServices::system(mainQueue, defaults, folder.path());
    // The secrets go to the owner-only file here, never to the keyring of whoever runs the test.
    services.credentials =
        std::make_shared<ProtectedCredentialStore>(nullptr, folder.path() / "credentials");
    services.browser = opener;
    Content content{J()};
    AccountSync account(content, services);

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> states;
    std::optional<std::set<std::string>> merged;
    auto collect = [&](AccountState state, std::optional<std::set<std::string>> keys) {
        std::lock_guard lock(mutex);
        states.push_back(state.status + (state.messageKey ? "/" + *state.messageKey : ""));
        if (keys)
            merged = keys;
        changed.notify_all();
    };

    auto listener = OpenUrlListener::start(openUrlSocketPath(), mainQueue, [&](std::string url) {
        account.handleAuthCallback(url, {"net.1"}, collect);
    });
    ASSERT_TRUE(listener);
    mainQueue.post([&] {
        account.signInWithOAuth("google", backend.baseUrl(), "anon-key", {"net.1"}, collect);
    });
    std::thread loop([&] { mainQueue.run(); });

    // The browser step: the authorize address the learner's browser would open.
    ASSERT_TRUE(waitUntil([&] { return !opener->opened().empty(); }));
    std::string authorize = opener->opened().front();
    {
        std::lock_guard lock(challengeMutex);
        challenge = queryValue(authorize, "code_challenge");
    }
    EXPECT_EQ(queryValue(authorize, "redirect_to"), "quillbrook://auth-callback");

    // The provider redirects; the desktop runs the handler as a separate process.
    EXPECT_EQ(runProcess({quillbrook(), "--open-url",
                          "quillbrook://auth-callback?code=code-from-the-browser"}),
              0);

    {
        std::unique_lock lock(mutex);
        EXPECT_TRUE(changed.wait_for(lock, 10s, [&] {
            return !states.empty() && states.back() != "syncing/account_syncing" &&
                   states.back() != "working/account_working";
        }));
    }
    mainQueue.stop();
    loop.join();

    EXPECT_EQ(states, (std::vector<std::string>{"working/account_working",
                                                "syncing/account_syncing", "ok/account_synced"}));
    EXPECT_EQ(merged, (std::set<std::string>{"cloud.7", "net.1"}));
    EXPECT_TRUE(account.makeState("idle").isSignedIn);

    // Nothing secret in the key-value store: not under any key, not anywhere in its files.
    for (const char* key :
         {accountKeys::accessToken, accountKeys::refreshToken, accountKeys::pkceVerifier})
        EXPECT_FALSE(defaults->has(key)) << key;
    EXPECT_EQ(defaults->getText(accountKeys::userId), "learner-1");
    std::string saved;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        if (entry.path().filename().string().rfind("defaults.sqlite3", 0) == 0)
            saved += fileBytes(entry.path());
    }
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.find("secret-access"), std::string::npos);
    EXPECT_EQ(saved.find("secret-refresh"), std::string::npos);

    // The secrets sit in the owner-only file.
    struct stat info {};
    ASSERT_EQ(::stat((folder.path() / "credentials").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_NE(fileBytes(folder.path() / "credentials").find("secret-access"), std::string::npos);
}

TEST_F(SignInThroughProcesses, WithoutARunningInstanceTheHandlerSaysSo) {
    EXPECT_EQ(runProcess({quillbrook(), "--open-url", "quillbrook://auth-callback?code=x"}), 1);
    EXPECT_EQ(runProcess({quillbrook(), "--open-url"}), 2);
}

TEST_F(SignInThroughProcesses, TheRegisteredDesktopHandlerReachesTheRunningInstance) {
    // The registration scripts/run makes, in a home of the test's own, then the desktop's own
    // opener (xdg-open) following it.
    auto home = folder.path() / "home";
    std::vector<std::string> environment = {
        "HOME=" + home.string(),
        "XDG_DATA_HOME=" + (home / "data").string(),
        "XDG_CONFIG_HOME=" + (home / "config").string(),
        "XDG_RUNTIME_DIR=" + (folder.path() / "run").string(),
        "PATH=/usr/local/bin:/usr/bin:/bin",
        "DISPLAY=:99", // a display is what makes xdg-open consult the scheme handlers
    };
    ASSERT_EQ(runProcess(
                  {std::string(QB_TEST_SOURCE_DIR) + "/scripts/register-url-handler", quillbrook()},
                  &environment),
              0);

    ManualMainQueue mainQueue;
    std::vector<std::string> received;
    auto listener = OpenUrlListener::start(openUrlSocketPath(), mainQueue,
                                           [&](std::string url) { received.push_back(url); });
    ASSERT_TRUE(listener);
    std::string url = "quillbrook://auth-callback?code=abc&state=1";
    EXPECT_EQ(runProcess({"xdg-open", url}, &environment), 0);
    ASSERT_TRUE(drainUntil(mainQueue, [&] { return !received.empty(); }));
    EXPECT_EQ(received, std::vector<std::string>{url});
}

// A signed-in start whose credential store has not answered yet: the first screen is drawn at
// once with the account shown as being checked; the answer, when it comes, signs the learner in
// and runs the sync the first screen asked for; a store that never answers is given up after
// its limit for the owner-only file; and ending the program does not wait for it.

#include "account/AccountKeys.h"
#include "app/root/NativeRoot.h"
#include "model/AppModelFixture.h"
#include "platform/FileCredentialStore.h"
#include "platform/ProtectedCredentialStore.h"
#include "platform/Url.h"
#include "ui/testing/TestHost.h"

#include <condition_variable>
#include <future>
#include <gtest/gtest.h>
#include <map>
#include <mutex>

namespace {

using namespace std::chrono_literals;
using namespace qb;
using namespace qb::ui;
namespace keys = qb::accountKeys;

constexpr const char* keyringContent = R"({"i18n": {
    "account_checking": {"cs": "Ověřuji přihlášení…", "en": "Checking your sign-in…"},
    "account_signed_in": {"cs": "Přihlášen(a) jako %s", "en": "Signed in as %s"}
  },
  "supabase": {"url": "https://backend.example", "anonKey": "anon-key"}
})";

// What a Secret Service's reads wait for until the test opens it. After `fallback` it opens by
// itself, so that a start that waits for it fails its checks rather than hangs.
class Gate {
public:
    void open() {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    void pass() {
        std::unique_lock lock(m_mutex);
        ++m_waiting;
        m_changed.notify_all();
        m_changed.wait_for(lock, fallback, [this] { return m_open; });
    }
    bool waitForSomeoneWaiting() {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 10s, [this] { return m_waiting > 0; });
    }

    static constexpr auto fallback = 20s;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    int m_waiting = 0;
};

// A Secret Service holding a session, whose reads wait at the gate.
class GatedService final : public CredentialStore {
public:
    explicit GatedService(std::shared_ptr<Gate> gate) : m_gate(std::move(gate)) {}
    std::optional<std::string> read(const std::string& key) override {
        m_gate->pass();
        std::lock_guard lock(m_mutex);
        auto found = m_values.find(key);
        return found == m_values.end() ? std::nullopt : std::optional(found->second);
    }
    bool write(const std::string& key, const std::string& value) override {
        std::lock_guard lock(m_mutex);
        m_values[key] = value;
        return true;
    }
    bool remove(const std::string& key) override {
        std::lock_guard lock(m_mutex);
        m_values.erase(key);
        return true;
    }

private:
    std::shared_ptr<Gate> m_gate;
    std::mutex m_mutex;
    std::map<std::string, std::string> m_values{{keys::accessToken, "access-1"},
                                                {keys::refreshToken, "refresh-1"}};
};

class KeyringCheck : public test::AppModelFixture {
protected:
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    TestHost host;
    ObserverToken token;

    void SetUp() override {
        contentText = keyringContent;
        // A development build checks for no update, so the only requests are the account's.
        buildCommit = "dev";
        defaults->setBool(ProgressStore::tutorialSeenKey, true);
        defaults->setText(keys::userId, "user-1");
        defaults->setText(keys::userDisplay, "Ada");
        defaults->setText(keys::sessionOrigin, parseUrl("https://backend.example")->origin());
    }
    void TearDown() override {
        // The threads still asking the service finish.
        gate->open();
    }

    // The program's credential store over the gated service, waiting `limit` for it.
    std::shared_ptr<ProtectedCredentialStore> keyring(std::chrono::milliseconds limit) {
        return std::make_shared<ProtectedCredentialStore>(
            ProtectedCredentialStore::ConnectWhenNeeded{
                [gate = gate]() -> std::unique_ptr<CredentialStore> {
                    return std::make_unique<GatedService>(gate);
                },
                limit},
            folder.path() / ProtectedCredentialStore::fileName);
    }

    AppModel& startWith(std::shared_ptr<CredentialStore> store) {
        AppModelSetup made = setup();
        made.services.credentials = std::move(store);
        model = std::make_unique<AppModel>(std::move(made));
        return *model;
    }

    void showRoot() {
        token = model->observers().subscribe([this] { host.window().setNeedsUpdate(); });
        AppModel* m = model.get();
        host.show([m] { return Node(NativeRoot{m}); });
        host.update();
    }
};

} // namespace

TEST_F(KeyringCheck, TheFirstScreenIsDrawnBeforeTheKeyringAnswersAndTheAnswerSignsIn) {
    AppModel& m = startWith(keyring(1h));
    EXPECT_TRUE(m.account().isChecking());
    EXPECT_FALSE(m.account().isSignedIn);
    m.tab.set(AppTab::settings);
    showRoot();
    EXPECT_TRUE(host.contains(byText("Ověřuji přihlášení…")));
    EXPECT_TRUE(host.contains(byText("Přihlášen(a) jako Ada")));
    queue.drain();
    EXPECT_TRUE(offline->urls().empty()) << "no sync before the session is known";

    gate->open();
    ASSERT_TRUE(drainUntil([&] { return !m.account().isChecking(); }));
    EXPECT_TRUE(m.account().isSignedIn);
    EXPECT_EQ(m.account().status, "idle");
    host.update();
    EXPECT_FALSE(host.contains(byText("Ověřuji přihlášení…")));
    // The first screen's background sync follows the answer.
    EXPECT_TRUE(drainUntil([&] { return !offline->urls().empty(); }));
}

TEST_F(KeyringCheck, AKeyringThatDoesNotAnswerIsGivenUpForTheFileThatKeepsTheSession) {
    // A session kept while no keyring answered.
    FileCredentialStore file(folder.path() / ProtectedCredentialStore::fileName);
    ASSERT_TRUE(file.write(keys::accessToken, "access-from-file"));
    ASSERT_TRUE(file.write(keys::refreshToken, "refresh-from-file"));
    // The limit is short here: how long the program waits is what this case is about.
    auto store = keyring(200ms);
    AppModel& m = startWith(store);
    EXPECT_TRUE(m.account().isChecking());
    ASSERT_TRUE(drainUntil([&] { return !m.account().isChecking(); }));
    EXPECT_TRUE(m.account().isSignedIn);
    EXPECT_FALSE(store->usesSecretService());
    EXPECT_EQ(store->read(keys::accessToken), "access-from-file");
}

TEST_F(KeyringCheck, EndingTheProgramDoesNotWaitForAKeyringThatHasNotAnswered) {
    startWith(keyring(1h));
    ASSERT_TRUE(gate->waitForSomeoneWaiting());
    auto ending = std::async(std::launch::async, [this] { model.reset(); });
    // Far less than the gate's fallback, which a wait for the keyring would last.
    EXPECT_EQ(ending.wait_for(10s), std::future_status::ready);
    gate->open();
    ending.wait();
}

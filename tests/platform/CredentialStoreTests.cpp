#include "platform/FileCredentialStore.h"
#include "platform/Permissions.h"
#include "platform/ProtectedCredentialStore.h"
#include "platform/TemporaryFolder.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Stands in for a Secret Service in tests: memory, with a switch that makes it refuse writes.
class MemoryCredentialStore final : public qb::CredentialStore {
public:
    std::map<std::string, std::string> values;
    bool refuseWrites = false;

    std::optional<std::string> read(const std::string& key) override {
        auto found = values.find(key);
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
    bool write(const std::string& key, const std::string& value) override {
        if (refuseWrites)
            return false;
        values[key] = value;
        return true;
    }
    bool remove(const std::string& key) override {
        values.erase(key);
        return true;
    }
};

// Points the session bus at an address where nothing answers, for as long as it lives. The
// store connects at its first use, so it is kept until the test is done with the store.
class NoSessionBus {
public:
    explicit NoSessionBus(const std::filesystem::path& folder) {
        const char* saved = std::getenv(variable);
        if (saved)
            m_previous = saved;
        ::setenv(variable, ("unix:path=" + (folder / "no-bus").string()).c_str(), 1);
    }
    ~NoSessionBus() {
        if (m_previous)
            ::setenv(variable, m_previous->c_str(), 1);
        else
            ::unsetenv(variable);
    }
    NoSessionBus(const NoSessionBus&) = delete;
    NoSessionBus& operator=(const NoSessionBus&) = delete;

private:
    static constexpr const char* variable = "DBUS_SESSION_BUS_ADDRESS";
    std::optional<std::string> m_previous;
};

} // namespace

TEST(FileCredentialStore, KeepsSecretsInAFileOnlyItsOwnerCanRead) {
    qb::TemporaryFolder folder;
    auto file = folder.path() / "nested" / "credentials";
    qb::FileCredentialStore store(file);

    EXPECT_FALSE(store.read("account_access_token"));
    EXPECT_TRUE(store.write("account_access_token", "token=with&odd\nbytes"));
    EXPECT_TRUE(store.write("account_refresh_token", ""));
    EXPECT_EQ(qb::permissionsOf(file), 0600u);

    qb::FileCredentialStore reopened(file);
    EXPECT_EQ(reopened.read("account_access_token"), "token=with&odd\nbytes");
    EXPECT_EQ(reopened.read("account_refresh_token"), "");
    EXPECT_TRUE(reopened.remove("account_access_token"));
    EXPECT_TRUE(reopened.remove("never_there"));
    EXPECT_FALSE(store.read("account_access_token"));
    EXPECT_EQ(store.read("account_refresh_token"), "");
    EXPECT_EQ(qb::permissionsOf(file), 0600u);

    // No temporary file is left beside it.
    size_t entries = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST(FileCredentialStore, TightensLooseModesAndDistrustsForeignOrLinkedFiles) {
    qb::TemporaryFolder folder;
    auto file = folder.path() / "credentials";
    qb::FileCredentialStore store(file);
    ASSERT_TRUE(store.write("k", "v"));

    ::chmod(file.c_str(), 0644);
    EXPECT_EQ(store.read("k"), "v");
    EXPECT_EQ(qb::permissionsOf(file), 0600u);

    // A symbolic link could point the secrets anywhere.
    auto link = folder.path() / "linked";
    std::filesystem::create_symlink(file, link);
    qb::FileCredentialStore linked(link);
    EXPECT_FALSE(linked.read("k"));
    EXPECT_FALSE(linked.write("k", "other"));

    EXPECT_NE(linked.distrust().value_or("").find("not a plain file"), std::string::npos);
    EXPECT_EQ(store.distrust(), std::nullopt);

    // A file someone else owns is neither read nor replaced.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(file.c_str(), 12345, 12345), 0);
        EXPECT_FALSE(store.read("k"));
        EXPECT_FALSE(store.write("k", "mine"));
        EXPECT_NE(store.distrust().value_or("").find("belongs to another user (uid 12345)"),
                  std::string::npos);
    }
}

// The person who starts the program learns why signing in will not last.
TEST(ProtectedCredentialStore, ACredentialsFileItWillNotUseIsNamedAtOpening) {
    qb::TemporaryFolder folder;
    std::filesystem::create_directory(folder.path() / "credentials");
    const NoSessionBus noBus(folder.path());
    testing::internal::CaptureStderr();
    auto store = qb::ProtectedCredentialStore::open(folder.path());
    std::string const said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("quillbrook: " + (folder.path() / "credentials").string() +
                        " is not a plain file"),
              std::string::npos)
        << said;
    EXPECT_FALSE(store->write("account_access_token", "a"));
}

TEST(ProtectedCredentialStore, UsesTheFileWhenNoSecretServiceAnswers) {
    qb::TemporaryFolder folder;
    qb::ProtectedCredentialStore store(nullptr, folder.path() / "credentials");
    EXPECT_FALSE(store.usesSecretService());
    EXPECT_TRUE(store.write("account_access_token", "a"));
    EXPECT_EQ(qb::FileCredentialStore(folder.path() / "credentials").read("account_access_token"),
              "a");
    EXPECT_TRUE(store.remove("account_access_token"));
    EXPECT_FALSE(store.read("account_access_token"));
}

TEST(ProtectedCredentialStore, MovesFileSecretsIntoTheServiceAndFallsBackWhenItRefuses) {
    qb::TemporaryFolder folder;
    auto file = folder.path() / "credentials";
    ASSERT_TRUE(qb::FileCredentialStore(file).write("account_refresh_token", "from-file"));

    auto service = std::make_unique<MemoryCredentialStore>();
    MemoryCredentialStore* memory = service.get();
    qb::ProtectedCredentialStore store(std::move(service), file);
    EXPECT_TRUE(store.usesSecretService());

    EXPECT_EQ(store.read("account_refresh_token"), "from-file");
    EXPECT_EQ(memory->values["account_refresh_token"], "from-file");
    EXPECT_FALSE(qb::FileCredentialStore(file).read("account_refresh_token"));

    memory->values["account_access_token"] = "old";
    memory->refuseWrites = true;
    EXPECT_TRUE(store.write("account_access_token", "new"));
    EXPECT_EQ(store.read("account_access_token"), "new");
    EXPECT_EQ(qb::FileCredentialStore(file).read("account_access_token"), "new");
    EXPECT_EQ(memory->values.count("account_access_token"), 0u);

    EXPECT_TRUE(store.remove("account_access_token"));
    EXPECT_FALSE(store.read("account_access_token"));
    EXPECT_FALSE(qb::FileCredentialStore(file).read("account_access_token"));
}

TEST(ProtectedCredentialStore, OpensOnTheFileWhenNoSessionBusAnswers) {
    qb::TemporaryFolder folder;
    const NoSessionBus noBus(folder.path());
    auto store = qb::ProtectedCredentialStore::open(folder.path());

    ASSERT_TRUE(store);
    EXPECT_FALSE(store->usesSecretService());
    EXPECT_TRUE(store->write("account_access_token", "a"));
    EXPECT_EQ(qb::permissionsOf(folder.path() / qb::ProtectedCredentialStore::fileName), 0600u);
}

// Nothing is asked of the Secret Service before the first secret is: a fresh start reads none.
// Whatever comes first connects, once, and what the service holds is found through it.
TEST(ProtectedCredentialStore, ConnectsToTheServiceAtTheFirstUseOnly) {
    using Use = std::function<void(qb::ProtectedCredentialStore&)>;
    struct Case {
        const char* name;
        Use first;
    };
    const Case cases[] = {
        {"read", [](auto& store) { EXPECT_EQ(store.read("account_refresh_token"), "kept"); }},
        {"write", [](auto& store) { EXPECT_TRUE(store.write("account_access_token", "new")); }},
        {"remove", [](auto& store) { EXPECT_TRUE(store.remove("account_access_token")); }},
        {"question", [](auto& store) { EXPECT_TRUE(store.usesSecretService()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qb::TemporaryFolder folder;
        int connects = 0;
        MemoryCredentialStore* service = nullptr;
        qb::ProtectedCredentialStore store(
            qb::ProtectedCredentialStore::ConnectWhenNeeded{
                [&]() -> std::unique_ptr<qb::CredentialStore> {
                    ++connects;
                    auto memory = std::make_unique<MemoryCredentialStore>();
                    memory->values["account_refresh_token"] = "kept";
                    service = memory.get();
                    return memory;
                }},
            folder.path() / "credentials");
        EXPECT_EQ(connects, 0);
        c.first(store);
        EXPECT_EQ(connects, 1);
        EXPECT_EQ(store.read("account_refresh_token"), "kept");
        EXPECT_TRUE(store.write("account_pkce_verifier", "v"));
        EXPECT_TRUE(store.usesSecretService());
        EXPECT_EQ(connects, 1);
        ASSERT_NE(service, nullptr);
        EXPECT_EQ(service->values["account_pkce_verifier"], "v");
        EXPECT_FALSE(qb::FileCredentialStore(folder.path() / "credentials").exists());
    }
}

TEST(ProtectedCredentialStore, KeepsSecretsInTheFileWhenTheServiceDoesNotAnswerAtFirstUse) {
    qb::TemporaryFolder folder;
    int connects = 0;
    qb::ProtectedCredentialStore store(
        qb::ProtectedCredentialStore::ConnectWhenNeeded{
            [&]() -> std::unique_ptr<qb::CredentialStore> {
                ++connects;
                return nullptr;
            }},
        folder.path() / "credentials");
    EXPECT_TRUE(store.write("account_access_token", "a"));
    EXPECT_EQ(qb::FileCredentialStore(folder.path() / "credentials").read("account_access_token"),
              "a");
    EXPECT_EQ(qb::permissionsOf(folder.path() / "credentials"), 0600u);
    EXPECT_FALSE(store.usesSecretService());
    EXPECT_EQ(store.read("account_access_token"), "a");
    EXPECT_EQ(connects, 1);
}

#include "platform/FileCredentialStore.h"
#include "platform/ProtectedCredentialStore.h"
#include "platform/SecretServiceCredentialStore.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

std::filesystem::path dataFolder() {
    const char* folder = std::getenv("QB_SECRET_SERVICE_DATA");
    return folder ? std::filesystem::path(folder) : std::filesystem::path();
}

} // namespace

TEST(SecretService, KeepsReadsAndRemovesSecrets) {
    ASSERT_FALSE(dataFolder().empty()) << "run through with-keyring.sh";
    auto store = qb::SecretServiceCredentialStore::connect();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->read("account_access_token"));
    EXPECT_TRUE(store->write("account_access_token", "first"));
    EXPECT_TRUE(store->write("account_access_token", "second"));
    EXPECT_TRUE(store->write("account_refresh_token", ""));
    EXPECT_EQ(store->read("account_access_token"), "second");
    EXPECT_EQ(store->read("account_refresh_token"), "");
    EXPECT_TRUE(store->remove("account_access_token"));
    EXPECT_TRUE(store->remove("account_access_token"));
    EXPECT_FALSE(store->read("account_access_token"));
}

TEST(SecretService, TheProgramsStorePrefersItAndEmptiesTheFallbackFile) {
    ASSERT_FALSE(dataFolder().empty()) << "run through with-keyring.sh";
    auto file = dataFolder() / qb::ProtectedCredentialStore::fileName;
    ASSERT_TRUE(qb::FileCredentialStore(file).write("account_pkce_verifier", "from-the-file"));

    auto store = qb::ProtectedCredentialStore::open(dataFolder());
    ASSERT_TRUE(store->usesSecretService());
    EXPECT_EQ(store->read("account_pkce_verifier"), "from-the-file");
    EXPECT_FALSE(qb::FileCredentialStore(file).read("account_pkce_verifier"));
    EXPECT_EQ(qb::SecretServiceCredentialStore::connect()->read("account_pkce_verifier"),
              "from-the-file");

    EXPECT_TRUE(store->write("account_access_token", "kept-in-the-keyring"));
    EXPECT_FALSE(qb::FileCredentialStore(file).read("account_access_token"));
    EXPECT_TRUE(store->remove("account_pkce_verifier"));
    EXPECT_FALSE(qb::SecretServiceCredentialStore::connect()->read("account_pkce_verifier"));
}

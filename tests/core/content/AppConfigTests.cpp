#include "core/content/AppConfig.h"
#include "core/content/BuildConfig.h"
#include "core/content/JsonFixture.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using test::object;

TEST(AppConfig, PropertyValuesMustBeTexts) {
    struct Case {
        const char* properties;
        const char* repo;
        const char* branch;
        const char* version;
    };
    const Case cases[] = {
        {R"({})", "quillbrook/quillbrook", "builds", "1.6"},
        {R"({"UPDATE_REPO": "me/app", "UPDATE_BRANCH": "main",
             "CFBundleShortVersionString": "2.0"})",
         "me/app", "main", "2.0"},
        {R"({"UPDATE_REPO": "", "UPDATE_BRANCH": "", "CFBundleShortVersionString": ""})", "", "",
         ""},
        {R"({"UPDATE_REPO": 1, "UPDATE_BRANCH": null, "CFBundleShortVersionString": 1.7})",
         "quillbrook/quillbrook", "builds", "1.6"},
    };
    for (const auto& c : cases) {
        const J properties = object(c.properties);
        EXPECT_EQ(AppConfig::updateRepo(properties), c.repo) << c.properties;
        EXPECT_EQ(AppConfig::updateBranch(properties), c.branch) << c.properties;
        EXPECT_EQ(AppConfig::versionName(properties), c.version) << c.properties;
    }
}

TEST(AppConfig, CommitIsTrimmedAndFallsBackToDev) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"GITCommit": "0123abc\n"})", "0123abc"},
        {R"({"GITCommit": "  0123abc \t"})", "0123abc"},
        {R"j({"GITCommit": "$(GIT_COMMIT)"})j", "dev"},
        {R"j({"GITCommit": "$(anything"})j", "dev"},
        {R"({"GITCommit": "   "})", "dev"},
        {R"({"GITCommit": ""})", "dev"},
        {R"({"GITCommit": 123})", "dev"},
        {R"({})", "dev"},
    };
    for (const auto& [properties, expected] : cases)
        EXPECT_EQ(AppConfig::commit(object(properties)), expected) << properties;
}

TEST(AppConfig, BuildWritesItsPropertiesAndCommit) {
    auto properties = J::parse(buildPropertiesJson());
    ASSERT_TRUE(properties.has_value()) << buildPropertiesJson();
    for (const char* key : {"UPDATE_REPO", "UPDATE_BRANCH", "CFBundleShortVersionString"})
        EXPECT_TRUE(properties->strOrNull(key).has_value()) << key;
    // What the build was configured with, handed to this test by CMake.
    EXPECT_EQ(AppConfig::updateRepo(), QB_CONFIGURED_UPDATE_REPO);
    EXPECT_EQ(AppConfig::updateBranch(), QB_CONFIGURED_UPDATE_BRANCH);
    EXPECT_EQ(AppConfig::versionName(), QB_CONFIGURED_VERSION_NAME);
    // Built from a git checkout, the commit is a full object name; elsewhere "dev".
    const std::string commit = AppConfig::commit();
    if (commit != "dev") {
        EXPECT_GE(commit.size(), 40u);
        EXPECT_EQ(commit.find_first_not_of("0123456789abcdef"), std::string::npos) << commit;
    }
}

TEST(AppConfig, LegalPagesShareOneSite) {
    const std::string origin(buildLegalSiteOrigin());
    ASSERT_TRUE(origin.starts_with("https://")) << origin;
    EXPECT_EQ(AppConfig::privacyUrl(), origin + "/privacy.html");
    EXPECT_EQ(AppConfig::termsUrl(), origin + "/terms.html");
    EXPECT_EQ(AppConfig::eulaUrl(), origin + "/eula.html");
}

} // namespace
} // namespace qb

#include "platform/DataFolder.h"
#include "platform/Permissions.h"
#include "platform/TemporaryFolder.h"
#include "platform/UserDefaults.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

namespace {

qb::EnvironmentLookup environment(std::map<std::string, std::string> variables) {
    return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
        auto found = variables.find(std::string(name));
        if (found == variables.end())
            return std::nullopt;
        return found->second;
    };
}

} // namespace

TEST(DataFolder, ComesFromTheOwnVariableThenXdgThenHome) {
    struct Case {
        std::map<std::string, std::string> variables;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        {{{"QUILLBROOK_DATA_DIR", "/tmp/own"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}},
         "/tmp/own"},
        {{{"QUILLBROOK_DATA_DIR", ""}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/quillbrook"},
        {{{"XDG_DATA_HOME", "/x/"}, {"HOME", "/h"}}, "/x/quillbrook"},
        // The XDG rules ignore a relative or empty value.
        {{{"XDG_DATA_HOME", "relative"}, {"HOME", "/h"}}, "/h/.local/share/quillbrook"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/h"}}, "/h/.local/share/quillbrook"},
        {{{"HOME", "/home/ana"}}, "/home/ana/.local/share/quillbrook"},
    };
    for (const auto& test : cases) {
        auto folder = qb::dataFolder(environment(test.variables));
        ASSERT_TRUE(folder.has_value());
        EXPECT_EQ(folder->lexically_normal(),
                  std::filesystem::path(*test.expected).lexically_normal());
    }
}

TEST(DataFolder, CachesComeFromTheOwnVariableThenXdgThenHome) {
    struct Case {
        std::map<std::string, std::string> variables;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{{"QUILLBROOK_CACHE_DIR", "/tmp/c"}, {"XDG_CACHE_HOME", "/x"}, {"HOME", "/h"}}, "/tmp/c"},
        {{{"XDG_CACHE_HOME", "/x"}, {"HOME", "/h"}}, "/x"},
        {{{"XDG_CACHE_HOME", "relative"}, {"HOME", "/h"}}, "/h/.cache"},
        {{{"QUILLBROOK_DATA_DIR", "/d"}, {"HOME", "/h"}}, "/h/.cache"},
    };
    for (const auto& test : cases) {
        auto folder = qb::cacheFolder(environment(test.variables));
        ASSERT_TRUE(folder.has_value());
        EXPECT_EQ(folder->lexically_normal(), std::filesystem::path(test.expected));
    }
}

TEST(DataFolder, WithoutHomeFallsBackToTheAccountsHomeFolder) {
    auto folder = qb::dataFolder(environment({}));
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(folder->filename(), "quillbrook");
    EXPECT_TRUE(folder->is_absolute());
}

TEST(DataFolder, CreatesMissingFoldersForTheOwnerAlone) {
    qb::TemporaryFolder temporary;
    auto folder = temporary.path() / "a" / "b";
    EXPECT_EQ(qb::createPrivateFolder(folder), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(qb::permissionsOf(folder), 0700u);
    EXPECT_EQ(qb::permissionsOf(temporary.path() / "a"), 0700u);
    EXPECT_EQ(qb::createPrivateFolder(folder), std::nullopt) << "an existing folder is fine";

    auto blocked = temporary.path() / "file";
    std::ofstream(blocked) << "x";
    auto failure = qb::createPrivateFolder(blocked / "inside");
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("file"), std::string::npos) << *failure;
}

TEST(UserDefaults, OpensOneFileInTheDataFolderAndKeepsWhatWasSaved) {
    qb::TemporaryFolder temporary;
    auto env = environment({{"QUILLBROOK_DATA_DIR", (temporary.path() / "data").string()}});
    {
        auto opened = qb::openUserDefaults(env);
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->setText("lang", "en");
    }
    EXPECT_TRUE(std::filesystem::exists(temporary.path() / "data" / qb::userDefaultsFileName));
    auto reopened = qb::openUserDefaults(env);
    ASSERT_TRUE(reopened.store) << reopened.error;
    EXPECT_EQ(reopened.store->getText("lang"), "en");

    std::ofstream(temporary.path() / "plain file") << "x";
    auto blocked = qb::openUserDefaults(
        environment({{"QUILLBROOK_DATA_DIR", (temporary.path() / "plain file").string()}}));
    EXPECT_EQ(blocked.store, nullptr);
    EXPECT_FALSE(blocked.error.empty());
}

#include "lessons/pdf/SheetFolder.h"
#include "lessons/pdf/StudyPdfExporter.h"
#include "platform/PrivateFiles.h"
#include "platform/TemporaryFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace qb {
namespace {

namespace fs = std::filesystem;

mode_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

size_t entriesIn(const fs::path& folder) {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

EnvironmentLookup environment(std::map<std::string, std::string> values) {
    return [values](std::string_view name) -> std::optional<std::string> {
        auto it = values.find(std::string(name));
        if (it == values.end())
            return std::nullopt;
        return it->second;
    };
}

StudySheet titled(std::string title, std::string footer = "Footer") {
    StudySheet sheet;
    sheet.title = std::move(title);
    sheet.footer = std::move(footer);
    return sheet;
}

TEST(SheetFiles, WrittenPrivatelyAndReplacedByTheNextExport) {
    TemporaryFolder temporary;
    const fs::path folder = temporary.path() / "sheets";
    ASSERT_FALSE(ensureOwnFolder(folder));
    EXPECT_EQ(modeOf(folder), 0700u);

    const auto first = StudyPdfExporter::writeSheet(titled("Základní deska", "first"), folder);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->file, folder / "zakladni-deska.pdf");
    EXPECT_EQ(first->fileName, "zakladni-deska.pdf");
    EXPECT_EQ(modeOf(first->file), 0600u);
    EXPECT_EQ(contentsOf(first->file), first->bytes);

    const auto second = StudyPdfExporter::writeSheet(titled("Základní  DESKA!", "second"), folder);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->file, first->file);
    EXPECT_NE(second->bytes, first->bytes);
    EXPECT_EQ(contentsOf(second->file), second->bytes);
    // No side file is left behind.
    EXPECT_EQ(entriesIn(folder), 1u);
}

TEST(SheetFiles, APlantedLinkIsReplacedNotFollowed) {
    TemporaryFolder temporary;
    const fs::path folder = temporary.path() / "sheets";
    ASSERT_FALSE(ensureOwnFolder(folder));
    const fs::path victim = temporary.path() / "victim.txt";
    std::ofstream(victim) << "keep me";
    fs::create_symlink(victim, folder / "zakladni-deska.pdf");

    ASSERT_TRUE(StudyPdfExporter::writeSheet(titled("Základní deska"), folder));
    EXPECT_EQ(contentsOf(victim), "keep me");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "zakladni-deska.pdf")));
}

TEST(SheetFiles, NothingIsWrittenWhereTheFolderIsNotOurOwn) {
    TemporaryFolder temporary;
    const fs::path real = temporary.path() / "real";
    ASSERT_FALSE(ensureOwnFolder(real));
    const fs::path file = temporary.path() / "file";
    std::ofstream(file) << "x";
    fs::create_symlink(real, temporary.path() / "link");

    struct Case {
        const char* name;
        std::optional<fs::path> folder;
    } const cases[] = {
        {"no folder", std::nullopt},
        {"a file", file},
        {"inside a file", file / "sheets"},
        {"a link to a folder", temporary.path() / "link"},
        {"missing", temporary.path() / "missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(StudyPdfExporter::writeSheet(titled("T"), c.folder));
    }
    EXPECT_EQ(entriesIn(real), 0u);

    if (::geteuid() == 0) {
        // A folder of another user (only root can make one here).
        const fs::path theirs = temporary.path() / "theirs";
        fs::create_directory(theirs);
        ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
        EXPECT_FALSE(StudyPdfExporter::writeSheet(titled("T"), theirs));
        EXPECT_TRUE(ensureOwnFolder(theirs));
    }
}

TEST(SheetFolder, RuntimeFolderWhenThereIsOne) {
    TemporaryFolder runtime;
    const auto folder = sheetFolder(environment({{"XDG_RUNTIME_DIR", runtime.path().string()}}));
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, runtime.path() / "quillbrook" / "sheets");
    EXPECT_EQ(modeOf(runtime.path() / "quillbrook"), 0700u);
    EXPECT_EQ(modeOf(*folder), 0700u);

    // An existing folder of ours with a wider mode is narrowed.
    fs::permissions(*folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(sheetFolder(environment({{"XDG_RUNTIME_DIR", runtime.path().string()}})));
    EXPECT_EQ(modeOf(*folder), 0700u);

    // A link where the folder should be is refused, not followed.
    TemporaryFolder other;
    TemporaryFolder elsewhere;
    fs::create_symlink(elsewhere.path(), other.path() / "quillbrook");
    EXPECT_FALSE(sheetFolder(environment({{"XDG_RUNTIME_DIR", other.path().string()}})));
    EXPECT_EQ(entriesIn(elsewhere.path()), 0u);
}

TEST(SheetFolder, OtherwiseOneFolderPerRunInTheTemporaryFolder) {
    TemporaryFolder temporary;
    const auto env = environment(
        {{"TMPDIR", temporary.path().string()}, {"XDG_RUNTIME_DIR", "relative/is/ignored"}});
    const auto first = sheetFolder(env);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parent_path(), temporary.path());
    EXPECT_EQ(first->filename().string().rfind("quillbrook-sheets-", 0), 0u);
    EXPECT_EQ(modeOf(*first), 0700u);
    EXPECT_EQ(sheetFolder(env), first);

    // Taken away (by a cleaner): another one is made.
    fs::remove(*first);
    const auto second = sheetFolder(env);
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *first);
    EXPECT_TRUE(fs::is_directory(*second));
}

} // namespace
} // namespace qb

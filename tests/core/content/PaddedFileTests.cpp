// The content file as the parser reads it: every byte of the file, then readable zeros, however
// the file's end falls against the memory pages it is mapped into.
#include "core/content/PaddedFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace qb {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPadding = 64;

class PaddedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::path(::testing::TempDir()) / "padded-file";
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string write(const std::string& bytes) {
        auto path = m_dir / ("file-" + std::to_string(bytes.size()));
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    fs::path m_dir;
};

TEST_F(PaddedFileTest, EveryByteThenZerosWhereverTheFileEnds) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // Ends well inside a page, with the padding crossing into the next one, exactly on a
    // page's end, and just past it.
    for (std::size_t size : {std::size_t{1}, page - kPadding - 1, page - kPadding, page - 1, page,
                             page + 1, 3 * page - 10}) {
        std::string bytes(size, 'x');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>('a' + i % 26);
        auto file = PaddedFile::open(write(bytes), kPadding);
        ASSERT_TRUE(file) << size;
        ASSERT_EQ(file->size(), size);
        EXPECT_EQ(std::string(file->data(), size), bytes) << size;
        EXPECT_EQ(std::string(file->data() + size, kPadding), std::string(kPadding, '\0')) << size;
    }
}

TEST_F(PaddedFileTest, AnEmptyFileIsPaddingAlone) {
    auto file = PaddedFile::open(write(""), kPadding);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size(), 0u);
    EXPECT_EQ(std::string(file->data(), kPadding), std::string(kPadding, '\0'));
}

TEST_F(PaddedFileTest, OnlyARegularFileOpens) {
    EXPECT_FALSE(PaddedFile::open((m_dir / "missing").string(), kPadding));
    EXPECT_FALSE(PaddedFile::open(m_dir.string(), kPadding));
    EXPECT_FALSE(PaddedFile::open("/dev/null", kPadding));
}

TEST_F(PaddedFileTest, AMovedFileKeepsItsBytes) {
    auto opened = PaddedFile::open(write("{\"k\": 1}"), kPadding);
    ASSERT_TRUE(opened);
    PaddedFile moved = std::move(*opened);
    EXPECT_EQ(std::string(moved.data(), moved.size()), "{\"k\": 1}");
    opened = PaddedFile::open(write("other"), kPadding);
    ASSERT_TRUE(opened);
    moved = std::move(*opened);
    EXPECT_EQ(std::string(moved.data(), moved.size()), "other");
}

} // namespace
} // namespace qb

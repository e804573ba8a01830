#include "app/StartupSummary.h"
#include "core/stores/MistakeStore.h"
#include "core/stores/StreakStore.h"
#include "platform/TemporaryFolder.h"
#include "platform/UserDefaults.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

qb::EnvironmentLookup dataIn(const std::filesystem::path& folder) {
    return [folder](std::string_view name) -> std::optional<std::string> {
        if (name == "QUILLBROOK_DATA_DIR")
            return folder.string();
        return std::nullopt;
    };
}

} // namespace

TEST(StartupSummary, SumsUpTheContentAndTheSavedState) {
    qb::TemporaryFolder temporary;
    auto content = temporary.path() / "content.json";
    std::ofstream(content) << R"({"subjects": [{"icon": "wifi"}, {"icon": "cz"}],
        "net": {"lessons": [{"id": 1}, {"id": 2}, {"id": 3}]},
        "progress": {"keys": {"net.3": "net_three"}}})";
    auto data = temporary.path() / "data";
    {
        auto opened = qb::openUserDefaults(dataIn(data));
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->setBool("done.net.1", true);
        opened.store->setBool("done.net_three", true);
        opened.store->setInt(qb::StreakStore::bestKey, 9);
        std::string mistakes =
            R"([{"id": "wifi|q", "subjectKey": "wifi", "topic": "", "prompt": "q",
            "options": [], "correct": -1, "answer": "a", "expl": "", "wrongCount": 1, "lastWrong": 1.0}])";
        opened.store->setData(qb::MistakeStore::storageKey,
                              qb::Bytes(mistakes.begin(), mistakes.end()));
    }
    auto summary = qb::summarizeStartup(content, dataIn(data));
    ASSERT_TRUE(summary.ok) << summary.line;
    EXPECT_EQ(summary.line, "quillbrook: 2 subjects; 2 of 3 exercises and 2 of 4 units done; "
                            "streak 0 (best 9); 1 mistakes to review; saved in " +
                                data.string());
}

TEST(StartupSummary, MissingContentIsEmptyAndAnUnusableDataFolderIsReported) {
    qb::TemporaryFolder temporary;
    auto summary =
        qb::summarizeStartup(temporary.path() / "missing.json", dataIn(temporary.path()));
    ASSERT_TRUE(summary.ok) << summary.line;
    EXPECT_EQ(
        summary.line.rfind("quillbrook: 0 subjects; 0 of 0 exercises and 0 of 1 units done", 0), 0u)
        << summary.line;

    std::ofstream(temporary.path() / "file") << "x";
    auto blocked = qb::summarizeStartup(temporary.path() / "missing.json",
                                        dataIn(temporary.path() / "file" / "data"));
    EXPECT_FALSE(blocked.ok);
    EXPECT_EQ(blocked.line.rfind("quillbrook: cannot open the saved state: ", 0), 0u)
        << blocked.line;
}

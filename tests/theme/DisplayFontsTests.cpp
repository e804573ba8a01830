#include "theme/DisplayFonts.h"

#include <atomic>
#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace qb {
namespace {

// Resource files by name; every lookup is recorded.
struct Resources {
    explicit Resources(std::set<std::string> files) : present(std::move(files)) {}

    std::set<std::string> present;
    std::vector<std::string> asked;

    FontFileLookup lookup() {
        return [this](std::string_view name,
                      std::string_view extension) -> std::optional<std::string> {
            std::string file = std::string(name) + "." + std::string(extension);
            asked.push_back(file);
            if (present.contains(file)) {
                return "/fonts/" + file;
            }
            return std::nullopt;
        };
    }
};

TEST(DisplayFonts, BothFilesRegisterTheFaceWithLiningNumerals) {
    Resources resources({"PlayfairDisplay.ttf", "PlayfairDisplay-Italic.ttf"});
    DisplayFonts display(resources.lookup());
    EXPECT_TRUE(display.registered());
    EXPECT_TRUE(display.registered());
    EXPECT_EQ(resources.asked,
              (std::vector<std::string>{"PlayfairDisplay.ttf", "PlayfairDisplay-Italic.ttf"}));
    auto files = display.files();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].path, "/fonts/PlayfairDisplay.ttf");
    EXPECT_EQ(files[0].faceName, "PlayfairDisplayRoman-Bold");
    EXPECT_EQ(files[1].faceName, "PlayfairDisplayItalic-Black");
    EXPECT_TRUE(files[1].italic);

    DisplayFont upright = display.font(22, false);
    EXPECT_EQ(upright, (DisplayFont{"PlayfairDisplayRoman-Bold", 22, 700, false, true}));
    EXPECT_EQ(display.font(22, false), upright);
    EXPECT_EQ(display.cacheKeys(), (std::vector<std::string>{"PlayfairDisplayRoman-Bold/22.0"}));

    DisplayFont italic = display.font(19, true);
    EXPECT_EQ(italic, (DisplayFont{"PlayfairDisplayItalic-Black", 19, 900, true, true}));
}

TEST(DisplayFonts, CacheHoldsOneEntryPerFaceAndSize) {
    Resources resources({"PlayfairDisplay.ttf", "PlayfairDisplay-Italic.ttf"});
    DisplayFonts display(resources.lookup());
    display.font(17, false);
    display.font(17.0, false);
    display.font(17, true);
    display.font(15.5, false);
    EXPECT_EQ(display.cacheKeys(), (std::vector<std::string>{"PlayfairDisplayItalic-Black/17.0",
                                                             "PlayfairDisplayRoman-Bold/15.5",
                                                             "PlayfairDisplayRoman-Bold/17.0"}));
}

TEST(DisplayFonts, MissingFilesFallBackToTheSystemSerif) {
    struct Case {
        std::set<std::string> present;
        std::vector<std::string> asked;
        std::size_t registeredFiles;
    } cases[] = {
        // Without the upright file the italic one is never looked up.
        {{"PlayfairDisplay-Italic.ttf"}, {"PlayfairDisplay.ttf"}, 0},
        {{}, {"PlayfairDisplay.ttf"}, 0},
        // Without the italic file the upright fonts stay registered, but nothing uses them.
        {{"PlayfairDisplay.ttf"}, {"PlayfairDisplay.ttf", "PlayfairDisplay-Italic.ttf"}, 1},
    };
    for (const Case& c : cases) {
        Resources resources(c.present);
        DisplayFonts display(resources.lookup());
        EXPECT_FALSE(display.registered());
        EXPECT_EQ(resources.asked, c.asked);
        EXPECT_EQ(display.files().size(), c.registeredFiles);
        EXPECT_EQ(display.font(22, false), (DisplayFont{"", 22, 700, false, false}));
        EXPECT_EQ(display.font(22, true), (DisplayFont{"", 22, 900, true, false}));
        EXPECT_TRUE(display.font(22, true).systemSerif());
        EXPECT_TRUE(display.cacheKeys().empty());
        EXPECT_FALSE(display.navigationTitleFonts());
    }
}

TEST(DisplayFonts, NavigationTitlesUseTheUprightFace) {
    Resources resources({"PlayfairDisplay.ttf", "PlayfairDisplay-Italic.ttf"});
    DisplayFonts display(resources.lookup());
    auto titles = display.navigationTitleFonts();
    ASSERT_TRUE(titles);
    EXPECT_EQ(titles->largeTitle, (DisplayFont{"PlayfairDisplayRoman-Bold", 32, 700, false, true}));
    EXPECT_EQ(titles->title, (DisplayFont{"PlayfairDisplayRoman-Bold", 18, 700, false, true}));
}

TEST(DisplayFonts, RegistersOnceUnderConcurrentFirstUse) {
    std::atomic<int> lookups = 0;
    DisplayFonts display(
        [&](std::string_view name, std::string_view) -> std::optional<std::string> {
            ++lookups;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return std::string(name);
        });
    std::vector<std::thread> threads;
    std::atomic<int> registered = 0;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] { registered += display.registered() ? 1 : 0; });
    }
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_EQ(lookups, 2);
    EXPECT_EQ(registered, 4);
}

TEST(DisplayFonts, SizesPrintAsDoublesDo) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {18, "18.0"},    {15.5, "15.5"},
        {22, "22.0"},    {0, "0.0"},
        {0.1, "0.1"},    {1.0 / 3, "0.3333333333333333"},
        {1e16, "1e+16"}, {123456789, "123456789.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(doubleText(c.value), c.text) << c.text;
    }
    EXPECT_EQ(DisplayFonts::cacheKey("PlayfairDisplayRoman-Bold", 22),
              "PlayfairDisplayRoman-Bold/22.0");
}

} // namespace
} // namespace qb

#include "app/WebLauncher.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

qb::LaunchOptions parse(std::vector<const char*> args) {
    args.insert(args.begin(), "quillbrook");
    return qb::parseLaunchOptions(static_cast<int>(args.size()), args.data());
}

} // namespace

TEST(LaunchOptions, PortAndBrowserChoices) {
    auto defaults = parse({});
    EXPECT_FALSE(defaults.port);
    EXPECT_TRUE(defaults.openBrowser);
    EXPECT_TRUE(defaults.error.empty());

    auto chosen = parse({"--no-browser", "--port", "8123"});
    EXPECT_EQ(chosen.port, 8123);
    EXPECT_FALSE(chosen.openBrowser);
    EXPECT_EQ(parse({"--port=0"}).port, 0);
    // Options of other parts of the program pass through untouched.
    EXPECT_TRUE(parse({"--open-url", "quillbrook://auth-callback"}).error.empty());
}

TEST(LaunchOptions, AMalformedPortIsAnError) {
    for (auto bad : {"65536", "-1", "80a", "", "0x10"})
        EXPECT_FALSE(parse({"--port", bad}).error.empty()) << bad;
    EXPECT_FALSE(parse({"--port"}).error.empty());
}

#include "app/WebLauncher.h"
#include "platform/TemporaryFolder.h"
#include "support/ChildProcess.h"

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
    EXPECT_TRUE(parse({"--help"}).showHelp);
}

TEST(LaunchOptions, AnUnknownArgumentIsAnError) {
    for (std::vector<const char*> args : std::vector<std::vector<const char*>>{
             {"--no-brwoser"},
             {"--no-browser", "--prot", "8080"},
             {"-n"},
             {"stray"},
             {"--no-browser", "--open-url", "quillbrook://auth-callback"},
         }) {
        auto const options = parse(args);
        EXPECT_NE(options.error.find("unknown option"), std::string::npos) << args.back();
    }
}

// What the person at the terminal sees: a mistyped option starts nothing.
TEST(LaunchOptions, TheProgramRefusesAnUnknownOptionWithUsageAndExitTwo) {
    qb::TemporaryFolder runtime;
    auto run = [&](const char* option) {
        return qb::test::runToEnd({{QB_TEST_BINARY_DIR "/src/app/quillbrook", option},
                                   {{"XDG_RUNTIME_DIR", runtime.path().string()},
                                    {"QUILLBROOK_DATA_DIR", (runtime.path() / "data").string()},
                                    {"PATH", "/nonexistent"}},
                                   {},
                                   std::nullopt});
    };
    auto const [refused, refusal] = run("--no-brwoser");
    EXPECT_TRUE(refused.exited);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refusal.find("unknown option --no-brwoser"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("usage: quillbrook"), std::string::npos) << refusal;
    EXPECT_EQ(refusal.find("running at"), std::string::npos) << "nothing was started";

    auto const [helped, help] = run("--help");
    EXPECT_TRUE(helped.exited);
    EXPECT_EQ(helped.status, 0);
    for (auto option : {"--port N", "--no-browser", "--open-url URL", "--help"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(LaunchOptions, AMalformedPortIsAnError) {
    for (auto bad : {"65536", "-1", "80a", "", "0x10"})
        EXPECT_FALSE(parse({"--port", bad}).error.empty()) << bad;
    EXPECT_FALSE(parse({"--port"}).error.empty());
}

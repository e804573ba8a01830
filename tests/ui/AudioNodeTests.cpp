/*
 * Follows audio state both ways between a player and the page. A tree holding an Audio node is
 * shown in a test host: the player's source, rate, volume and seek come out as attributes of the
 * audio element, and media reports given to that element reach the player's listener. The last
 * test covers the text form of such reports, checking which client messages parse and which event
 * fields they fill.
 */
#include "platform/audio/AudioPlayer.h"
#include "ui/Audio.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/testing/TestHost.h"
#include "ui/web/ClientMessage.h"

#include <gtest/gtest.h>

using namespace qb;
using namespace qb::ui;
using Kind = MediaEvent::Kind;

TEST(AudioNode, ThePageGetsTheElementAsThePlayerAsksForIt) {
    TestHost host;
    auto player = std::make_shared<AudioPlayer>(host.queue());
    host.show([&] { return VStack({}, Text("Listening"), Audio(player).id("voice")); });
    auto html = host.html();
    EXPECT_NE(html.find("<audio"), std::string::npos);
    EXPECT_EQ(html.find(" src="), std::string::npos) << "nothing to play yet";
    EXPECT_EQ(html.find(" controls"), std::string::npos) << "the element is unseen";

    player->load("/media/abc");
    player->setRate(1.25);
    player->setVolume(0.4);
    player->seek(61.25);
    player->play();
    host.window().setNeedsUpdate();
    host.update();
    html = host.html();
    auto const& e = player->element();
    // Fractions are printed with three decimals, so 1.25 becomes 1.250. The two command numbers
    // are read from the player, which keeps the test free of how they are counted.
    for (std::string const& expected :
         std::vector<std::string>{" src=\"/media/abc\"", " data-play=\"1\"", " data-rate=\"1.250\"",
                                  " data-vol=\"0.400\"", " data-seek=\"61.250\"",
                                  " data-seek-cmd=\"" + std::to_string(e.seekCommand) + "\"",
                                  " data-cmd=\"" + std::to_string(e.command) + "\""})
        EXPECT_NE(html.find(expected), std::string::npos) << expected << "\n" << html;
}

TEST(AudioNode, ReportsReachThePlayerEvenUnderASheetOrWhenDisabled) {
    TestHost host;
    auto player = std::make_shared<AudioPlayer>(host.queue());
    bool sheet = true;
    std::vector<Kind> heard;
    // Set before load and play, yet heard ends up with only the two reported kinds, so neither
    // call adds an event of its own here.
    player->setListener([&](const MediaEvent& e) { heard.push_back(e.kind); });
    player->load("/media/abc");
    player->play();
    host.show([&] {
        return VStack({}, Audio(player).id("voice"))
            .disabled(true)
            .sheet(Binding<bool>([&] { return sheet; }, [&](bool v) { sheet = v; }),
                   [] { return Text("Covering"); });
    });
    auto element = host.find(byId("voice"));
    ASSERT_TRUE(element);
    // Copied while the player exists, because the last report is sent after the player is reset.
    auto const command = player->element().command;
    EXPECT_TRUE(element.report({Kind::playing, 0, 4, command, {}}));
    EXPECT_TRUE(host.find(byId("voice")).report({Kind::ended, 4, 4, command, {}}));
    EXPECT_EQ(heard, (std::vector<Kind>{Kind::playing, Kind::ended}));
    EXPECT_TRUE(player->hasEnded());

    // A player that is gone leaves an element whose reports go nowhere.
    player.reset();
    // True here means that the element took the report, not that a player heard it.
    EXPECT_TRUE(host.find(byId("voice")).report({Kind::position, 1, 4, command, {}}));
}

TEST(AudioNode, ThePageScriptsReportsAreReadAndWhatIsNotOneIsRefused) {
    auto report =
        parseClientMessage(R"({"t":"media","id":"q2","k":"position","v":12.5,"d":60,"c":7,"s":3})");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->event.type, PageEvent::Type::media);
    EXPECT_EQ(report->event.key, "position");
    EXPECT_DOUBLE_EQ(report->event.number, 12.5);
    EXPECT_DOUBLE_EQ(report->event.duration, 60);
    EXPECT_EQ(report->event.command, 7u);
    // An error parses without v, d or c, and its 500 characters are cut to 200.
    auto error = parseClientMessage(R"({"t":"media","id":"q2","k":"error","e":")" +
                                    std::string(500, 'x') + R"("})");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->event.text.size(), 200u);
    // In turn: an unknown kind, no kind, and no id.
    for (auto bad : {R"({"t":"media","id":"q2","k":"exploded"})", R"({"t":"media","id":"q2"})",
                     R"({"t":"media","k":"ended"})"})
        EXPECT_FALSE(parseClientMessage(bad)) << bad;
}

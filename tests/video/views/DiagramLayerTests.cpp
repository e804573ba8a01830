#include "ui/Canvas.h"
#include "video/views/DiagramDrawing.h"
#include "video/views/PlayerViewFixture.h"

#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <numbers>
#include <set>
#include <string>

namespace qb::test {
namespace {

using namespace std::chrono_literals;

// A wave slid in its window is the wave of its phase: at every place of the span the strip,
// moved by its shift, is where the wave y = mid + amplitude·sin(phase + halfTurns·π·t) is.
TEST(DiagramLayers, ASlidWaveStripIsTheWaveOfItsPhase) {
    const double pi = std::numbers::pi;
    const ui::Size panel{326, 138};
    for (const double animTime : {0.0, 0.04, 1.7, 13.33, 250.0}) {
        const DiagramFrame frame{
            VideoVisualTheme::wave, ui::Color::white, animTime, 0.5, true, 0, 2, true};
        const auto strips = waveStrips(frame, panel);
        const double phases[] = {2.4 * animTime, -1.7 * animTime};
        for (std::size_t k = 0; k < strips.size(); ++k) {
            const WaveStrip& s = strips[k];
            const double x0 = 0.08 * panel.width;
            EXPECT_NEAR(s.windowLeft + s.lineWidth / 2, x0, 1e-9);
            for (const double t : {0.0, 0.21, 0.5, 0.93, 1.0}) {
                // Where the place x0 + span·t lies on the strip, and the strip's wave there.
                const double onStrip = x0 + s.span * t - s.windowLeft + s.shift;
                const double turns = (onStrip - s.lineWidth / 2) / s.span;
                ASSERT_GE(turns, -1e-3) << animTime;
                ASSERT_LE(s.lineWidth / 2 + s.span * turns, s.stripWidth + 1e-3) << animTime;
                const double drawn = s.mid + s.amplitude * std::sin(s.halfTurns * pi * turns);
                const double wave =
                    s.mid + s.amplitude * std::sin(phases[k] + s.halfTurns * pi * t);
                EXPECT_NEAR(drawn, wave, 0.3) << "wave " << k << " at " << animTime << ", t " << t;
            }
        }
    }
}

// The canvases of the player, by identity: what the page was sent for each.
void collectCanvases(const ui::TestNode& node, std::map<std::uint64_t, ui::TestNode>& out) {
    if (node.kind() == ui::NodeKind::canvas)
        out.emplace(node.node().identity(), node);
    for (const ui::TestNode& child : node.children())
        collectCanvases(child, out);
}

// What a phone's page reports for a measured view not yet sized: the frame's size where it
// sets one, else the diagram panel's. One at a time, as the host updates after each (and a node
// is valid until then); false when every view has its size.
struct PhonePage {
    std::set<std::uint64_t> sized; // the geometry readers reported already
    bool sizeOne(ui::TestHost& host);
};
bool PhonePage::sizeOne(ui::TestHost& host) {
    std::vector<ui::TestNode> measured;
    const std::function<void(const ui::TestNode&)> walk = [&](const ui::TestNode& node) {
        if (node.kind() == ui::NodeKind::canvas || node.kind() == ui::NodeKind::geometry)
            measured.push_back(node);
        for (const ui::TestNode& child : node.children())
            walk(child);
    };
    walk(host.root());
    for (ui::TestNode& node : measured) {
        const auto frame = node.frame();
        const ui::Size size{frame && frame->width ? *frame->width : 326,
                            frame && frame->height ? *frame->height : 138};
        if (node.kind() == ui::NodeKind::canvas && node.data<ui::CanvasData>().size == size)
            continue;
        if (node.kind() == ui::NodeKind::geometry && sized.contains(node.node().identity()))
            continue;
        sized.insert(node.node().identity());
        node.resize(size);
        return true;
    }
    return false;
}

// A tick of a playing wave video changes the moving layer and nothing else that is drawn: the
// layers below and above, the waves' strips (which only slide), the time bar and the HUD's
// glyph keep their markup, so the page is sent none of them again.
using DiagramLayersInThePlayer = PlayerViewFixture;

TEST_F(DiagramLayersInThePlayer, ATickRedrawsOnlyTheMovingLayer) {
    InteractiveVideo video = checkpointVideo();
    video.subjectKey = "bolt";
    video.scenes[0].keywords = {"vlna", "sonda"};
    show(video);
    player->toggleSound();
    player->seekTo(3, true);
    refresh();
    PhonePage page;
    for (int views = 0; views < 100 && page.sizeOne(host); ++views)
        refresh();

    std::map<std::uint64_t, ui::TestNode> before;
    collectCanvases(host.root(), before);
    std::map<std::uint64_t, std::string> markup;
    std::map<std::uint64_t, std::string> names;
    for (const auto& [identity, node] : before) {
        markup[identity] = node.data<ui::CanvasData>().markup;
        names[identity] = node.explicitId().value_or("");
    }
    ASSERT_GE(before.size(), 6u); // below, two strips, moving, above, time bar, speaker

    host.advance(40ms);
    std::map<std::uint64_t, ui::TestNode> after;
    collectCanvases(host.root(), after);
    ASSERT_EQ(after.size(), before.size());
    int moved = 0;
    for (const auto& [identity, node] : after) {
        ASSERT_TRUE(markup.contains(identity));
        EXPECT_NE(node.data<ui::CanvasData>().size.width, 0) << names[identity];
        const bool changed = node.data<ui::CanvasData>().markup != markup[identity];
        EXPECT_EQ(changed, names[identity] == "moving-0") << names[identity];
        moved += changed ? 1 : 0;
    }
    EXPECT_EQ(moved, 1);
}

} // namespace
} // namespace qb::test

/*
 * Draws the burst from the clock: each body pass turns the time since startDate into a progress
 * value, and the geometry reader places the pieces for that progress and the size it is given. The
 * tick count holds no position; it only brings on the next pass and keys the animation.
 */
#include "theme/kit/ConfettiBurst.h"

#include "platform/MainQueue.h"
#include "theme/Confetti.h"
#include "ui/Layout.h"

namespace qb {

namespace {

ui::Node pieceNode(const ConfettiPiece& piece, const ConfettiSpot& spot, double opacity) {
    const Srgb& c = confettiColors()[piece.color];
    ui::Color color = ui::Color::srgb(c.red, c.green, c.blue);
    double s = piece.size;
    if (piece.isCircle) {
        return ui::Circle()
            .fill(color)
            .frame(s, s)
            .offset(spot.x - s / 2, spot.y - s / 2)
            .opacity(opacity);
    }
    // The offset moves the top-leading corner so that the piece is centred on its spot: size 10
    // gives a 14 by 6.4 paper, shifted back by 7 and 3.2.
    return ui::RoundedRectangle(0.3 * s)
        .fill(color)
        .frame(1.4 * s, 0.64 * s)
        .rotationEffect(spot.rotation)
        .offset(spot.x - 0.7 * s, spot.y - 0.32 * s)
        .opacity(opacity);
}

} // namespace

ui::Node ConfettiBurst::body(ui::ViewContext& context) const {
    // Each update draws the burst as it will be one step later; the page's linear transition
    // over that step keeps the pieces where the clock says they are.
    ui::State<int> ticks = context.state(0);
    double elapsed = std::chrono::duration<double>(context.queue().now() - startDate).count();
    double t = confettiProgress(elapsed + step, duration);
    // Before startDate elapsed is negative, so the timer already runs and waits for the start.
    // From `duration` on no timer is attached and the updates end.
    bool running = duration > 0 && elapsed < duration;
    ui::Node burst = ui::GeometryReader([t](ui::Size size) {
        std::vector<ui::Node> pieces;
        for (const ConfettiDraw& draw : confettiFrame(t, size.width, size.height)) {
            pieces.push_back(pieceNode(*draw.piece, draw.spot, draw.opacity));
        }
        return ui::ZStack({.alignment = ui::Alignment::topLeading}, std::move(pieces));
    });
    burst.allowsHitTesting(false).accessibilityHidden(true).animation(
        ui::Animation::linear(step).evenWithReduceMotion(), *ticks);
    if (running) {
        burst.onTimer(step, [ticks] { ticks.set(*ticks + 1); });
    }
    return burst;
}

} // namespace qb

/*
 * Computes a confetti burst without drawing it. Elapsed time becomes progress, and confettiFrame
 * turns progress and canvas size into a position, rotation and opacity for each piece of a fixed
 * set.
 */
#include "theme/Confetti.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qb {

namespace {

std::array<ConfettiPiece, confettiPieceCount> buildPieces() {
    std::array<ConfettiPiece, confettiPieceCount> pieces{};
    // Everything derives from the index, with no randomness. Piece 1 gets speed 37 / 145 + 0.35,
    // about 0.61, size 6 and spin 143. Size and colour both follow i % 6, so pieces of one colour
    // share a size.
    for (std::size_t i = 0; i < confettiPieceCount; ++i) {
        double sign = i % 2 == 1 ? 1.0 : -1.0;
        pieces[i] = ConfettiPiece{
            .angle = static_cast<double>(i) / 32.0 * 2.0 * std::numbers::pi - std::numbers::pi,
            .speed = static_cast<double>((37 * i) % 100) / 145.0 + 0.35,
            .size = static_cast<double>((19 * i) % 6 + 5),
            .spin = sign * static_cast<double>((23 * i) % 180 + 120),
            .color = i % 6,
            .isCircle = i % 3 == 0,
        };
    }
    return pieces;
}

} // namespace

const std::array<Srgb, 6>& confettiColors() {
    static constexpr std::array<Srgb, 6> colors{{
        {0.851, 0.38, 0.165},
        {0.878, 0.635, 0.106},
        {0.118, 0.541, 0.298},
        {0.18, 0.42, 0.851},
        {0.788, 0.239, 0.478},
        {0.482, 0.29, 0.784},
    }};
    return colors;
}

const std::array<ConfettiPiece, confettiPieceCount>& confettiPieces() {
    // Built once and kept for the program's life, so the piece pointers in a frame stay valid.
    static const std::array<ConfettiPiece, confettiPieceCount> pieces = buildPieces();
    return pieces;
}

double confettiProgress(double elapsed, double duration) {
    // The negated test also catches a NaN duration.
    if (!(duration > 0) || std::isnan(elapsed)) {
        return 1;
    }
    return std::clamp(elapsed / duration, 0.0, 1.0);
}

double confettiEase(double t) {
    // Needs t of at most 1, since a negative base with this exponent gives NaN.
    return 1 - std::pow(1 - t, 2.2);
}

double confettiOpacity(double t) {
    // At t = 0.81, f is 0.5 and the opacity 0.44.
    double f = (t - 0.62) / 0.38;
    return f < 1 ? 0.88 * (1 - std::max(f, 0.0)) : 0.0;
}

bool confettiVisible(double t) {
    return t > 0 && t < 1;
}

// Pieces leave from the middle, 36 % down, with the vertical flight flattened to 0.72. The t * t
// term adds a fall of up to 42 % of the height.
ConfettiSpot confettiSpot(const ConfettiPiece& piece, double t, double w, double h) {
    double reach = confettiEase(t) * std::min(w, h) * 0.88 * piece.speed;
    return ConfettiSpot{
        .x = 0.5 * w + std::cos(piece.angle) * reach,
        .y = 0.36 * h + std::sin(piece.angle) * reach * 0.72 + 0.42 * h * t * t,
        .rotation = t * piece.spin,
    };
}

std::vector<ConfettiDraw> confettiFrame(double t, double w, double h) {
    std::vector<ConfettiDraw> draws;
    if (!confettiVisible(t)) {
        return draws;
    }
    double opacity = confettiOpacity(t);
    draws.reserve(confettiPieceCount);
    for (const ConfettiPiece& piece : confettiPieces()) {
        draws.push_back(ConfettiDraw{confettiSpot(piece, t, w, h), opacity, &piece});
    }
    return draws;
}

} // namespace qb

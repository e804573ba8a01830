#pragma once

#include "theme/Rgb.h"

#include <array>
#include <cstddef>
#include <vector>

namespace qb {

// One paper piece of the confetti burst; the same 32 pieces every time.
struct ConfettiPiece {
    double angle = 0; // radians
    double speed = 0; // fraction of the burst radius
    double size = 0;  // points
    double spin = 0;  // degrees over the whole burst
    std::size_t color = 0;
    bool isCircle = false;
};

inline constexpr std::size_t confettiPieceCount = 32;

const std::array<Srgb, 6>& confettiColors();
const std::array<ConfettiPiece, confettiPieceCount>& confettiPieces();

// Progress of the burst, 0 to 1, `elapsed` seconds after its start. A burst without a
// positive duration is over at once.
double confettiProgress(double elapsed, double duration);

// The ease-out of the outward flight: 1 − (1 − t)^2.2.
double confettiEase(double t);

// 0.88 until 62 % of the burst, then a linear fade to 0 at its end.
double confettiOpacity(double t);

// Pieces are drawn only strictly between the start and the end.
bool confettiVisible(double t);

// Where a piece stands at progress t on a canvas of w by h (origin top left, y down).
struct ConfettiSpot {
    double x = 0;
    double y = 0;
    double rotation = 0; // degrees
};

ConfettiSpot confettiSpot(const ConfettiPiece& piece, double t, double w, double h);

// Everything drawn in one frame, in piece order; empty when nothing is visible.
struct ConfettiDraw {
    ConfettiSpot spot;
    double opacity = 0;
    const ConfettiPiece* piece = nullptr;
};

std::vector<ConfettiDraw> confettiFrame(double t, double w, double h);

} // namespace qb

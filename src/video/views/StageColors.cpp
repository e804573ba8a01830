/*
 * Supplies the stage's colours as one shared constant table that callers read by reference.
 */
#include "video/views/StageColors.h"

namespace qb {

const StageColors& stageColors() {
    // Built on the first call only; later calls return the same object, so a kept reference stays
    // valid.
    static const StageColors colors{
        .bg = ui::Color::srgb(0.078, 0.071, 0.063),
        .surface = ui::Color::srgb(0.125, 0.114, 0.102),
        .surfaceElevated = ui::Color::srgb(0.165, 0.149, 0.133),
        .ink = ui::Color::srgb(0.969, 0.949, 0.918),
        .ink2 = ui::Color::srgb(0.761, 0.718, 0.659),
        .emerald = ui::Color::srgb(0.298, 0.761, 0.494),
        .coral = ui::Color::srgb(1.0, 0.42, 0.369),
        .gold = ui::Color::srgb(0.949, 0.733, 0.322),
    };
    return colors;
}

} // namespace qb

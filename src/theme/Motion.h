#pragma once

namespace qb {

// A shared animation timing.
struct MotionTiming {
    enum class Curve { easeOut, spring };

    Curve curve = Curve::easeOut;
    double duration = 0;        // seconds; ease-out curves
    double response = 0;        // seconds; springs
    double dampingFraction = 0; // springs
    double blendDuration = 0;   // springs
    // Runs even when the learner asked for reduced motion (the rare change whose movement is
    // the point, such as the whole page changing colour mode).
    bool evenWithReduceMotion = false;

    friend bool operator==(const MotionTiming&, const MotionTiming&) = default;
};

// The kit's three timings, used by every kit view and by the model's animated changes.
struct Motion {
    // Press feedback of buttons and chips.
    static constexpr MotionTiming press{MotionTiming::Curve::easeOut, 0.16, 0, 0, 0};
    // Things moving into their resting place (appear, progress).
    static constexpr MotionTiming settle{MotionTiming::Curve::easeOut, 0.28, 0, 0, 0};
    // Answer feedback.
    static constexpr MotionTiming feedback{MotionTiming::Curve::spring, 0, 0.32, 0.82, 0};
    // The change of colour mode: `settle`, also with reduced motion.
    static constexpr MotionTiming modeSwitch{MotionTiming::Curve::easeOut, 0.28, 0, 0, 0, true};
};

} // namespace qb

#pragma once

#include "ui/Geometry.h"

#include <string>

namespace qb::ui {

// How a change moves on the page: a timing curve rendered as a CSS transition or keyframe
// animation. With reduce motion on, changes show their end state at once unless the animation
// says it runs regardless.
class Animation {
public:
    enum class Curve : std::uint8_t { linear, easeIn, easeOut, easeInOut, spring };

    static Animation linear(double duration);
    static Animation easeIn(double duration);
    static Animation easeOut(double duration);
    static Animation easeInOut(double duration);
    // A damped spring: `response` is the period of the undamped oscillation in seconds,
    // `dampingFraction` 1 for no overshoot and below 1 for a bounce.
    static Animation spring(double response, double dampingFraction, double blendDuration = 0);

    Animation delay(double seconds) const;
    Animation evenWithReduceMotion() const;

    Curve curve() const { return m_curve; }
    // Seconds until the motion has settled (a spring's settling time).
    double duration() const;
    double delaySeconds() const { return m_delay; }
    double response() const { return m_response; }
    double dampingFraction() const { return m_damping; }
    bool runsWithReduceMotion() const { return m_evenWithReduceMotion; }

    // "<duration>s <timing function>" with the delay when there is one.
    std::string cssTiming() const;

    friend bool operator==(const Animation&, const Animation&) = default;

private:
    Curve m_curve = Curve::easeInOut;
    double m_duration = 0.35;
    double m_response = 0;
    double m_damping = 1;
    double m_delay = 0;
    bool m_evenWithReduceMotion = false;
};

// How a view enters and leaves: it starts from (and goes back to) these values.
struct Transition {
    double opacity = 1;
    double scale = 1;
    UnitPoint anchor = UnitPoint::center;
    // A shift by a fraction of the view's own size (1 = its full width or height).
    double offsetX = 0;
    double offsetY = 0;

    static Transition fade();
    static Transition scaled(double from, UnitPoint anchor = UnitPoint::center);
    static Transition scaledAndFaded(double from, UnitPoint anchor = UnitPoint::center);
    // Slides in from and out to an edge.
    static Transition move(Edges edge);
    Transition combined(const Transition& other) const;

    bool isIdentity() const { return opacity == 1 && scale == 1 && offsetX == 0 && offsetY == 0; }
    friend bool operator==(const Transition&, const Transition&) = default;
};

} // namespace qb::ui

#include "ui/Animation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

namespace qb::ui {

namespace {

// As "%.3gs" writes it, without the formatted-output machinery: every animated view renders one.
std::string seconds(double s) {
    char buffer[32];
    auto const written =
        std::to_chars(buffer, buffer + sizeof buffer, s, std::chars_format::general, 3);
    std::string out(buffer, written.ptr);
    out += 's';
    return out;
}

struct SpringMotion {
    double settle = 0;
    std::string easing;
};

// Steps the damped spring from 0 to its rest at 1 and samples it into a CSS linear() easing,
// so the page shows the same overshoot as the spring without a frame per step from C++.
SpringMotion simulateSpring(double response, double damping) {
    double const omega = 2 * std::numbers::pi / std::max(response, 0.01);
    double const dt = 0.001;
    double x = 0;
    double v = 0;
    double t = 0;
    std::vector<double> samples{0};
    double lastOutside = 0;
    while (t < 2) {
        double const a = -omega * omega * (x - 1) - 2 * damping * omega * v;
        v += a * dt;
        x += v * dt;
        t += dt;
        samples.push_back(x);
        if (std::abs(x - 1) > 0.002 || std::abs(v) > 0.02)
            lastOutside = t;
    }
    double const settle = std::min(2.0, lastOutside + dt);
    std::string easing = "linear(0";
    int const points = 24;
    for (int i = 1; i <= points; ++i) {
        double const at = settle * i / points;
        auto const index =
            static_cast<size_t>(std::min<double>(samples.size() - 1, std::round(at / dt)));
        double const value = i == points ? 1.0 : samples[index];
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, ",%.4g", value);
        easing += buffer;
    }
    easing += ")";
    return {settle, easing};
}

// Screens use a handful of springs; each is simulated once.
const SpringMotion& springMotion(double response, double damping) {
    static std::map<std::pair<double, double>, SpringMotion> cache;
    auto [it, inserted] = cache.try_emplace({response, damping});
    if (inserted)
        it->second = simulateSpring(response, damping);
    return it->second;
}

} // namespace

Animation Animation::linear(double duration) {
    Animation a;
    a.m_curve = Curve::linear;
    a.m_duration = std::max(0.0, duration);
    return a;
}

Animation Animation::easeIn(double duration) {
    Animation a = linear(duration);
    a.m_curve = Curve::easeIn;
    return a;
}

Animation Animation::easeOut(double duration) {
    Animation a = linear(duration);
    a.m_curve = Curve::easeOut;
    return a;
}

Animation Animation::easeInOut(double duration) {
    Animation a = linear(duration);
    a.m_curve = Curve::easeInOut;
    return a;
}

Animation Animation::spring(double response, double dampingFraction, double blendDuration) {
    (void)blendDuration; // the page starts every transition from the current value anyway
    Animation a;
    a.m_curve = Curve::spring;
    a.m_response = response;
    a.m_damping = dampingFraction;
    a.m_duration = springMotion(response, dampingFraction).settle;
    return a;
}

Animation Animation::delay(double s) const {
    Animation a = *this;
    a.m_delay = std::max(0.0, s);
    return a;
}

Animation Animation::evenWithReduceMotion() const {
    Animation a = *this;
    a.m_evenWithReduceMotion = true;
    return a;
}

double Animation::duration() const {
    return m_duration;
}

std::string Animation::cssTiming() const {
    // A program uses a few timings, asked for again by every change they animate: each is
    // written once per thread, as the number formatting it takes is code nothing else on the
    // way of an event runs.
    thread_local std::map<std::tuple<Curve, double, double, double, double>, std::string> written;
    auto const [at, fresh] =
        written.try_emplace(std::tuple{m_curve, m_duration, m_response, m_damping, m_delay});
    if (!fresh)
        return at->second;
    std::string timing;
    switch (m_curve) {
    case Curve::linear:
        timing = "linear";
        break;
    case Curve::easeIn:
        timing = "cubic-bezier(0.42,0,1,1)";
        break;
    case Curve::easeOut:
        timing = "cubic-bezier(0,0,0.58,1)";
        break;
    case Curve::easeInOut:
        timing = "cubic-bezier(0.42,0,0.58,1)";
        break;
    case Curve::spring:
        timing = springMotion(m_response, m_damping).easing;
        break;
    }
    std::string out = seconds(m_duration) + " " + timing;
    if (m_delay > 0)
        out += " " + seconds(m_delay);
    at->second = out;
    return out;
}

Transition Transition::fade() {
    Transition t;
    t.opacity = 0;
    return t;
}

Transition Transition::scaled(double from, UnitPoint anchor) {
    Transition t;
    t.scale = from;
    t.anchor = anchor;
    return t;
}

Transition Transition::scaledAndFaded(double from, UnitPoint anchor) {
    Transition t = scaled(from, anchor);
    t.opacity = 0;
    return t;
}

Transition Transition::move(Edges edge) {
    Transition t;
    if (contains(edge, Edges::leading))
        t.offsetX = -1;
    if (contains(edge, Edges::trailing))
        t.offsetX = 1;
    if (contains(edge, Edges::top))
        t.offsetY = -1;
    if (contains(edge, Edges::bottom))
        t.offsetY = 1;
    return t;
}

Transition Transition::combined(const Transition& other) const {
    Transition t = *this;
    t.opacity *= other.opacity;
    t.scale *= other.scale;
    if (other.scale != 1)
        t.anchor = other.anchor;
    t.offsetX += other.offsetX;
    t.offsetY += other.offsetY;
    return t;
}

} // namespace qb::ui

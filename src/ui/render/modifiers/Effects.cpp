// Effects: moving, scaling, turning, fading and shadowing a view as drawn, without changing its
// place in the layout; the press effect; and animations and transitions.
#include "ui/Modifiers.h"
#include "ui/render/FrameBuilderParts.h"
#include "ui/render/HtmlRendererParts.h"
#include "ui/render/Identity.h"
#include "ui/render/modifiers/ModifierVisits.h"

#include <chrono>
#include <memory>
#include <string>

namespace qb::ui {

using namespace htmlparts;
using namespace buildparts;
using namespace modifier;

namespace {

// `transform` about `anchor` (a unit point of the element) rather than its centre.
std::string aroundAnchor(const UnitPoint& anchor, const std::string& transform) {
    std::string const ax = num(anchor.x * 100) + "%";
    std::string const ay = num(anchor.y * 100) + "%";
    return "translate(" + ax + "," + ay + ") " + transform + " translate(-" + ax + ",-" + ay + ")";
}

} // namespace

void ModifierRender::operator()(const Offset& m) {
    m_layer->effect = true;
    m_layer->transform = "translate(" + px(m.x) + "," + px(m.y) + ")" + m_layer->transform;
}
void ModifierHash::operator()(const Offset& m) {
    auto const& [x, y] = m;
    h.add(x);
    h.add(y);
}

void ModifierRender::operator()(const Opacity& m) {
    m_layer->effect = true;
    m_layer->opacity *= m.value;
}
void ModifierHash::operator()(const Opacity& m) {
    auto const& [value] = m;
    h.add(value);
}

void ModifierRender::operator()(const Scale& m) {
    m_layer->effect = true;
    m_layer->transform =
        aroundAnchor(m.anchor, "scale(" + num(m.x) + "," + num(m.y) + ")") + m_layer->transform;
}
void ModifierHash::operator()(const Scale& m) {
    auto const& [x, y, anchor] = m;
    h.add(x);
    h.add(y);
    h.add(anchor);
}

void ModifierRender::operator()(const Rotation& m) {
    m_layer->effect = true;
    m_layer->transform =
        aroundAnchor(m.anchor, "rotate(" + num(m.degrees) + "deg)") + m_layer->transform;
}
void ModifierHash::operator()(const Rotation& m) {
    auto const& [degrees, anchor] = m;
    h.add(degrees);
    h.add(anchor);
}

void ModifierRender::operator()(const Shadow& m) {
    m_layer->effect = true;
    m_layer->filter += (m_layer->filter.empty() ? "" : " ") + std::string("drop-shadow(") +
                       px(m.x) + " " + px(m.y) + " " + px(m.radius) + " " + m.color.css() + ")";
}
void ModifierHash::operator()(const Shadow& m) {
    auto const& [color, radius, x, y] = m;
    h.add(color);
    h.add(radius);
    h.add(x);
    h.add(y);
}

void ModifierRender::operator()(const PressEffect& m) {
    if (!m_context.enabled)
        return;
    m_layer->attrs += " data-press";
    m_layer->addStyle("--po:" + num(m.opacity) + ";--ps:" + num(m.scale) + ";");
    if (m.animation)
        m_layer->addStyle("--pt:" + m.animation->cssTiming() + ";");
}
void ModifierHash::operator()(const PressEffect& m) {
    auto const& [opacity, scale, animation] = m;
    h.add(opacity);
    h.add(scale);
    h.add(animation);
}

// Read where a view enters or leaves (the frame's build, FrameBuilder).
void ModifierHash::operator()(const TransitionSet& m) {
    auto const& [transition] = m;
    h.add(transition);
}

namespace {

struct AnimationSlot {
    std::shared_ptr<const WatchedValue> value;
    Clock::time_point until{};
    std::string timing;
};

} // namespace

// While the animation runs, the page transitions the views inside it with its timing.
void ModifierRender::operator()(const AnimationSet&) {
    auto const& animations = m_renderer.m_frame.animations;
    auto it = animations.find(mixIdentity(m_identity, identityStep::watch + m_index));
    if (it != animations.end() && !m_layer->animation)
        m_layer->animation = "--qb-tr:" + it->second + ";";
}
void ModifierScan::operator()(AnimationSet& m) {
    std::uint64_t const key = mixIdentity(m_identity, identityStep::watch + m_index);
    auto& slot = b.useSlot(key, SlotStore::Lifetime::whileBuilt);
    bool const fresh = !slot;
    auto& box = boxIn<AnimationSlot>(slot, AnimationSlot{});
    bool const changed = !fresh && box.value.value && m.value && !box.value.value->equals(*m.value);
    box.value.value = m.value;
    bool const reduce = m_inherited.environment.get<ReduceMotionKey>();
    bool const allowed = m.animation && (!reduce || m.animation->runsWithReduceMotion());
    auto const now = b.m_services.now;
    if (changed && allowed) {
        double const s = m.animation->duration() + m.animation->delaySeconds();
        box.value.until = now + seconds(s);
        box.value.timing = m.animation->cssTiming();
        b.m_animationSeconds[key] = s;
    }
    if (changed && !allowed)
        box.value.until = {};
    // This animation governs the views inside it whether or not it runs now: a view that leaves
    // later leaves with it.
    m_inherited.animation = key;
    if (!box.value.timing.empty() && box.value.until > now) {
        // Running: the views around it are built until it has settled.
        b.noteMoving();
        b.m_frame.log.animations.push_back(key);
        auto& timing = b.m_frame.animations[key] = box.value.timing;
        m_inherited.animationTiming = &timing;
        if (!b.m_animationSeconds.contains(key))
            b.m_animationSeconds[key] =
                std::chrono::duration<double>(box.value.until - now).count();
        b.noteSettle(box.value.until);
    }
}

} // namespace qb::ui

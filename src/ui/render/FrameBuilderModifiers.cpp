#include "platform/MainQueue.h"
#include "ui/View.h"
#include "ui/render/FrameBuilder.h"
#include "ui/render/FrameBuilderParts.h"
#include "ui/render/Identity.h"
#include "ui/render/Ignoring.h"
#include "ui/render/Overloaded.h"

namespace qb::ui {

using namespace modifier;
using namespace buildparts;

namespace {

// A repeating timer that stops when its slot is dropped.
struct TimerSlot {
    TimerHandle handle;
    double interval = 0;
    std::shared_ptr<std::function<void()>> action;
    ~TimerSlot() { handle.cancel(); }
};

struct AnimationSlot {
    std::shared_ptr<const WatchedValue> value;
    Clock::time_point until{};
    std::string timing;
};

// A node handed to a modifier is built in place; copy it first if another node shares it.
Node& ownedView(std::shared_ptr<const Node>& view, Node& holder) {
    if (view.use_count() > 1)
        view = makeFrameShared<Node>(*view);
    auto& owned = const_cast<Node&>(*view);
    owned.setParent(&holder);
    return owned;
}

} // namespace

void FrameBuilder::scanModifiers(Node& node, std::uint64_t identity, Inherited& inherited) {
    auto& mods = node.modifiers();
    bool const reduce = inherited.environment.get<ReduceMotionKey>();
    for (size_t k = 0; k < mods.size(); ++k) {
        std::uint64_t const tid = targetId(identity, k);
        std::visit(
            Overloaded{
                [&](OnTap& m) { addTarget(tid, node, &m, inherited); },
                [&](OnDrag& m) { addTarget(tid, node, &m, inherited); },
                [&](OnScroll& m) { addTarget(tid, node, &m, inherited); },
                [&](AccessibilityAdjustable& m) { addTarget(tid, node, &m, inherited); },
                [&](KeyboardShortcut& m) {
                    std::uint64_t target = node.kind() == NodeKind::button ? targetId(identity) : 0;
                    for (size_t j = 0; !target && j < mods.size(); ++j) {
                        if (std::holds_alternative<OnTap>(mods[j]))
                            target = targetId(identity, j);
                    }
                    if (target)
                        m_frame.shortcuts.push_back({m.key, m.modifiers, target, inherited.layer});
                },
                [&](OnKeyPress& m) {
                    m_frame.keyHandlers.push_back({m.key, &m, inherited.layer});
                },
                [&](OnSubmit& m) { inherited.submit = &m; },
                [&](OnAppear&) { noteLifecycle(node, identity); },
                [&](OnDisappear&) { noteLifecycle(node, identity); },
                [&](OnChange& m) {
                    auto& slot = useSlot(mixIdentity(identity, identityStep::watch + k),
                                         SlotStore::Lifetime::whileBuilt);
                    bool const fresh = !slot;
                    auto& box = boxIn<std::shared_ptr<const WatchedValue>>(slot, m.value);
                    if (!fresh && box.value && m.value && !box.value->equals(*m.value)) {
                        m_changes.push_back([action = m.action, previous = box.value,
                                             current = m.value] { action(*previous, *current); });
                    }
                    box.value = m.value;
                },
                [&](OnTimer& m) {
                    auto& slot = useSlot(mixIdentity(identity, identityStep::watch + k),
                                         SlotStore::Lifetime::whileBuilt);
                    auto& box = boxIn<std::shared_ptr<TimerSlot>>(slot, nullptr);
                    if (box.value && box.value->interval == m.interval) {
                        *box.value->action = m.action;
                        return;
                    }
                    auto timer = std::make_shared<TimerSlot>();
                    timer->interval = m.interval;
                    timer->action = std::make_shared<std::function<void()>>(m.action);
                    std::weak_ptr<std::function<void()>> action = timer->action;
                    double const interval = m.interval > 0.001 ? m.interval : 0.001;
                    timer->handle =
                        m_services.queue->scheduleRepeating(seconds(interval), [action] {
                            if (auto a = action.lock(); a && *a)
                                (*a)();
                        });
                    box.value = std::move(timer);
                },
                [&](AnimationSet& m) {
                    std::uint64_t const key = mixIdentity(identity, identityStep::watch + k);
                    auto& slot = useSlot(key, SlotStore::Lifetime::whileBuilt);
                    bool const fresh = !slot;
                    auto& box = boxIn<AnimationSlot>(slot, AnimationSlot{});
                    bool const changed =
                        !fresh && box.value.value && m.value && !box.value.value->equals(*m.value);
                    box.value.value = m.value;
                    bool const allowed =
                        m.animation && (!reduce || m.animation->runsWithReduceMotion());
                    if (changed && allowed) {
                        double const s = m.animation->duration() + m.animation->delaySeconds();
                        box.value.until = m_services.now + seconds(s);
                        box.value.timing = m.animation->cssTiming();
                        m_animationSeconds[key] = s;
                    }
                    if (changed && !allowed)
                        box.value.until = {};
                    // This animation governs the views inside it whether or not it runs now:
                    // a view that leaves later leaves with it.
                    inherited.animation = key;
                    if (!box.value.timing.empty() && box.value.until > m_services.now) {
                        // Running: the views around it are built until it has settled.
                        noteMoving();
                        m_frame.log.animations.push_back(key);
                        auto& timing = m_frame.animations[key] = box.value.timing;
                        inherited.animationTiming = &timing;
                        if (!m_animationSeconds.contains(key))
                            m_animationSeconds[key] =
                                std::chrono::duration<double>(box.value.until - m_services.now)
                                    .count();
                        noteSettle(box.value.until);
                    }
                },
                [&](Sheet& sheet) {
                    noteUnkeepable();
                    auto const& m = *sheet.spec;
                    if (!m.isPresented || !m.isPresented())
                        return;
                    PendingPresentation p;
                    p.presentation.kind = Presentation::Kind::sheet;
                    p.presentation.identity = mixIdentity(
                        mixIdentity(identity, identityStep::presentation + k), hashText(m.key));
                    p.presentation.options = m.options;
                    p.presentation.dismiss = m.dismiss;
                    p.presentation.onDismiss = m.onDismiss;
                    p.content = m.content;
                    p.inherited = inherited;
                    p.scope = m_scope;
                    m_pending.push_back(std::move(p));
                },
                [&](Alert& alert) {
                    noteUnkeepable();
                    auto const& m = *alert.spec;
                    if (!m.isPresented || !m.isPresented())
                        return;
                    PendingPresentation p;
                    p.presentation.kind = m.confirmationDialog ? Presentation::Kind::confirmation
                                                               : Presentation::Kind::alert;
                    p.presentation.identity = mixIdentity(identity, identityStep::presentation + k);
                    p.presentation.dismiss = m.dismiss;
                    p.presentation.title = m.title;
                    p.presentation.message = m.message;
                    p.presentation.buttons = m.buttons;
                    p.inherited = inherited;
                    p.scope = m_scope;
                    m_pending.push_back(std::move(p));
                },
                [&](Background& m) {
                    build(ownedView(m.view, node), identity, identityStep::modifierView + k,
                          inherited);
                },
                [&](Overlay& m) {
                    build(ownedView(m.view, node), identity, identityStep::modifierView + k,
                          inherited);
                },
                [&](SafeAreaBar& m) {
                    build(ownedView(m.content, node), identity, identityStep::modifierView + k,
                          inherited);
                },
                [&](TabBottomAccessory& m) {
                    noteUnkeepable();
                    build(ownedView(m.content, node), identity, identityStep::modifierView + k,
                          inherited);
                },
                [&](ToolbarItem& m) {
                    noteUnkeepable();
                    Node& item = ownedView(m.content, node);
                    build(item, identity, identityStep::modifierView + k, inherited);
                    if (m_chrome)
                        m_chrome->toolbar.emplace_back(m.placement, &item);
                },
                [&](TabBarHidden& m) {
                    noteUnkeepable();
                    if (m.value && m_tabBarHidden)
                        *m_tabBarHidden = true;
                },
                // What the page shows (the renderer's), settings the build reads where it
                // needs them (FrameBuilder), and the chrome's titles (below).
                Ignoring<
                    Padding, modifier::Frame, FixedSize, LayoutPriority, Offset, Foreground, Tint,
                    Opacity, Scale, Rotation, Shadow, Clip, Hidden, ZIndex, FontSet, FontWeightSet,
                    ItalicSet, MonospacedDigitSet, ContentTransitionNumeric, LineLimit,
                    MinimumScaleFactor, Tracking, TextCaseSet, MultilineTextAlignment, LineSpacing,
                    Disabled, HitTesting, AccessibilityLabel, AccessibilityTraits,
                    AccessibilityHidden, AccessibilityIdentifier, AccessibilityHeading, Identifier,
                    Help, KeyboardTypeSet, EnvironmentValue, TransitionSet, ListRowBackground,
                    ListRowSeparator, PressEffect, Focused, PreferredColorScheme, ContentShape,
                    NavigationTitle, NavigationSubtitle, NavigationTitleInline, BackButtonHidden>{},
            },
            mods[k]);
    }
    if (!m_chrome)
        return;
    // The outermost setting wins: walk from the outside in and keep the first of each.
    for (size_t k = mods.size(); k-- > 0;) {
        std::visit(Overloaded{
                       [&](const NavigationTitle& m) {
                           noteUnkeepable();
                           if (!m_chrome->title)
                               m_chrome->title = m.title;
                       },
                       [&](const NavigationSubtitle& m) {
                           noteUnkeepable();
                           if (!m_chrome->subtitle)
                               m_chrome->subtitle = m.subtitle;
                       },
                       [&](const NavigationTitleInline& m) {
                           noteUnkeepable();
                           if (!m_chrome->inlineTitle)
                               m_chrome->inlineTitle = m.value;
                       },
                       [&](const BackButtonHidden& m) {
                           noteUnkeepable();
                           if (!m_chrome->backHidden)
                               m_chrome->backHidden = m.value;
                       },
                       [](const auto&) {},
                   },
                   mods[k]);
    }
}

} // namespace qb::ui

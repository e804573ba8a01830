/*
 * Turns a tree of views into a finished frame: components are replaced by their bodies, nodes get
 * identities and content hashes, and event targets are registered. Control goes down through
 * build, buildExpanding and buildKind, which calls build again for the children; settings travel
 * down in copies of Inherited, while hashes are put together on the way back up. State lives in
 * slots held by BuildMemory under keys mixed from identities, and the frame logs the slots asked
 * for. ViewContext, at the end, is how a view's body reaches the builder.
 */
#include "ui/render/FrameBuilder.h"

#include "platform/MainQueue.h"
#include "ui/Audio.h"
#include "ui/Canvas.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Navigation.h"
#include "ui/ShapeView.h"
#include "ui/View.h"
#include "ui/render/ContentHash.h"
#include "ui/render/FrameBuilderParts.h"
#include "ui/render/Identity.h"
#include "ui/render/Overloaded.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <type_traits>
#include <unordered_set>

namespace qb::ui {

using namespace modifier;
using namespace buildparts;

namespace {

// The step depends on the id's text and not on the view's position, so a view with an id keeps its
// identity, and with it its state, when its siblings are reordered.
std::uint64_t explicitStep(const std::string& id) {
    return identityStep::explicitId ^ hashText(id);
}

// A view is kept whole with the modifiers its body carries; one with modifiers of its own from
// outside (other than an id) is built every frame.
bool onlyIdentifiers(const Node& node) {
    for (auto const& m : node.modifiers()) {
        if (!std::holds_alternative<Identifier>(m))
            return false;
    }
    return true;
}

} // namespace

FrameBuilder::FrameBuilder(BuildMemory& memory, Services services)
    : m_memory(memory), m_services(std::move(services)),
      m_owned(memory.spare ? std::move(memory.spare) : std::make_unique<ui::Frame>()) {
}

// After a successful build m_owned is null, as the frame went to the caller. A frame still here
// was not handed out, for instance because a body threw, so it is emptied and kept as the spare.
FrameBuilder::~FrameBuilder() {
    if (!m_owned)
        return;
    m_owned->clear();
    m_memory.spare = std::move(m_owned);
}

std::shared_ptr<StateBoxBase>& FrameBuilder::stateSlot(std::uint64_t key) {
    return useSlot(key, SlotStore::Lifetime::whileKept);
}

std::shared_ptr<StateBox<std::uint64_t>> FrameBuilder::localCounter(std::uint64_t viewKey) {
    auto& slot = stateSlot(mixIdentity(viewKey, identityStep::localQueue));
    if (!slot || slot->type != &stateTypeTag<std::uint64_t>)
        slot = std::make_shared<StateBox<std::uint64_t>>(0, m_services.link);
    return std::static_pointer_cast<StateBox<std::uint64_t>>(slot);
}

MainQueue& FrameBuilder::localQueue(std::uint64_t viewKey) {
    m_memory.localQueueViews.insert(viewKey);
    auto counter = localCounter(viewKey);
    if (!m_services.localQueue)
        return *m_services.queue;
    return m_services.localQueue(mixIdentity(viewKey, identityStep::localQueue), counter);
}

std::shared_ptr<StateBoxBase>& FrameBuilder::useSlot(std::uint64_t key,
                                                     SlotStore::Lifetime lifetime) {
    auto& slot = m_memory.slots.use(key, m_scope, lifetime);
    // Logged before the caller can fill the slot: a new slot goes in with a null box and version
    // 0, and build looks up its box at the end.
    m_frame.log.slots.push_back({key, m_scope, lifetime, slot.get(), slot ? slot->version : 0});
    return slot;
}

// The order matters: first the tree, then presentations and history, then the boxes missing from
// the log, and the slots' frame is closed before lifecycle and transitions are finished. The frame
// is moved out at the end, so a builder builds one frame.
std::unique_ptr<ui::Frame> FrameBuilder::build(Node root, const Environment& environment) {
    m_memory.slots.beginFrame();
    bool const reduce = environment.get<ReduceMotionKey>();
    double transactionSeconds = 0;
    // With reduced motion a transaction is dropped unless it says it runs anyway. One of 0.3
    // seconds with a delay of 0.1 settles 0.4 seconds from now.
    if (m_services.transaction && (!reduce || m_services.transaction->runsWithReduceMotion())) {
        m_transactionTiming = m_services.transaction->cssTiming();
        transactionSeconds =
            m_services.transaction->duration() + m_services.transaction->delaySeconds();
        noteSettle(m_services.now + seconds(transactionSeconds));
    }
    m_frame.transactionTiming = m_transactionTiming;
    m_frame.reduceMotion = reduce;

    Inherited inherited;
    inherited.environment = environment;
    inherited.enabled = environment.get<IsEnabledKey>();
    inherited.animationTiming = m_transactionTiming.empty() ? nullptr : &m_transactionTiming;

    // Moved into its place before building, because targets and the children's parent links store
    // addresses of nodes.
    m_frame.root = std::move(root);
    try {
        build(m_frame.root, rootIdentity, 0, inherited);
        buildPresentations();
        countHistory();
    } catch (...) {
        // The last frame stays on screen: give it back the subtrees this one took.
        giveBackKept();
        throw;
    }
    // A slot created after its view asked for it starts at version 0; a change made while
    // building shows as a newer version next frame.
    for (auto& use : m_frame.log.slots) {
        if (!use.box)
            use.box = m_memory.slots.peek(use.key);
    }
    m_memory.slots.endFrame();
    finishLifecycle();

    finishTransitions();
    return std::move(m_owned);
}

void FrameBuilder::applyEnvironment(const Node& node, size_t from, size_t to,
                                    Inherited& inherited) const {
    auto const& mods = node.modifiers();
    // Outer modifiers first, so the innermost setting of a key wins.
    for (size_t k = to; k-- > from;) {
        std::visit(
            Overloaded{
                [&](const EnvironmentValue& m) {
                    inherited.environment = inherited.environment.withRaw(m.key, m.value, m.equals);
                },
                [&](const Disabled& m) {
                    // Disabling works one way: a Disabled with false inside a disabled view
                    // changes nothing. The flag and the environment value are set together, since
                    // addTarget reads the one and view bodies are given the other.
                    if (m.value && inherited.enabled) {
                        inherited.enabled = false;
                        inherited.environment = inherited.environment.with<IsEnabledKey>(false);
                    }
                },
                [&](const PreferredColorScheme& m) {
                    inherited.environment = inherited.environment.with<ColorSchemeKey>(m.scheme);
                },
                [](const auto&) {},
            },
            mods[k]);
    }
}

// Loops because a component's body may itself be a component. The node is replaced in place each
// time, until its kind is no longer component or keepPrevious can supply it from before.
FrameBuilder::Recordings FrameBuilder::expandComponents(Node& node, std::uint64_t& identity,
                                                        Inherited& inherited) {
    Recordings recordings;
    while (node.kind() == NodeKind::component) {
        auto component = node.dataAs<ComponentData>().component;
        if (!recordings.first.active)
            recordings.first = startRecording(node, identity, component, inherited);
        if (!recordings.inputs.active && component->hasInputs() && onlyIdentifiers(node)) {
            recordings.slotsBeforeInputs = m_frame.log.slots.size();
            std::uint64_t const key =
                mixIdentity(identity, reinterpret_cast<std::uintptr_t>(component->type()));
            if (keepPrevious(node, key, *component, inherited)) {
                recordings.kept = true;
                return recordings;
            }
            recordings.inputs = startRecording(node, identity, component, inherited);
            recordings.inputs.keepable = true;
        }
        m_frame.keepAlive.push_back(component);
        ViewContext context(*this, identity, component->type(), inherited.environment);
        Node body = component->build(context);
        // A view that claimed a local queue in an earlier build but not in this one still has its
        // counter asked for, so that the slot counts as used and stands in the log.
        if (!m_memory.localQueueViews.empty() && !context.claimedLocalQueue()) {
            std::uint64_t const view =
                mixIdentity(identity, reinterpret_cast<std::uintptr_t>(component->type()));
            if (m_memory.localQueueViews.contains(view))
                localCounter(view);
        }
        // The body's modifiers are the inner ones and come first. With 2 from the body and 3 from
        // outside, indices 0 and 1 are new, while 2 to 4 have already been applied to the
        // environment.
        size_t const bodyModifiers = body.modifiers().size();
        for (auto& m : node.modifiers())
            body.modifiers().push_back(std::move(m));
        node = std::move(body);
        // An id inside the body is mixed on top of the identity so far, not put in its place, so
        // two components whose bodies use the same id stay apart.
        for (size_t k = bodyModifiers; k-- > 0;) {
            if (auto const* id = std::get_if<Identifier>(&node.modifiers()[k])) {
                identity = mixIdentity(identity, explicitStep(id->id));
                break;
            }
        }
        applyEnvironment(node, 0, bodyModifiers, inherited);
    }
    recordings.slotsAfterChain = m_frame.log.slots.size();
    return recordings;
}

// Without an id the step is the index among the siblings: the third child gets mixIdentity(parent,
// 2), and a view inserted before it would shift it to 3. Settings go into a copy, so they reach
// the descendants but not the siblings.
void FrameBuilder::build(Node& node, std::uint64_t parent, std::uint64_t step,
                         const Inherited& inherited) {
    Inherited here = inherited;
    std::uint64_t identity = mixIdentity(parent, step);
    if (auto const* id = node.findLast<Identifier>())
        identity = mixIdentity(parent, explicitStep(id->id));
    applyEnvironment(node, 0, node.modifiers().size(), here);
    buildExpanding(node, identity, here);
}

void FrameBuilder::buildExpanding(Node& node, std::uint64_t identity, Inherited& here) {
    Recordings const recordings = expandComponents(node, identity, here);
    if (recordings.kept) {
        finishRecordings(recordings, node);
        return;
    }
    node.setIdentity(identity);
    // Read before scanModifiers can change them, so that a view's transition gets the animation
    // around it and not one set on the view itself.
    std::uint64_t const parentAnimation = here.animation;
    const std::string* const parentTiming = here.animationTiming;
    scanModifiers(node, identity, here);

    if (auto const* t = node.findLast<TransitionSet>())
        noteTransition(identity, t->transition, parentAnimation, parentTiming);

    buildKind(node, identity, here);
    // Hashing must wait for buildKind, which can change the node's data, as it does for a canvas,
    // and gives the children the hashes that withChildren reads.
    std::uint64_t const own = ownContentHash(m_frame, node, identity, here.submit != nullptr);
    node.setOwnHash(own);
    node.setContentHash(withChildren(own, node));
    finishRecordings(recordings, node);
}

// What the page shows of the node itself, so a node whose children alone changed is seen as such.
std::uint64_t FrameBuilder::ownContentHash(const ui::Frame& frame, const Node& node,
                                           std::uint64_t identity, bool submitting) {
    ContentHasher h;
    addOwnContent(h, node);
    auto const& mods = node.modifiers();
    for (size_t k = 0; k < mods.size(); ++k) {
        if (!std::holds_alternative<AnimationSet>(mods[k]))
            continue;
        auto it = frame.animations.find(mixIdentity(identity, identityStep::watch + k));
        // An animation with no timing this frame adds empty text, so its start and its end both
        // change the hash.
        h.add(it == frame.animations.end() ? std::string_view() : std::string_view(it->second));
    }
    if (auto it = frame.entrances.find(identity); it != frame.entrances.end()) {
        h.add(it->second.transition);
        h.add(std::string_view(it->second.timing));
    }
    if (node.kind() == NodeKind::textField)
        h.add(submitting);
    // Never 0, which reads as "not built".
    return h.value() | 1;
}

// Children are hashed with their identities and in order, so two views that look alike but change
// places still alter the parent's hash.
std::uint64_t FrameBuilder::withChildren(std::uint64_t own, const Node& node) {
    ContentHasher h;
    h.add(own);
    for (auto const& child : node.children()) {
        h.add(child.identity());
        h.add(child.contentHash());
    }
    return h.value();
}

// Stores the node's address, so the node must stay where it is for as long as the target is used.
// A second target under the same id replaces the first.
void FrameBuilder::addTarget(std::uint64_t id, const Node& node, TargetHandler handler,
                             const Inherited& inherited) {
    Target t;
    t.handler = handler;
    t.node = &node;
    t.submit = inherited.submit;
    t.enabled = inherited.enabled;
    t.layer = inherited.layer;
    m_frame.targets[id] = t;
    m_frame.log.targets.push_back(id);
}

void FrameBuilder::buildKind(Node& node, std::uint64_t identity, const Inherited& inherited) {
    auto buildChildren = [&] {
        auto& children = node.children();
        for (size_t i = 0; i < children.size(); ++i) {
            children[i].setParent(&node);
            build(children[i], identity, i, inherited);
        }
    };
    switch (node.kind()) {
    case NodeKind::button:
        addTarget(targetId(identity), node, &node.dataAs<ButtonData>(), inherited);
        buildChildren();
        return;
    case NodeKind::textField:
        addTarget(targetId(identity), node, &node.dataAs<TextFieldData>(), inherited);
        return;
    case NodeKind::toggle:
        addTarget(targetId(identity), node, &node.dataAs<ToggleData>(), inherited);
        buildChildren();
        return;
    case NodeKind::slider:
        addTarget(targetId(identity), node, &node.dataAs<SliderData>(), inherited);
        return;
    case NodeKind::picker:
        addTarget(targetId(identity), node, &node.dataAs<PickerData>(), inherited);
        return;
    case NodeKind::pager:
        addTarget(targetId(identity), node, &node.dataAs<PagerData>(), inherited);
        buildChildren();
        return;
    case NodeKind::audio:
        addTarget(targetId(identity), node, &node.dataAs<AudioData>(), inherited);
        return;
    case NodeKind::tabView:
        noteUnkeepable();
        buildTabView(node, identity, inherited);
        return;
    case NodeKind::navigationStack:
        noteUnkeepable();
        buildNavigationStack(node, identity, inherited);
        return;
    case NodeKind::geometry: {
        auto& slot =
            useSlot(mixIdentity(identity, identityStep::geometry), SlotStore::Lifetime::whileBuilt);
        // Until a size has been stored in the slot, the content is built with the default Size{}.
        Size const size = boxIn<Size>(slot, Size{}).value;
        addTarget(targetId(identity), node, MeasuredTarget{}, inherited);
        Node content = node.dataAs<GeometryData>().build(size);
        node.children().clear();
        node.children().push_back(std::move(content));
        buildChildren();
        return;
    }
    case NodeKind::canvas: {
        auto& slot =
            useSlot(mixIdentity(identity, identityStep::geometry), SlotStore::Lifetime::whileBuilt);
        Size const size = boxIn<Size>(slot, Size{}).value;
        addTarget(targetId(identity), node, MeasuredTarget{}, inherited);
        // Works on a copy, so that this frame's size and markup do not go into the data the node
        // came with.
        auto data = makeFrameShared<CanvasData>(node.dataAs<CanvasData>());
        data->size = size;
        if (size.width > 0 && size.height > 0 && data->draw) {
            // The prefix comes from the identity alone, so it stays the same from build to build:
            // identity 1000000010 gives c3_.
            CanvasContext context(size, "c" + std::to_string(identity % 1000000007) + "_");
            data->draw(context);
            data->markup = context.markup();
        }
        node.setData(std::move(data));
        return;
    }
    case NodeKind::scrollReader: {
        Node content =
            node.dataAs<ScrollReaderData>().build(ScrollProxy(m_services.commands, identity));
        node.children().clear();
        node.children().push_back(std::move(content));
        buildChildren();
        return;
    }
    default:
        buildChildren();
        return;
    }
}

// ViewContext lives here: it is the builder's face towards views.
ViewContext::ViewContext(FrameBuilder& builder, std::uint64_t identity, const void* viewType,
                         Environment environment)
    : m_builder(builder), m_identity(identity), m_viewType(viewType),
      m_environment(std::move(environment)) {
}

// Slots are told apart by the order of the calls, the first getting step slot + 0 and the second
// slot + 1. A body must therefore ask for them in the same order in each build; skipping one would
// hand later calls their neighbours' state.
std::shared_ptr<StateBoxBase>& ViewContext::nextSlot() {
    std::uint64_t const view =
        mixIdentity(m_identity, reinterpret_cast<std::uintptr_t>(m_viewType));
    return m_builder.stateSlot(mixIdentity(view, identityStep::slot + m_nextSlot++));
}

std::shared_ptr<UpdateLink> ViewContext::updateLink() const {
    return m_builder.link();
}
MainQueue& ViewContext::queue() const {
    return m_builder.queue();
}
MainQueue& ViewContext::quietQueue() const {
    return m_builder.quietQueue();
}
// Uses the same key as expandComponents, the identity mixed with the view type, so that both reach
// one counter.
MainQueue& ViewContext::localQueue() {
    return m_builder.localQueue(
        mixIdentity(m_identity, reinterpret_cast<std::uintptr_t>(m_viewType)));
}
PageActions ViewContext::page() const {
    return m_builder.page();
}
const std::shared_ptr<MediaStore>& ViewContext::media() const {
    return m_builder.media();
}

} // namespace qb::ui

// Navigation chrome and presentations: titles, toolbar items, the tab bar's visibility, sheets and
// alerts. The frame's build hands them to the navigation stack, the tab view and the window's
// layers, which draw them; the node itself shows nothing of them. Their effects reach past the
// node's subtree, so the views around them are built every frame.
#include "ui/Modifiers.h"
#include "ui/render/Identity.h"
#include "ui/render/Overloaded.h"
#include "ui/render/modifiers/ModifierVisits.h"

#include <utility>

namespace qb::ui {

using namespace modifier;

void ModifierScan::operator()(ToolbarItem& m) {
    b.noteUnkeepable();
    Node& item = ownedView(m.content);
    b.build(item, m_identity, identityStep::modifierView + m_index, m_inherited);
    if (b.m_chrome)
        b.m_chrome->toolbar.emplace_back(m.placement, &item);
}

void ModifierScan::operator()(TabBarHidden& m) {
    b.noteUnkeepable();
    if (m.value && b.m_tabBarHidden)
        *b.m_tabBarHidden = true;
}

void ModifierScan::operator()(Sheet& sheet) {
    b.noteUnkeepable();
    auto const& m = *sheet.spec;
    if (!m.isPresented || !m.isPresented())
        return;
    FrameBuilder::PendingPresentation p;
    p.presentation.kind = Presentation::Kind::sheet;
    p.presentation.identity =
        mixIdentity(mixIdentity(m_identity, identityStep::presentation + m_index), hashText(m.key));
    p.presentation.options = m.options;
    p.presentation.dismiss = m.dismiss;
    p.presentation.onDismiss = m.onDismiss;
    p.content = m.content;
    p.inherited = m_inherited;
    p.scope = b.m_scope;
    b.m_pending.push_back(std::move(p));
}

void ModifierScan::operator()(Alert& alert) {
    b.noteUnkeepable();
    auto const& m = *alert.spec;
    if (!m.isPresented || !m.isPresented())
        return;
    FrameBuilder::PendingPresentation p;
    p.presentation.kind =
        m.confirmationDialog ? Presentation::Kind::confirmation : Presentation::Kind::alert;
    p.presentation.identity = mixIdentity(m_identity, identityStep::presentation + m_index);
    p.presentation.dismiss = m.dismiss;
    p.presentation.title = m.title;
    p.presentation.message = m.message;
    p.presentation.buttons = m.buttons;
    p.inherited = m_inherited;
    p.scope = b.m_scope;
    b.m_pending.push_back(std::move(p));
}

// The titles and the back button's setting: the outermost setting wins, so this walks the
// modifiers from the outside in and keeps the first of each.
void ModifierScan::takeChromeTitles() {
    auto& chrome = *b.m_chrome;
    auto const& mods = m_node.modifiers();
    for (size_t k = mods.size(); k-- > 0;) {
        std::visit(Overloaded{
                       [&](const NavigationTitle& m) {
                           b.noteUnkeepable();
                           if (!chrome.title)
                               chrome.title = m.title;
                       },
                       [&](const NavigationSubtitle& m) {
                           b.noteUnkeepable();
                           if (!chrome.subtitle)
                               chrome.subtitle = m.subtitle;
                       },
                       [&](const NavigationTitleInline& m) {
                           b.noteUnkeepable();
                           if (!chrome.inlineTitle)
                               chrome.inlineTitle = m.value;
                       },
                       [&](const BackButtonHidden& m) {
                           b.noteUnkeepable();
                           if (!chrome.backHidden)
                               chrome.backHidden = m.value;
                       },
                       // Only these four are looked for here; the visit above takes the rest.
                       [](const auto&) {},
                   },
                   mods[k]);
    }
}

} // namespace qb::ui

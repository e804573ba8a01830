#include "home/SearchScreen.h"

#include "core/routes/RouteFromPage.h"
#include "home/HomeLook.h"
#include "home/SearchIndex.h"
#include "model/AppModel.h"
#include "platform/MainQueue.h"
#include "theme/RouteSubject.h"
#include "theme/kit/Badge.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/Surface.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/LazyList.h"
#include "ui/Memo.h"
#include "ui/Text.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

namespace qb {

namespace {

// A hit's badge and two lines with the row's padding, as the page draws them.
constexpr double hitRowHeight = 64;

struct IndexSlot {
    std::shared_ptr<const SearchIndex> index;
};

struct SearchState {
    std::string query;
    bool fieldFocused = false;
    bool operator==(const SearchState&) const = default;
};

ui::Node hitRow(AppModel& vm, const Palette& palette, const Hit& hit) {
    std::optional<Subject> style;
    if (!hit.locked)
        if (const auto route = routeFromPage(hit.target))
            style = routeSubject(*route);
    const PhIcon icon = hit.locked ? PhIcon::lock : (style ? style->symbol : PhIcon::arrowUpRight);
    const Accent accent = style ? makeAccent(style->hex, toneFor(vm.mode())) : palette.accent;
    return ui::HStack(
        {.spacing = 14},
        ui::Node(Badge{.symbol = icon, .size = 36, .filled = !hit.locked})
            .environment<AccentKey>(accent),
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 2},
                   styledText(hit.title, ui::TextStyle::body,
                              uiColor(hit.locked ? palette.ink3 : palette.ink),
                              ui::FontWeight::semibold),
                   ui::If(!hit.sub.empty(),
                          styledText(hit.sub, ui::TextStyle::footnote, uiColor(palette.ink2))))
            .multilineTextAlignment(ui::HorizontalAlignment::leading)
            .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading}));
}

ui::Node noResults(AppModel& vm, const Palette& palette) {
    // The usual placeholder of an empty search, in the interface language, addressing the
    // learner as the rest of the app does.
    const bool english = vm.lang() == UiLang::en;
    return ui::VStack({.spacing = 10},
                      ui::Node(PhIconView{PhIcon::magnifyingGlass, 40})
                          .foregroundColor(uiColor(palette.ink3)),
                      styledText(english ? "No Results" : "Žádné výsledky", ui::TextStyle::title3,
                                 uiColor(palette.ink), ui::FontWeight::bold),
                      styledText(english ? "Check the spelling or try a new search."
                                         : "Zkontroluj pravopis nebo zkus nové hledání.",
                                 ui::TextStyle::subheadline, uiColor(palette.ink2))
                          .multilineTextAlignment(ui::HorizontalAlignment::center))
        .padding(ui::Edges::vertical, 40)
        .frame(ui::FrameSpec{.maxWidth = ui::infinity});
}

} // namespace

ui::Node SearchScreen::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    AppModel& m = *vm;
    AppModel* mp = vm;
    auto state = context.state<SearchState>({});
    // Kept beside the view state, changed without asking for another update: the index is
    // the same on every build until the language or the school changes.
    auto slot =
        context.stateWith<std::shared_ptr<IndexSlot>>([] { return std::make_shared<IndexSlot>(); });

    // The content never changes: one index serves until the language or the school changes.
    const std::shared_ptr<const Content> content = m.sharedContent();
    const SubjectKeys active = m.activeSubjectKeys();
    std::shared_ptr<const SearchIndex>& index = slot.get()->index;
    if (!index || !index->isFor(content, m.lang(), active))
        index = std::make_shared<const SearchIndex>(content, m.lang(), active);
    auto shown = std::make_shared<const std::vector<std::size_t>>(index->filter(state->query));

    // A one-letter query matches most of a large index: only the rows near the visible part
    // of the list are built. A keystroke changes which rows show, not the rows themselves: a
    // row that stays is kept as it was.
    std::function<ui::Node(std::size_t)> row;
    if (shown->empty()) {
        row = [mp, palette](std::size_t) {
            return ui::Node(noResults(*mp, palette))
                .listRowBackground(ui::Color::clear)
                .listRowSeparatorHidden();
        };
    } else {
        row = [mp, handle = state, index, shown](std::size_t position) {
            const std::size_t i = (*shown)[position];
            const Hit& hit = index->hits()[i];
            return ui::Node(ui::Memo{std::tuple{index, i, mp->mode()},
                                     [index, i, handle, mp](ui::ViewContext& rowContext) {
                                         const Palette& look = rowContext.env<PaletteKey>();
                                         const Hit& shownHit = index->hits()[i];
                                         return ui::Button(hitRow(*mp, look, shownHit),
                                                           [handle, mp, target = shownHit.target,
                                                            locked = shownHit.locked] {
                                                               handle.update([](SearchState& s) {
                                                                   s.fieldFocused = false;
                                                               });
                                                               if (!locked)
                                                                   mp->openFromSearch(target);
                                                           })
                                             .disabled(shownHit.locked)
                                             .accessibilityIdentifier("search-hit")
                                             .listRowBackground(uiColor(look.surface))
                                             .listRowSeparatorTint(uiColor(look.line));
                                     }})
                // Two entries may share target and title; each keeps a row.
                .id(hit.id() + "#" + std::to_string(i));
        };
    }

    ui::State<SearchState> handle = state;
    ui::Binding<std::string> query([handle] { return handle->query; },
                                   [handle, mp](std::string text) {
                                       handle.update([&](SearchState& s) { s.query = text; });
                                       mp->searchQuery.set(std::move(text));
                                   });
    ui::Binding<bool> focused(
        [handle] { return handle->fieldFocused; },
        [handle](bool on) { handle.update([on](SearchState& s) { s.fieldFocused = on; }); });
    ui::Node field =
        ui::HStack({.spacing = 8},
                   ui::Node(PhIconView{PhIcon::magnifyingGlass, 16})
                       .foregroundColor(uiColor(palette.ink3)),
                   ui::TextField(tr(m, "search_placeholder"), query, ui::SubmitLabel::search)
                       .focused(focused),
                   ui::If(!state->query.empty(),
                          pressScaleButton(ui::Node(PhIconView{PhIcon::xCircle, 17})
                                               .foregroundColor(uiColor(palette.ink3)),
                                           [handle, mp] {
                                               handle.update([](SearchState& s) {
                                                   s.query.clear();
                                                   s.fieldFocused = true;
                                               });
                                               mp->searchQuery.set("");
                                           })
                              // The content's word for it, in the interface's language.
                              .accessibilityLabel(tr(m, "math_clear"))))
            .padding(ui::Edges::horizontal, 14)
            .padding(ui::Edges::vertical, 12);
    ui::Node bar = softSurface(std::move(field), 14)
                       .padding(ui::Edges::horizontal, 16)
                       .padding(ui::Edges::vertical, 8);

    MainQueue* queue = &context.queue();
    return ui::LazyList({.style = ui::ListStyle::plain, .estimatedRowHeight = hitRowHeight},
                        std::max<std::size_t>(shown->size(), 1), std::move(row))
        .safeAreaBar(ui::Edges::top, std::move(bar))
        .navigationTitle(tr(m, "search"))
        .navigationTitleInline()
        .onAppear([handle, mp, queue] {
            const std::string kept = mp->searchQuery();
            handle.update([&](SearchState& s) { s.query = kept; });
            // The field takes the focus one turn later, once it is on the page.
            queue->post([handle] { handle.update([](SearchState& s) { s.fieldFocused = true; }); });
        })
        .onChange<std::string>(m.searchQuery(),
                               [handle](const std::string&, const std::string& now) {
                                   if (handle->query != now)
                                       handle.update([&](SearchState& s) { s.query = now; });
                               });
}

} // namespace qb

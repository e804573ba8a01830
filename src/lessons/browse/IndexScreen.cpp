/*
 * Draws index pages as a grid of tappable cards. The fixed pages and the course pages are first
 * built as an IndexPage and then passed through indexPageScreen, so the cards are drawn in one
 * place, IndexScreen::body. The lesson counts are not part of the page data; they are worked out
 * from a card's route when the grid asks for that card.
 */
#include "lessons/browse/IndexScreen.h"

#include "lessons/browse/RouteLink.h"
#include "lessons/browse/RouteProgress.h"
#include "model/AppModel.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/IndexVisuals.h"
#include "theme/kit/PageChrome.h"

namespace qb {

namespace {

ui::Node indexPageScreen(AppModel* vm, const IndexPage& page) {
    return IndexScreen{vm, page.title, page.subtitle, page.entries};
}

} // namespace

std::vector<IndexEntry> IndexScreen::years(const AppModel& vm,
                                           const std::vector<IndexItem>& items) {
    return indexYears(vm.content(), vm.lang(), items);
}

ui::Node IndexScreen::body(ui::ViewContext&) const {
    AppModel* m = vm;
    // The card function captures this copy, so it does not point back into this struct when the
    // grid calls it.
    const std::vector<IndexEntry> cards = entries;
    // The grid receives a count and a function from position to card. Positions start at 0 and
    // must stay below the count, since the lookup does not check them.
    IndexGrid grid{
        static_cast<long long>(cards.size()), title, subtitle, [m, cards](long long i) {
            const IndexEntry& entry = cards[static_cast<size_t>(i)];
            std::optional<IndexProgress> progress;
            // A route without a lesson count leaves progress empty, which is different from a
            // count of 0 done.
            if (auto count = routeProgress(*m, entry.route))
                progress = IndexProgress{count->done, count->total};
            IndexCard card{entry.title, entry.subtitle, entry.badge, entry.symbol, progress};
            // Captures the route itself and not the reference to the entry, because the tap comes
            // after this function has returned.
            return pressScaleButton(card, [m, route = entry.route] { pushRoute(*m, route); })
                .accessibilityAddTraits(ui::AccessibilityTrait::link);
        }};
    return navSubtitle(ui::Node(std::move(grid)).navigationTitle(title), subtitle);
}

template <SubjectIndex Page>
ui::Node SubjectIndexScreen<Page>::body(ui::ViewContext&) const {
    return indexPageScreen(vm, subjectIndexPage(Page, vm->content(), vm->lang()));
}

// The template's body is defined in this file only, so other files can link just to the
// instantiations listed here. A new SubjectIndex page needs its own line, or the linker will not
// find its body.
template struct SubjectIndexScreen<SubjectIndex::net>;
template struct SubjectIndexScreen<SubjectIndex::hw>;
template struct SubjectIndexScreen<SubjectIndex::on>;
template struct SubjectIndexScreen<SubjectIndex::lit>;
template struct SubjectIndexScreen<SubjectIndex::mat>;
template struct SubjectIndexScreen<SubjectIndex::cs>;
template struct SubjectIndexScreen<SubjectIndex::sw>;
template struct SubjectIndexScreen<SubjectIndex::pg>;
template struct SubjectIndexScreen<SubjectIndex::tg>;
template struct SubjectIndexScreen<SubjectIndex::fyz>;
template struct SubjectIndexScreen<SubjectIndex::en>;
template struct SubjectIndexScreen<SubjectIndex::deHome>;
template struct SubjectIndexScreen<SubjectIndex::sciMap>;
template struct SubjectIndexScreen<SubjectIndex::czechMap>;

ui::Node CourseYearsScreen::body(ui::ViewContext&) const {
    const auto page = courseYearsPage(vm->content(), vm->lang(), code);
    // An unknown course code gives an empty node, with no title and no grid.
    if (!page)
        return ui::Node();
    return indexPageScreen(vm, *page);
}

} // namespace qb

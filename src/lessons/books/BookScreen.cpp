/*
 * Builds the page of one book from top to bottom: export message, header, practice cards, notes,
 * then the navigation titles and the export button. The book is looked up by id on each build, and
 * an unknown id ends the build with an empty node. Taps and the export run later, so their
 * functions hold copies of what they need plus the model pointer, and read the content and
 * language at that moment. The export reports back through the pdfMsg state, which the message
 * line at the top displays.
 */
#include "lessons/books/BookScreen.h"

#include "lessons/books/BookCards.h"
#include "lessons/books/BookRules.h"
#include "lessons/books/BookTitleParts.h"
#include "lessons/pdf/PdfExportToolbarButton.h"
#include "model/AppModel.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PageChrome.h"
#include "theme/kit/SectionTitle.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "video/InteractiveVideoBuilder.h"

#include <functional>

namespace qb {

namespace {

// Used for both grids and for the column around them, so that they take the whole width and keep
// to the leading edge.
const ui::FrameSpec bookFullWidth{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading};

} // namespace

ui::Node BookScreen::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    // A failed export is reported above the header, as the slide lessons report it.
    auto pdfMsg = context.state<std::string>(std::string());
    const Content& content = vm->content();
    const UiLang lang = vm->lang();
    const auto found = content.book(id);
    if (!found)
        return ui::Node();
    // The video tap and the export capture this copy by value, so they stay valid after this
    // build's lookup result is gone.
    const J book = *found;
    AppModel* m = vm;
    // Captures local references, so it may be used only while body runs. Functions that run later
    // must go through the model pointer instead.
    const auto tr = [&](std::string_view key) { return content.tr(key, lang); };

    std::vector<ui::Node> column;
    // The state starts as an empty string, so the line is absent until the export button reports a
    // message.
    column.push_back(ui::If(!pdfMsg->empty(), FeedbackLine{*pdfMsg, "err", palette}));

    std::vector<ui::Node> header;
    // Read directly and not through bookGenre: a book without its own genre shows just the hint
    // here, and the translated "subKey" may appear in the navigation subtitle instead.
    const std::string genre = book.str("genre");
    if (!genre.empty()) {
        header.push_back(
            ui::Text(genre)
                .font(ui::Font::system(ui::TextStyle::subheadline).weight(ui::FontWeight::medium))
                .foregroundColor(uiColor(palette.ink2)));
    }
    header.push_back(ui::Text(tr("book_study_hint"))
                         .font(ui::Font::system(ui::TextStyle::subheadline))
                         .foregroundColor(uiColor(palette.ink2))
                         .fixedSize(false, true)
                         .padding(ui::Edges::top, 4));
    column.push_back(ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
                                std::move(header)));

    std::vector<ui::Node> cards;
    for (const BookAction& action : bookActions(book, id, vm->progress())) {
        std::function<void()> tap;
        if (action.kind == BookAction::Kind::video) {
            // Built anew at every tap, in the language of the moment.
            tap = [m, book] {
                m->openVideo(InteractiveVideoBuilder::fromBook(book, m->content(), m->lang()));
            };
        } else {
            // The video is handled above, so this two-way choice covers the remaining kinds. A
            // kind added to BookAction would end up on the plot route unless it gets a branch of
            // its own.
            const Route route =
                action.kind == BookAction::Kind::quiz ? Route::bookQuiz(id) : Route::bookPlot(id);
            // The route is captured by value because it ends with this pass of the loop, long
            // before the tap.
            tap = [m, route] { m->go(route); };
        }
        cards.push_back(
            pressScaleButton(BookActionCard{tr(action.titleKey), tr(action.subKey), action.icon,
                                            action.done, tr(action.doneLabelKey)},
                             std::move(tap)));
    }
    // A book with no notes, quiz or plot has no cards, and the section title is then left out as
    // well.
    if (!cards.empty()) {
        column.push_back(
            ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 14},
                       SectionTitle{tr("book_practice")},
                       ui::Grid({ui::GridItem::adaptive(300)},
                                {.spacing = 10, .alignment = ui::HorizontalAlignment::center},
                                std::move(cards))
                           .frame(bookFullWidth)));
    }

    const std::vector<J> notes = book.arr("notes");
    if (!notes.empty()) {
        std::vector<ui::Node> noteCards;
        // The position serves as the id, so notes with equal titles remain separate cards.
        for (size_t i = 0; i < notes.size(); ++i)
            noteCards.push_back(ui::Node(BookNoteCard{notes[i]}).id(std::to_string(i)));
        column.push_back(
            ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 14},
                       SectionTitle{tr("book_notes")},
                       ui::Grid({ui::GridItem::adaptive(320)},
                                {.spacing = 12, .alignment = ui::HorizontalAlignment::leading},
                                std::move(noteCards))
                           .frame(bookFullWidth)));
    }

    const BookTitleParts parts = bookTitleParts(book.str("title"));
    ui::Node page =
        ui::ScrollView(ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 24},
                                  std::move(column))
                           .padding(16)
                           .padding(ui::Edges::bottom, 24)
                           .frame(bookFullWidth));
    // For "Author – Work" the bar shows "Work" with "Author" beneath it. A title that does not
    // split is shown whole, with the translated "subKey" as its subtitle.
    page = navSubtitle(std::move(page).navigationTitle(parts.title).navigationTitleInline(true),
                       parts.author ? *parts.author : tr(book.str("subKey")));
    // Without notes the sheet would have no sections, so the page is returned without the export
    // button.
    if (notes.empty())
        return page;
    // The first function builds the sheet only when it is called, so the sheet follows the
    // language of that moment. The second ignores its bool and stores whatever message it gets; an
    // empty message hides the line again.
    PdfExportToolbarButton exportButton{
        m, [m, book] { return bookNotesSheet(book, m->content(), m->lang()); },
        [pdfMsg](const std::string& message, bool) { pdfMsg.set(message); }};
    return std::move(page).toolbarItem(ui::ToolbarPlacement::primaryAction,
                                       std::move(exportButton));
}

} // namespace qb

/*
 * Draws the reading list as one grouped list section under a progress line. One pass over the
 * content's books both builds the rows and counts the done books, so the header can only be made
 * after the loop. Whether a book is done and which genre it shows come from the book rules, and
 * bookTitleParts takes the title apart. Each row is wrapped in a link to the route made from the
 * book's "id".
 */
#include "lessons/books/BookListScreen.h"

#include "lessons/books/BookRules.h"
#include "lessons/books/BookTitleParts.h"
#include "lessons/browse/RouteLink.h"
#include "model/AppModel.h"
#include "theme/kit/Badge.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PageChrome.h"
#include "theme/kit/StepRow.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace qb {

namespace {

ui::Node bookRow(const J& book, bool done, std::string genre, const Palette& palette) {
    const BookTitleParts parts = bookTitleParts(book.str("title"));
    std::vector<ui::Node> texts;
    texts.push_back(
        ui::Text(parts.title)
            .font(ui::Font::system(ui::TextStyle::body).weight(ui::FontWeight::semibold))
            .foregroundColor(uiColor(palette.ink)));
    // A title that could not be split has no author, and its row then has two lines, title and
    // genre, instead of three.
    if (parts.author) {
        texts.push_back(ui::Text(*parts.author)
                            .font(ui::Font::system(ui::TextStyle::subheadline))
                            .foregroundColor(uiColor(palette.ink2)));
    }
    texts.push_back(ui::Text(std::move(genre))
                        .font(ui::Font::system(ui::TextStyle::caption))
                        .foregroundColor(uiColor(palette.ink3)));
    return ui::HStack({.alignment = ui::VerticalAlignment::top, .spacing = 14},
                      Badge{.symbol = done ? PhIcon::check : PhIcon::bookBookmark, .filled = done},
                      ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 2},
                                 std::move(texts))
                          .multilineTextAlignment(ui::HorizontalAlignment::leading),
                      ui::Spacer())
        .padding(ui::Edges::vertical, 2);
}

} // namespace

ui::Node BookListScreen::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    const Content& content = vm->content();
    const UiLang lang = vm->lang();
    long long doneCount = 0;
    std::vector<ui::Node> rows;
    rows.reserve(content.books.size());
    for (size_t i = 0; i < content.books.size(); ++i) {
        const J& book = content.books[i];
        const bool done = bookDone(book, vm->progress());
        if (done)
            ++doneCount;
        // The row id is the position in the content, so two books with the same "id" would still
        // be separate rows. It also means that a reordered book list gives a row id to a different
        // book.
        rows.push_back(routeLink(*vm, Route::book(book.str("id")),
                                 bookRow(book, done, bookGenre(book, content, lang), palette))
                           .id(std::to_string(i)));
    }
    // Needs the final doneCount, so it must stay below the loop. With 20 books and 3 done the line
    // gets 3 and 20.
    ui::Node header =
        ui::Node(ProgressLine{doneCount, static_cast<long long>(content.books.size())})
            .textCase(ui::TextCase::none)
            .padding(ui::Edges::bottom, 6)
            .frame(ui::FrameSpec{.maxWidth = ui::infinity});
    return ui::List(ui::ListStyle::insetGrouped,
                    stepRows(ui::Section(std::move(header), std::move(rows))))
        .navigationTitle(content.tr("Maturitní četba", lang))
        .navigationSubtitle(content.tr("reading_sub", lang));
}

} // namespace qb

/*
 * Derives what the book screens show from a book's content entry and the stored progress, which is
 * only read here. The quiz and plot flags are looked up under one key form, so the mark in the
 * list and the marks on the page's cards agree. A part whose array is empty counts as absent, both
 * when deciding whether a book is done and when choosing its cards.
 */
#include "lessons/books/BookRules.h"

#include "core/stores/ProgressStore.h"
#include "lessons/books/BookTitleParts.h"

namespace qb {

namespace {

// Id "b1" and part "quiz" give "book.b1.quiz". Progress saved under this form would no longer be
// found if the form changed.
std::string bookKey(std::string_view id, std::string_view part) {
    return "book." + std::string(id) + "." + std::string(part);
}

} // namespace

bool bookDone(const J& book, const ProgressStore& progress) {
    const std::string id = book.str("id");
    if (!book.arr("quiz").empty() && progress.done(bookKey(id, "quiz")))
        return true;
    return !book.arr("plot").empty() && progress.done(bookKey(id, "plot"));
}

std::string bookGenre(const J& book, const Content& content, UiLang lang) {
    std::string genre = book.str("genre");
    if (!genre.empty())
        return genre;
    return content.tr(book.str("subKey"), lang);
}

PhIcon noteSymbol(std::string_view name) {
    if (name == "book")
        return PhIcon::bookBookmark;
    if (name == "globe")
        return PhIcon::globeHemisphereWest;
    if (name == "people")
        return PhIcon::usersThree;
    if (name == "bulb")
        return PhIcon::lightbulb;
    return PhIcon::textAlignLeft;
}

std::vector<BookAction> bookActions(const J& book, std::string_view id,
                                    const ProgressStore& progress) {
    std::vector<BookAction> actions;
    if (!book.arr("notes").empty()) {
        // The video has no content array of its own, so the notes decide whether it is offered.
        // Its mark is the watched flag, which bookDone does not read: watching the video alone
        // leaves the book undone in the list.
        actions.push_back({BookAction::Kind::video, "vid_book_card_title", "vid_book_card_sub",
                           PhIcon::play, progress.isVideoWatched("book_" + std::string(id)),
                           "vid_watched_badge"});
    }
    if (!book.arr("quiz").empty()) {
        // The key uses the id passed in, while bookDone takes it from the book. Both must be the
        // same id for the card and the list to agree.
        actions.push_back({BookAction::Kind::quiz, "book_quiz_heading", "lit_quiz_sub",
                           PhIcon::question, progress.done(bookKey(id, "quiz")), "book_done"});
    }
    if (!book.arr("plot").empty()) {
        actions.push_back({BookAction::Kind::plot, "lit_plot_title", "lit_plot_sub",
                           PhIcon::listNumbers, progress.done(bookKey(id, "plot")), "book_done"});
    }
    return actions;
}

StudySheet bookNotesSheet(const J& book, const Content& content, UiLang lang) {
    const std::string title = book.str("title");
    const BookTitleParts parts = bookTitleParts(title);
    StudySheet sheet;
    sheet.title = title;
    // The book's "genre" text is not used here, even when it has one; only the author or the
    // translated "subKey" can become the subtitle.
    sheet.subtitle = parts.author ? *parts.author : content.tr(book.str("subKey"), lang);
    sheet.subjectName = content.tr("Maturitní četba", lang);
    sheet.footer = content.tr("pdf_sheet_footer", lang);
    for (const J& note : book.arr("notes")) {
        sheet.sections.push_back(StudySheetSection{
            .kicker = "", .title = note.str("title"), .lines = note.strs("lines")});
    }
    return sheet;
}

} // namespace qb

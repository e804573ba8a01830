/*
 * Checks the book rules as plain functions over JSON: splitting a title, the done state, the
 * genre, the note symbols, the list of actions and the printable sheet. Tests that need content
 * build their own ContentAndProgress from booksContent, so a mark made in one test does not reach
 * another. They mark keys first and then call the rule with a book picked by its position in the
 * "books" array. Expected titles and names depend on the language passed in, as the i18n table
 * holds both.
 */
#include "LessonsContent.h"
#include "lessons/books/BookRules.h"
#include "lessons/books/BookTitleParts.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using lessons_test::ContentAndProgress;

// Both parts must be non-empty for a split to count. If no separator gives that, the title is the
// text as it came: " – Work" keeps its leading space, although the parts of a real split are
// trimmed, no-break spaces included.
TEST(BookTitleParts, SplitsAtTheFirstSeparatorThatGivesBothParts) {
    struct Case {
        const char* text;
        std::optional<std::string> author;
        const char* title;
    } const cases[] = {
        {"Author – Work", "Author", "Work"},
        {"Work", std::nullopt, "Work"},
        {" – Work", std::nullopt, " – Work"},
        {"Author – ", std::nullopt, "Author – "},
        {"Author - Work", "Author", "Work"},
        {"Author — Work", "Author", "Work"},
        // The en dash is tried before the hyphen, wherever they stand.
        {"A - B – C", "A - B", "C"},
        // Only the first occurrence of a separator is tried.
        {" – A – B", std::nullopt, " – A – B"},
        // An empty side makes the next separator be tried.
        {" – A - B", "– A", "B"},
        {"\tAuthor\u00A0 –  Work \t", "Author", "Work"},
        // Line breaks are not trimmed.
        {"Author\n – Work", "Author\n", "Work"},
        {"", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(bookTitleParts(c.text), (BookTitleParts{c.author, c.title}));
    }
}

// The tests address these books by index, 0 for "quizOnly" up to 5 for "notes", so a new book
// belongs at the end.
constexpr const char* booksContent = R"({
  "i18n": {"genre_key": {"cs": "Román", "en": "Novel"},
           "Maturitní četba": {"cs": "Maturitní četba", "en": "Set books"},
           "pdf_sheet_footer": {"cs": "Pata", "en": "Footer"}},
  "books": [
    {"id": "quizOnly", "quiz": [{"q": 1}]},
    {"id": "both", "quiz": [{"q": 1}], "plot": [{"p": 1}]},
    {"id": "emptyQuiz", "quiz": []},
    {"id": "neither"},
    {"id": 7, "plot": ["not an object"]},
    {"id": "notes", "title": "Karel Čapek – R.U.R.", "subKey": "genre_key",
     "notes": [{"icon": "book", "title": "Děj", "lines": ["a", "", "b"]}, {"title": "Bez řádků"}]}
  ]
})";

TEST(BookRules, ABookIsDoneByAPartItStillHas) {
    ContentAndProgress cp(booksContent);
    for (const char* key : {"book.both.plot", "book.emptyQuiz.quiz", "book.neither.quiz",
                            "book.neither.plot", "book.7.plot"})
        cp.markDone(key);
    // One marked part is enough: "both" is done by its plot alone. A mark without a matching part
    // does not count: "emptyQuiz" has an empty list, "neither" has no parts, and the only plot
    // entry of book 7 is not an object.
    struct Case {
        std::size_t book;
        bool done;
    } const cases[] = {{0, false}, {1, true}, {2, false}, {3, false}, {4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(cp.content.books[c.book].str("id"));
        EXPECT_EQ(bookDone(cp.content.books[c.book], cp.progress), c.done);
    }
    // Book 0 was open only because it had no mark; the same call now gives true.
    cp.markDone("book.quizOnly.quiz");
    EXPECT_TRUE(bookDone(cp.content.books[0], cp.progress));
}

TEST(BookRules, GenreNoteIconsAndCards) {
    ContentAndProgress cp(booksContent);
    // A "genre" text wins over "subKey"; "subKey" is looked up in the i18n table, and a null value
    // gives an empty genre.
    EXPECT_EQ(bookGenre(J::parse(R"({"genre": "Drama", "subKey": "genre_key"})").value(),
                        cp.content, UiLang::en),
              "Drama");
    EXPECT_EQ(bookGenre(J::parse(R"({"subKey": "genre_key"})").value(), cp.content, UiLang::en),
              "Novel");
    EXPECT_EQ(bookGenre(J(), cp.content, UiLang::en), "");

    struct Icon {
        const char* name;
        PhIcon icon;
    } const icons[] = {{"book", PhIcon::bookBookmark},  {"globe", PhIcon::globeHemisphereWest},
                       {"people", PhIcon::usersThree},  {"bulb", PhIcon::lightbulb},
                       {"Book", PhIcon::textAlignLeft}, {"", PhIcon::textAlignLeft}};
    // Names match by case, so "Book" falls back to the plain text symbol just as an empty name
    // does.
    for (const Icon& i : icons)
        EXPECT_EQ(noteSymbol(i.name), i.icon) << i.name;

    cp.markDone("book.both.quiz");
    cp.markWatched("book_notes");
    // Reduces the actions to kind and done flag, so that one comparison checks which actions
    // exist, their order and their marks.
    const auto kinds = [&](std::size_t book, std::string_view id) {
        std::vector<std::pair<BookAction::Kind, bool>> out;
        for (const BookAction& a : bookActions(cp.content.books[book], id, cp.progress))
            out.emplace_back(a.kind, a.done);
        return out;
    };
    using K = BookAction::Kind;
    EXPECT_EQ(kinds(1, "both"),
              (std::vector<std::pair<K, bool>>{{K::quiz, true}, {K::plot, false}}));
    // The video's watched mark is kept under "book_" plus the id, apart from the dotted
    // "book.<id>.<part>" keys of quiz and plot.
    EXPECT_EQ(kinds(5, "notes"), (std::vector<std::pair<K, bool>>{{K::video, true}}));
    EXPECT_TRUE(kinds(3, "neither").empty());
}

TEST(BookRules, NotesSheetKeepsTheWholeTitle) {
    ContentAndProgress cp(booksContent);
    const StudySheet sheet = bookNotesSheet(cp.content.books[5], cp.content, UiLang::en);
    EXPECT_EQ(sheet.title, "Karel Čapek – R.U.R.");
    EXPECT_EQ(sheet.subtitle, "Karel Čapek");
    // The subject name is itself an i18n key, "Maturitní četba", shown here in English.
    EXPECT_EQ(sheet.subjectName, "Set books");
    EXPECT_EQ(sheet.footer, "Footer");
    ASSERT_EQ(sheet.sections.size(), 2u);
    EXPECT_EQ(sheet.sections[0].kicker, "");
    EXPECT_EQ(sheet.sections[0].title, "Děj");
    EXPECT_FALSE(sheet.sections[0].tip);
    // The empty line between "a" and "b" is dropped; a note without "lines" still gets its
    // section, with no lines in it.
    EXPECT_EQ(sheet.sections[0].lines, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(sheet.sections[1].lines.empty());
    // Without an author the subtitle is the translated "subKey".
    const StudySheet bare = bookNotesSheet(
        J::parse(R"({"title": "R.U.R.", "subKey": "genre_key"})").value(), cp.content, UiLang::cs);
    EXPECT_EQ(bare.subtitle, "Román");
}

} // namespace
} // namespace qb

#pragma once

#include "core/content/Content.h"
#include "core/content/UiLang.h"
#include "lessons/pdf/StudySheet.h"
#include "theme/PhIcon.h"

#include <string>
#include <string_view>
#include <vector>

namespace qb {

class ProgressStore;

// A book is done when it has a quiz that is done, or a plot exercise that is done; one part is
// enough, and a part the book no longer has does not count.
bool bookDone(const J& book, const ProgressStore& progress);

// The book's "genre", or when that is empty the translation of its "subKey".
std::string bookGenre(const J& book, const Content& content, UiLang lang);

// The icon of a study note by its "icon" name ("book", "globe", "people", "bulb"); any other
// name gives the text icon.
PhIcon noteSymbol(std::string_view name);

// The practice cards of a book's page, in this order, each only when the book has what it
// opens: the video (the book has notes), the quiz and the plot exercise.
struct BookAction {
    enum class Kind { video, quiz, plot };
    Kind kind;
    std::string titleKey;
    std::string subKey;
    PhIcon icon;
    bool done = false;
    std::string doneLabelKey;
};

// `id` is the book id of the route; the video's done mark is its watched flag ("vid.book_"
// and the id), read as stored.
std::vector<BookAction> bookActions(const J& book, std::string_view id,
                                    const ProgressStore& progress);

// The cheat sheet of a book's notes: the whole title, the author (else the translated
// "subKey") as subtitle, one section per note.
StudySheet bookNotesSheet(const J& book, const Content& content, UiLang lang);

} // namespace qb

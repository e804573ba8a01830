/*
 * Drives the book page through the test host: a test shows the screen for one book id, looks up
 * nodes by text or label, taps them and then reads the model. After a change to the model the
 * tests call refresh() before they look for its effect on the screen. Progress and video marks use
 * keys built from the book id, so the same id links the page, the quiz route and the marks.
 */
#include "LessonScreensFixture.h"
#include "lessons/books/BookScreen.h"
#include "platform/TemporaryFolder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace qb {
namespace {

using lessons_test::LessonScreens;
using ui::byLabel;
using ui::byText;

// The subtitle is the author, empty for a book whose title names none. The notes, their heading
// and the PDF button appear or stay away together.
TEST_F(LessonScreens, BookPageShowsWhatTheBookHas) {
    struct Case {
        const char* id;
        const char* title;
        const char* subtitle;
        bool quiz;
        bool notes;
    } const cases[] = {
        {"rur", "R.U.R.", "Karel Čapek", true, true},
        {"quiz", "Jen kvíz", "", true, false},
        {"bare", "Nic", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        show([&] { return BookScreen{model.get(), c.id}; });
        EXPECT_EQ(chrome().title, c.title);
        EXPECT_EQ(chrome().subtitle, c.subtitle);
        EXPECT_TRUE(chrome().inlineTitle);
        EXPECT_EQ(host.contains(byText("Kvíz k dílu")), c.quiz);
        EXPECT_EQ(host.contains(byText("Procvičování")), c.quiz);
        EXPECT_EQ(host.contains(byText("Poznámky k dílu")), c.notes);
        EXPECT_EQ(host.contains(byText("Roboti")), c.notes);
        EXPECT_EQ(host.contains(byLabel("Tahák do PDF")), c.notes);
    }
    // An unknown id gives an empty page with no title and no PDF button, not a failure.
    show([&] { return BookScreen{model.get(), "unknown"}; });
    EXPECT_EQ(chrome().title, "");
    EXPECT_FALSE(host.contains(byLabel("Tahák do PDF")));
}

TEST_F(LessonScreens, BookVideoCardOpensTheBooksVideoAndShowsItsWatchedMark) {
    show([&] { return BookScreen{model.get(), "rur"}; });
    EXPECT_FALSE(host.contains(byLabel("vid_watched_badge")));
    ASSERT_TRUE(host.find(byText("vid_book_card_title")).tap());
    ASSERT_TRUE(model->activeVideo());
    EXPECT_EQ(model->activeVideo()->id, "book_rur");
    EXPECT_TRUE(model->activeVideo()->isBook);
    // The mark takes the id that the opened video carries, "book_rur"; any other id would leave
    // the badge hidden.
    model->markVideoWatched("book_rur");
    refresh();
    EXPECT_TRUE(host.contains(byLabel("vid_watched_badge")));
    // A book without notes has no video card.
    show([&] { return BookScreen{model.get(), "quiz"}; });
    EXPECT_FALSE(host.contains(byText("vid_book_card_title")));
}

TEST_F(LessonScreens, BookQuizCardOpensTheQuizAndShowsItsMark) {
    show([&] { return BookScreen{model.get(), "rur"}; });
    EXPECT_FALSE(host.contains(byLabel("book_done")));
    ASSERT_TRUE(host.find(byText("Kvíz k dílu")).tap());
    refresh();
    EXPECT_EQ(model->practicePath(), Route::bookQuiz("rur").stack());
    // This mark goes straight to the progress store, so the test bumps the model's tick itself
    // before refreshing.
    model->progress().mark("book.rur.quiz");
    model->bumpTick();
    refresh();
    EXPECT_TRUE(host.contains(byLabel("book_done")));
}

TEST_F(LessonScreens, AFailedBookExportIsReportedAboveTheHeader) {
    show([&] { return BookScreen{model.get(), "rur"}; });
    TemporaryFolder runtimeRoot;
    // A regular file stands where the runtime folder should be. Nothing can be created beneath a
    // file, which makes the export fail even for a user with full rights.
    std::ofstream(runtimeRoot.path() / "file") << "x";
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    // The value is copied because the pointer from getenv may no longer hold after setenv.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("XDG_RUNTIME_DIR", (runtimeRoot.path() / "file").c_str(), 1);
    ASSERT_TRUE(host.find(byLabel("Tahák do PDF")).tap());
    // The failure may arrive after the tap returns, so the screen is refreshed and searched until
    // the message shows. The result is kept and checked once the environment is back.
    const bool reported = drainUntil([&] {
        refresh();
        return host.contains(byText("PDF se nepodařilo vytvořit."));
    });
    // A variable that was not set before is removed, since an empty value is not the same as none.
    if (saved)
        ::setenv("XDG_RUNTIME_DIR", saved->c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_TRUE(reported);
    EXPECT_TRUE(host.takeDownloads().empty());
}

} // namespace
} // namespace qb

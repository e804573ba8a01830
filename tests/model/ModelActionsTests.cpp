/*
 * Calls the model's actions one at a time, with no stored session and a network that fails at
 * once, and checks what each one changes. An action may touch the model's own fields, the stores
 * behind them, the tick and the streak sheet, and the tests look at these separately. Calling
 * start() again builds a new model over the same saved state, which is how persistence is proved.
 * A second fixture swaps in content with open and closed subjects for the rule on the last open
 * one.
 */
#include "core/stores/MistakeStore.h"
#include "core/stores/ProgressStore.h"
#include "core/stores/StreakStore.h"
#include "model/AppModelFixture.h"
#include "theme/Palette.h"
#include "theme/RouteSubject.h"

#include <gtest/gtest.h>

namespace {

using qb::ColorMode;
using qb::ProgressStore;
using qb::Route;
using qb::StreakModal;
using qb::SubjectKeys;
using qb::UiLang;

class ModelActions : public qb::test::AppModelFixture {
protected:
    void SetUp() override { start(); }

    // These helpers read what was saved, not the model's own fields, so a change that is shown but
    // not stored is caught. The type and the configured flag come straight from the key-value
    // store, the chosen subjects through the progress store.
    std::string savedSchoolType() const { return defaults->getText(ProgressStore::schoolTypeKey); }
    SubjectKeys savedCustomSubjects() const { return model->progress().customSubjects(); }
    bool savedConfigured() const { return defaults->getBool(ProgressStore::schoolConfiguredKey); }

    // Gives titles in the order the model returns the subjects, which a set of keys could not
    // show.
    std::vector<std::string> activeSubjectTitles() const {
        std::vector<std::string> titles;
        for (const auto& subject : model->activeSubjects())
            titles.push_back(subject.str("title"));
        return titles;
    }
};

// The keys of the fixture's content as the model should see them: the number 7 becomes the text
// "7", and the subjects with an empty or missing icon have no key.
const SubjectKeys allKeys{"7", "chem", "hw", "net"};

TEST_F(ModelActions, ActiveSubjectsFollowTheSchoolProfile) {
    struct Case {
        std::string schoolType;
        SubjectKeys custom;
        SubjectKeys active;
    };
    // Unknown keys are dropped first, and an empty result then means everything: "custom" with
    // chem and nothing gives chem alone, while nothing and else leave no known key and so give all
    // four.
    const Case cases[] = {
        {"all", {}, allKeys},
        {"it", {}, {"hw", "net"}}, // the type's subjects that exist
        {"ghost", {}, allKeys},    // a type whose subjects are all unknown
        {"plain", {}, allKeys},    // a type without a subject list
        {"no-such-type", {}, allKeys},
        {"custom", {"chem", "nothing"}, {"chem"}},
        {"custom", {"nothing", "else"}, allKeys}, // nothing known: everything
        {"custom", {}, allKeys},
    };
    for (const auto& c : cases) {
        model->schoolType.set(c.schoolType);
        model->customSubjects.set(c.custom);
        EXPECT_EQ(model->activeSubjectKeys(), c.active) << c.schoolType;
    }
    // Chosen subjects changed in place are seen as well as ones set anew.
    model->schoolType.set("custom");
    model->customSubjects.set({"chem"});
    EXPECT_EQ(model->activeSubjectKeys(), (SubjectKeys{"chem"}));
    // Adds to the set through update() rather than set(), so active subjects kept from the earlier
    // read would be out of date here.
    model->customSubjects.update([](SubjectKeys& chosen) { chosen.insert("hw"); });
    EXPECT_EQ(model->activeSubjectKeys(), (SubjectKeys{"chem", "hw"}));
    EXPECT_EQ(activeSubjectTitles(), (std::vector<std::string>{"Hardware", "Chemie"}));
    // The custom choice is still chem and hw at this point, but a school type uses its own list,
    // so Chemie must not appear.
    model->schoolType.set("it");
    EXPECT_EQ(activeSubjectTitles(), (std::vector<std::string>{"Sítě", "Hardware"}))
        << "content order, subjects without a key never";
    model->schoolType.set("all");
    EXPECT_EQ(activeSubjectTitles(),
              (std::vector<std::string>{"Sítě", "Hardware", "Chemie", "Numbered"}));
}

TEST_F(ModelActions, SchoolNameAndIconFollowTheProfileAndLanguage) {
    struct Case {
        std::string schoolType;
        UiLang lang;
        std::string name;
        std::string icon;
    };
    // An icon comes from the type's own entry if it has one, "gear" stands for a custom profile
    // and "squares" for the rest. An unknown type is named like "all".
    const Case cases[] = {
        {"custom", UiLang::cs, "Vlastní výběr", "gear"},
        {"custom", UiLang::en, "Custom choice", "gear"},
        {"it", UiLang::en, "IT school", "cpu"},
        {"ghost", UiLang::cs, "school_ghost", "squares"}, // an untranslated key shows itself
        {"plain", UiLang::cs, "", "squares"},             // no title key: the empty text
        {"all", UiLang::en, "All subjects", "squares"},
        {"unknown", UiLang::cs, "Všechny předměty", "squares"},
    };
    for (const auto& c : cases) {
        model->schoolType.set(c.schoolType);
        model->lang.set(c.lang);
        EXPECT_EQ(model->schoolDisplayName(), c.name) << c.schoolType;
        EXPECT_EQ(model->schoolIconKey(), c.icon) << c.schoolType;
    }
}

TEST_F(ModelActions, SelectSchoolTypeStoresTheResolvedType) {
    model->schoolType.set("custom");
    model->customSubjects.set({"chem"});
    // Seeds the store as well as the model's field, so the checks below can tell keeping the
    // subjects from losing them in either place.
    model->progress().setCustomSubjects({"chem"});

    model->selectSchoolType("custom");
    EXPECT_EQ(model->schoolType(), "custom");
    EXPECT_EQ(model->customSubjects(), SubjectKeys{"chem"}) << "custom keeps its subjects";
    EXPECT_EQ(savedCustomSubjects(), SubjectKeys{"chem"});
    EXPECT_EQ(savedSchoolType(), "custom");
    EXPECT_TRUE(model->schoolConfigured());
    EXPECT_TRUE(savedConfigured());
    EXPECT_EQ(model->tick(), 1);

    // Choosing a real school type empties the custom choice, both in the model and in the store.
    model->selectSchoolType("it");
    EXPECT_EQ(model->schoolType(), "it");
    EXPECT_TRUE(model->customSubjects().empty());
    EXPECT_TRUE(savedCustomSubjects().empty());
    EXPECT_EQ(savedSchoolType(), "it");

    model->selectSchoolType("no-such-type");
    EXPECT_EQ(model->schoolType(), "all");
    EXPECT_EQ(savedSchoolType(), "all");
    // Three selections give three ticks; the unknown type counts too, since it is resolved to
    // "all" and stored like the others.
    EXPECT_EQ(model->tick(), 3);
}

TEST_F(ModelActions, TogglingSubjectsMovesBetweenAllAndCustom) {
    // Off while "all": every other key, as a custom profile.
    model->toggleSubjectInSchedule("chem");
    EXPECT_EQ(model->schoolType(), "custom");
    EXPECT_EQ(model->customSubjects(), (SubjectKeys{"7", "hw", "net"}));
    EXPECT_EQ(savedSchoolType(), "custom");
    EXPECT_EQ(savedCustomSubjects(), (SubjectKeys{"7", "hw", "net"}));
    EXPECT_TRUE(savedConfigured());
    EXPECT_EQ(model->tick(), 1);

    // Back on: the set is whole again, so "all" with no custom subjects.
    model->toggleSubjectInSchedule("chem");
    EXPECT_EQ(model->schoolType(), "all");
    EXPECT_TRUE(model->customSubjects().empty());
    EXPECT_EQ(savedSchoolType(), "all");
    EXPECT_TRUE(savedCustomSubjects().empty());
    EXPECT_EQ(model->tick(), 2);
}

TEST_F(ModelActions, TogglingNeverRemovesTheLastSubjectNorTouchesUnknownKeys) {
    model->selectSchoolType("custom");
    model->customSubjects.set({"net"});
    // Taken after selectSchoolType, which ticks by itself, so an unchanged value shows that all
    // three toggles were ignored.
    const auto tick = model->tick();
    model->toggleSubjectInSchedule("net");
    model->toggleSubjectInSchedule("nonexistent");
    model->toggleSubjectInSchedule("");
    EXPECT_EQ(model->customSubjects(), SubjectKeys{"net"});
    EXPECT_EQ(model->tick(), tick);

    // From a school type: its active subjects plus the new one.
    model->selectSchoolType("it");
    // The type's hw and net plus chem make three of the four keys, so the profile becomes custom
    // and not "all".
    model->toggleSubjectInSchedule("chem");
    EXPECT_EQ(model->schoolType(), "custom");
    EXPECT_EQ(model->customSubjects(), (SubjectKeys{"chem", "hw", "net"}));
}

// Two open subjects and two that are not: only open subjects have a tile on the home.
class OpenSubjectsGuard : public qb::test::AppModelFixture {
protected:
    void SetUp() override {
        // Must be set before start(), which writes contentText to the file that the model loads.
        // The number 1 counts as open just as true does, while a missing flag means closed.
        contentText = R"({"subjects": [{"icon": "net", "open": true}, {"icon": "hw", "open": 1},
                                       {"icon": "cz"}, {"icon": "de", "open": false}]})";
        start();
    }
};

TEST_F(OpenSubjectsGuard, TheLastOpenActiveSubjectCannotBeSwitchedOff) {
    struct Case {
        const char* name;
        SubjectKeys before; // a custom choice; empty for "all"
        std::string toggled;
        SubjectKeys after; // the active keys afterwards
        bool refused;
    };
    // A toggle is refused if it would remove the last active subject, or the last open one. From
    // cz, de and net, removing net is refused, since only closed subjects would stay. From cz and
    // de, removing de is allowed, because no open subject is lost and cz remains.
    const Case cases[] = {
        {"one of all", {}, "net", {"cz", "de", "hw"}, false},
        {"one of two open", {"cz", "hw", "net"}, "net", {"cz", "hw"}, false},
        {"the last open beside closed ones", {"cz", "de", "net"}, "net", {"cz", "de", "net"}, true},
        {"a closed one beside the last open", {"cz", "net"}, "cz", {"net"}, false},
        // A saved choice of closed subjects only stays as it is and can still be changed.
        {"a closed one of closed ones", {"cz", "de"}, "de", {"cz"}, false},
        {"the last active", {"cz"}, "cz", {"cz"}, true},
        {"an open one back on", {"cz", "de"}, "hw", {"cz", "de", "hw"}, false},
    };
    for (const Case& c : cases) {
        model->selectSchoolType(c.before.empty() ? "all" : "custom");
        model->customSubjects.set(c.before);
        // Read after the selection, which ticks too, so that only the toggle can move it.
        const auto tick = model->tick();
        model->toggleSubjectInSchedule(c.toggled);
        EXPECT_EQ(model->activeSubjectKeys(), c.after) << c.name;
        // A refusal must leave the tick alone and an accepted toggle must move it, so both
        // outcomes are checked by one comparison.
        EXPECT_EQ(model->tick() == tick, c.refused) << c.name;
    }
}

TEST_F(ModelActions, DismissingTheSchoolSetupConfiguresWithoutATick) {
    bool animated = false;
    // The animator is handed the change and has to run it; without the call to change() the model
    // would stay as it was.
    model->setAnimator([&](const qb::MotionTiming& timing, const std::function<void()>& change) {
        animated = timing == qb::Motion::settle;
        change();
    });
    model->dismissSchoolSetup();
    EXPECT_TRUE(animated);
    EXPECT_TRUE(model->schoolConfigured());
    EXPECT_TRUE(savedConfigured());
    EXPECT_EQ(model->tick(), 0);
}

TEST_F(ModelActions, ApplyModeAnimatesAndStoresTheMode) {
    int animations = 0;
    model->setAnimator([&](const qb::MotionTiming& timing, const std::function<void()>& change) {
        // The palette's change is the point of this motion: it runs with reduced motion too.
        animations += timing.duration == qb::Motion::settle.duration && timing.evenWithReduceMotion;
        change();
    });
    model->applyMode(ColorMode::light);
    EXPECT_EQ(model->mode(), ColorMode::light);
    EXPECT_EQ(model->progress().mode(), ColorMode::light);
    EXPECT_EQ(animations, 1);
    // The restart replaces the model, so the light mode can only come from the saved state.
    EXPECT_EQ(start().mode(), ColorMode::light) << "kept across a restart";
}

TEST_F(ModelActions, AccentIsTheRoutesSubjectColourInTheModesTone) {
    const Route inSubject = Route::netLesson(2);
    const auto subject = qb::routeSubject(inSubject);
    ASSERT_TRUE(subject.has_value());
    // A route inside a subject takes that subject's colour in the tone of the mode; the mistakes
    // route belongs to none and falls back to the palette's own accent. Both modes are tried
    // because both results depend on the mode.
    for (ColorMode mode : {ColorMode::dark, ColorMode::light}) {
        model->mode.set(mode);
        EXPECT_EQ(model->accent(inSubject), qb::makeAccent(subject->hex, qb::toneFor(mode)));
        EXPECT_EQ(model->accent(Route::mistakes()), qb::themePalette(mode).accent);
    }
}

TEST_F(ModelActions, SheetOpenersCloseTheOtherSheetsButNotEachOther) {
    // Opens the four sheets that both openers must close. The tutorial and the video are left out,
    // as each test step opens those itself.
    const auto openEverything = [&] {
        model->streakModal.set(StreakModal::hub());
        model->leaderboardOpen.set(true);
        model->quillAiOpen.set(true);
        model->schoolPickerOpen.set(true);
    };
    openEverything();
    model->openTutorial();
    EXPECT_TRUE(model->tutorialOpen());
    EXPECT_FALSE(model->streakModal().has_value());
    EXPECT_FALSE(model->leaderboardOpen() || model->quillAiOpen() || model->schoolPickerOpen());

    // Needed again because opening the tutorial has just closed all four.
    openEverything();
    model->openVideo(qb::InteractiveVideo{"net-1"});
    ASSERT_NE(model->activeVideo(), nullptr);
    EXPECT_EQ(model->activeVideo()->id, "net-1");
    EXPECT_TRUE(model->tutorialOpen()) << "the video does not close the tutorial";
    EXPECT_FALSE(model->streakModal().has_value());
    EXPECT_FALSE(model->leaderboardOpen() || model->quillAiOpen() || model->schoolPickerOpen());

    model->activeVideo.set(nullptr);
    model->openTutorial();
    EXPECT_EQ(model->activeVideo(), nullptr);
}

TEST_F(ModelActions, WatchingAVideoCountsAsStudyOnceAndTicksEveryTime) {
    model->markVideoWatched("net-1");
    EXPECT_EQ(model->tick(), 1);
    EXPECT_TRUE(model->progress().isVideoWatched("net-1"));
    ASSERT_TRUE(model->streakModal().has_value()) << "the first study of the day, at once";
    // Checked without draining the queue, so the streak sheet has to be set within
    // markVideoWatched itself.
    EXPECT_EQ(*model->streakModal(), StreakModal::ignited(0, 1, false));

    // Clears the sheet so that a second one for the same day would be noticed. The repeat still
    // ticks, but it is no longer the day's first study.
    model->streakModal.set(std::nullopt);
    model->markVideoWatched("net-1");
    EXPECT_EQ(model->tick(), 2);
    EXPECT_FALSE(model->streakModal().has_value());
    EXPECT_EQ(queue.drain(), 0u) << "recording study activity starts nothing else";
}

TEST_F(ModelActions, ResolvingAMistakeIsStudyEvenForAnUnknownId) {
    model->mistakes().record("net", "IPv4", "What is a /24?", {"a", "b"}, 1, "a", "");
    // The id is worked out from the subject and the question alone, so the test can name the
    // recorded item without reading it back.
    const auto id = qb::MistakeStore::itemId("net", "What is a /24?");
    // No item has this id, so the recorded mistake stays, yet the call ticks and counts as study.
    model->resolveMistake("not-recorded");
    ASSERT_TRUE(model->streakModal().has_value());
    EXPECT_EQ(model->tick(), 1);
    EXPECT_EQ(model->mistakes().items().size(), 1u);

    model->resolveMistake(id);
    EXPECT_TRUE(model->mistakes().items().empty());
    EXPECT_EQ(model->tick(), 2);
}

TEST_F(ModelActions, ClearingMistakesEmptiesTheStore) {
    model->mistakes().record("net", "", "Q1", {}, 0, "", "");
    model->mistakes().record("hw", "", "Q2", {}, 0, "", "");
    model->clearMistakes();
    EXPECT_TRUE(model->mistakes().items().empty());
    // Clearing two items is one action and gives one tick; recording them directly in the store
    // gave none.
    EXPECT_EQ(model->tick(), 1);
    EXPECT_TRUE(start().mistakes().items().empty()) << "saved";
}

TEST_F(ModelActions, BookExercisesMarkTheirKeysAndRunTheCompletionHook) {
    // Each call marks a key made of "book.", the book's id and the exercise, so quiz and plot
    // count as two exercises and tick separately.
    model->markBookQuiz("krakatit");
    model->markBookPlot("krakatit");
    EXPECT_TRUE(model->progress().done("book.krakatit.quiz"));
    EXPECT_TRUE(model->progress().done("book.krakatit.plot"));
    EXPECT_EQ(model->tick(), 2);
    EXPECT_TRUE(model->streak().isDoneToday());
    // The day is already marked as studied before this, but the streak sheet is looked for only
    // once the queue has run, unlike after a watched video, where it is there at once.
    queue.drain();
    EXPECT_TRUE(model->streakModal().has_value());
}

} // namespace

#include "model/AppModelFixture.h"
#include "practice/english/EngExScreen.h"
#include "practice/english/ListenSpeech.h"
#include "support/FakeSpeechSynthesizer.h"
#include "theme/Palette.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Audio.h"
#include "ui/testing/TestHost.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace qb::ui;
using Kind = qb::MediaEvent::Kind;

// Unit 1 pins its listening above the questions; unit 2 reads first and shows it among them.
// Unit 4 asks unit 3's questions again, each with one thing changed: the first one's prompt,
// the second one's right answer, the quiz's last option.
constexpr const char* unitContent = R"({
  "en": [
    {"id": 1, "titleKey": "en_1",
     "listening": "Anna: Good morning, Tom.\nTom: Hello Anna, how are you?\nAnna: Fine, thanks.\n",
     "listenQuiz": [{"prompt": "Who asks?", "options": ["Anna asks", "Tom asks"], "correct": 1}],
     "gaps": [{"prompt": "Good ___", "answer": "morning"}]},
    {"id": 2, "titleKey": "en_2", "reading": "Anna and Tom meet in the morning.",
     "readQuiz": [{"prompt": "When?", "options": ["Morning", "Night"], "correct": 0}],
     "listening": "Anna: Good morning, Tom.\nTom: Hello Anna, how are you?\nAnna: Fine, thanks.\n",
     "quiz": [{"prompt": "Fine?", "options": ["Yes", "No"], "correct": 0}]},
    {"id": 3, "titleKey": "en_3", "reading": "Tom reads in the evening.",
     "readQuiz": [{"prompt": "Who reads?", "options": ["Tom", "Anna"], "correct": 0,
                   "expl": "Tom does."},
                  {"prompt": "When?", "options": ["Morning", "Evening"], "correct": 1}],
     "quiz": [{"prompt": "Reads?", "options": ["Yes", "No", "Sometimes"], "correct": 0}]},
    {"id": 4, "titleKey": "en_4", "reading": "Tom reads at night.",
     "readQuiz": [{"prompt": "Who reads it?", "options": ["Tom", "Anna"], "correct": 0,
                   "expl": "Tom does, at night."},
                  {"prompt": "When?", "options": ["Morning", "Evening"], "correct": 0}],
     "quiz": [{"prompt": "Reads?", "options": ["Yes", "No", "Never"], "correct": 0}]}
  ]
})";

// The turns of that dialogue and the words spoken from its start (runs of non-blanks), each
// with the turn it lies in.
const std::vector<std::string> turns{"Good morning, Tom.", "Hello Anna, how are you?",
                                     "Fine, thanks."};
const std::vector<std::size_t> turnOfWord{0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2};
constexpr double secondsPerWord = 0.5;

// The page's markup with the media paths, which are random per window, made equal.
std::string withoutMediaPaths(std::string html) {
    const std::string prefix = "/media/";
    for (std::size_t at = html.find(prefix); at != std::string::npos;
         at = html.find(prefix, at + prefix.size())) {
        std::size_t end = at + prefix.size();
        while (end < html.size() && html[end] != '"' && html[end] != '\'')
            ++end;
        html.replace(at + prefix.size(), end - at - prefix.size(), "x");
    }
    return html;
}

// The unit on a window that keeps unchanged views and on one that builds everything, each
// with its own silent speech engine, driven alike.
class UnitPlayback : public qb::test::AppModelFixture {
protected:
    TestHost keeping;
    TestHost building{Window::Options{.renderHtml = true, .reuseViews = false}};
    qb::ObserverToken token;

    void SetUp() override {
        contentText = unitContent;
        start();
        token = model->observers().subscribe([this] {
            keeping.window().setNeedsUpdate();
            building.window().setNeedsUpdate();
        });
        for (TestHost* host : hosts()) {
            host->setEnvironment<qb::PaletteKey>(qb::themePalette(qb::ColorMode::light));
            host->setEnvironment<qb::ListenSynthesizerKey>([](qb::MainQueue& mainQueue) {
                auto fake = std::make_shared<qb::test::FakeSpeechSynthesizer>(mainQueue);
                fake->secondsPerWord = secondsPerWord;
                return fake;
            });
        }
    }

    std::vector<TestHost*> hosts() { return {&keeping, &building}; }

    void show(std::int64_t unit) {
        qb::AppModel* m = model.get();
        for (TestHost* host : hosts()) {
            host->show([m, unit] { return Node(qb::EngExScreen(m, 1, unit)); });
            // Measured as a phone draws it, the slider's fill shows where the speaker is.
            ASSERT_TRUE(host->find(byIdentifier("listen-slider")).resize({200, 24}));
            host->update();
        }
    }

    // Does the same on both windows; each must take it.
    void act(const std::function<bool(TestHost&)>& action) {
        for (TestHost* host : hosts())
            ASSERT_TRUE(action(*host));
    }

    static bool report(TestHost& host, Kind kind, double position) {
        TestNode voice = host.find(byId("voice"));
        if (!voice)
            return false;
        const std::uint64_t command = voice.data<AudioData>().state.command;
        return voice.report(qb::MediaEvent{kind, position, 0, command, {}});
    }

    // The piece the speaker asked for is on the element and plays.
    static bool playing(TestHost& host) {
        host.update();
        TestNode voice = host.find(byId("voice"));
        return voice && !voice.data<AudioData>().state.source.empty() &&
               report(host, Kind::loaded, 0) && report(host, Kind::playing, 0);
    }

    // Taps the play button at 1.0× speed, so that word n starts at n × `secondsPerWord`.
    static bool play(TestHost& host) {
        return host.find(byIdentifier("speed-1.0×")).tap() &&
               host.find(byIdentifier("listen-play")).tap() && playing(host);
    }

    // The text of the one highlighted turn; empty when none or several are.
    static std::string highlighted(TestHost& host) {
        const std::vector<TestNode> active = host.findAll(byIdentifier("segment-active"));
        if (active.size() != 1)
            return {};
        for (const std::string& turn : turns) {
            if (active.front().find(byText(turn)))
                return turn;
        }
        return {};
    }

    void expectSamePage(const std::string& after) {
        EXPECT_EQ(withoutMediaPaths(keeping.html()), withoutMediaPaths(building.html()))
            << "after " << after;
    }
};

TEST_F(UnitPlayback, EveryWordMovesTheHighlightAsAFreshBuildShowsIt) {
    for (const std::int64_t unit : {1, 2}) {
        SCOPED_TRACE("unit " + std::to_string(unit));
        show(unit);
        expectSamePage("showing the unit");
        act(&UnitPlayback::play);
        expectSamePage("play");
        ASSERT_EQ(highlighted(keeping), turns[0]);

        for (std::size_t word = 0; word < turnOfWord.size(); ++word) {
            const double at = static_cast<double>(word) * secondsPerWord + 0.1;
            act([at](TestHost& host) { return report(host, Kind::position, at); });
            EXPECT_EQ(highlighted(keeping), turns[turnOfWord[word]]) << "word " << word;
            expectSamePage("word " + std::to_string(word));
        }

        // Paused, the highlight stays on the last word's turn.
        act([](TestHost& host) { return host.find(byIdentifier("listen-play")).tap(); });
        EXPECT_EQ(highlighted(keeping), turns[2]);
        expectSamePage("pause");

        // A tapped turn is heard from its start and highlighted at once.
        act([](TestHost& host) { return host.find(byText(turns[1])).tap() && playing(host); });
        EXPECT_EQ(highlighted(keeping), turns[1]);
        expectSamePage("a tap on the second turn");
        act([](TestHost& host) { return report(host, Kind::position, 5 * secondsPerWord + 0.1); });
        EXPECT_EQ(highlighted(keeping), turns[2]) << "five words on: the third turn";
        expectSamePage("a word after the tap");

        // The end: no turn stays highlighted.
        act([](TestHost& host) { return report(host, Kind::ended, 10 * secondsPerWord); });
        EXPECT_TRUE(keeping.findAll(byIdentifier("segment-active")).empty());
        EXPECT_EQ(keeping.findAll(byIdentifier("segment")).size(), turns.size());
        expectSamePage("the end");
    }
}

TEST_F(UnitPlayback, AnswersAndSettingsChangedDuringPlaybackShowAtOnce) {
    show(1);
    act(&UnitPlayback::play);
    act([](TestHost& host) { return report(host, Kind::position, 5 * secondsPerWord + 0.1); });
    ASSERT_EQ(highlighted(keeping), turns[1]);

    // Each changes what the page shows, while words keep coming; the kept parts must follow.
    struct Step {
        const char* name;
        std::function<bool(TestHost&)> action;
    };
    const std::vector<Step> steps{
        {"an answer picked", [](TestHost& h) { return h.find(byText("Tom asks")).tap(); }},
        {"a gap typed", [](TestHost& h) { return h.find(byRole(Role::textField)).type("morn"); }},
        {"a word heard after them",
         [](TestHost& h) { return report(h, Kind::position, 10 * secondsPerWord + 0.1); }},
        {"another speed",
         [](TestHost& h) { return h.find(byIdentifier("speed-1.25×")).tap() && playing(h); }},
        {"the transcript hidden",
         [](TestHost& h) { return h.find(byIdentifier("listen-transcript-toggle")).tap(); }},
        {"a word heard while it is hidden",
         [](TestHost& h) { return report(h, Kind::position, 2 * secondsPerWord + 0.1); }},
        {"the transcript shown again",
         [](TestHost& h) { return h.find(byIdentifier("listen-transcript-toggle")).tap(); }},
        {"the check", [](TestHost& h) { return h.find(byText("check")).tap(); }},
        {"the language",
         [this](TestHost&) {
             model->lang.set(qb::UiLang::en);
             return true;
         }},
    };
    for (const Step& step : steps) {
        const std::string before = withoutMediaPaths(keeping.html());
        act(step.action);
        for (TestHost* host : hosts())
            host->update();
        EXPECT_NE(withoutMediaPaths(keeping.html()), before) << step.name << " shows nothing";
        expectSamePage(step.name);
    }
    EXPECT_EQ(highlighted(keeping), turns[2]) << "at 1.25×, word 2 of the last piece";
    EXPECT_TRUE(keeping.contains(byText("Hide text")));
}

TEST_F(UnitPlayback, ASoundThatFailsSaysSoAndCountsAsPlayedOnlyOnceHeard) {
    show(1);
    // The page's element cannot play the first piece: it reports an error before any word.
    const auto failing = [](TestHost& host) {
        if (!host.find(byIdentifier("listen-play")).tap())
            return false;
        host.update();
        return report(host, Kind::error, 0);
    };
    act(failing);
    for (TestHost* host : hosts()) {
        host->update();
        EXPECT_TRUE(host->contains(byIdentifier("listen-failed")));
        EXPECT_TRUE(host->contains(byText("en_play")));
        // Nothing was heard: no restart button, and the check still asks to listen first.
        EXPECT_FALSE(host->contains(byIdentifier("listen-restart")));
    }
    expectSamePage("a failed sound");
    act([](TestHost& h) { return h.find(byText("check")).tap(); });
    EXPECT_TRUE(keeping.contains(byText("en_listen_first")));

    // Played again and heard: the line goes; a failure after that keeps the listening played.
    act(&UnitPlayback::play);
    EXPECT_FALSE(keeping.contains(byIdentifier("listen-failed")));
    act([](TestHost& host) { return report(host, Kind::position, 2 * secondsPerWord + 0.1); });
    act([](TestHost& host) { return report(host, Kind::error, 2 * secondsPerWord + 0.2); });
    for (TestHost* host : hosts())
        host->update();
    EXPECT_TRUE(keeping.contains(byIdentifier("listen-failed")));
    EXPECT_TRUE(keeping.contains(byIdentifier("listen-restart")));
    expectSamePage("a failure after words were heard");
    act([](TestHost& h) { return h.find(byText("check")).tap(); });
    EXPECT_FALSE(keeping.contains(byText("en_listen_first")));
}

// Each choice question keeps its own pick: a tap shows on its own question only, the page is
// the one a fresh build shows, and the check reads every question's pick.
TEST_F(UnitPlayback, AnOptionTapChangesItsQuestionOnlyAndTheCheckReadsEveryPick) {
    qb::AppModel* m = model.get();
    for (TestHost* host : hosts())
        host->show([m] { return Node(qb::EngExScreen(m, 1, 3)); });
    // The question cards are the children of their list (their options carry ids as well).
    const auto question = [](TestHost& host, const char* list, std::size_t index) {
        const std::vector<TestNode> cards = host.find(byId(list)).children();
        return index < cards.size() ? cards[index] : TestNode();
    };
    const auto questionHashes = [&](TestHost& host) {
        return std::vector<std::uint64_t>{question(host, "readQuiz", 0).node().contentHash(),
                                          question(host, "readQuiz", 1).node().contentHash(),
                                          question(host, "quiz", 0).node().contentHash()};
    };
    struct Tap {
        const char* list;
        std::size_t index;
        const char* option;
        std::size_t changed; // of the three questions, in the order above
    };
    const std::vector<Tap> taps{{"readQuiz", 0, "Anna", 0},
                                {"readQuiz", 1, "Evening", 1},
                                {"quiz", 0, "Yes", 2},
                                {"readQuiz", 0, "Tom", 0}};
    expectSamePage("showing the unit");
    for (const Tap& tap : taps) {
        const std::string step = std::string(tap.list) + " " + tap.option;
        const std::vector<std::uint64_t> before = questionHashes(keeping);
        act([&](TestHost& host) {
            return question(host, tap.list, tap.index).find(byText(tap.option)).tap();
        });
        for (TestHost* host : hosts())
            host->update();
        expectSamePage(step);
        std::vector<std::string> picked;
        for (const TestNode& chip :
             question(keeping, tap.list, tap.index).findAll(byRole(Role::button)))
            if (chip.isSelected())
                picked.push_back(chip.text());
        EXPECT_EQ(picked, std::vector<std::string>{tap.option}) << step;
        const std::vector<std::uint64_t> after = questionHashes(keeping);
        for (std::size_t q = 0; q < after.size(); ++q)
            EXPECT_EQ(after[q] != before[q], q == tap.changed) << step << ": question " << q;
    }

    // A wrong pick fails the check and is marked; put right, the unit is done.
    act([&](TestHost& host) { return question(host, "quiz", 0).find(byText("No")).tap(); });
    act([](TestHost& host) { return host.find(byText("check")).tap(); });
    for (TestHost* host : hosts())
        host->update();
    expectSamePage("a check with a wrong pick");
    EXPECT_TRUE(keeping.contains(byText("feedback_retry_short")));
    EXPECT_TRUE(keeping.contains(byText("Tom does.")));
    EXPECT_FALSE(model->progress().done("en.1.3"));
    act([&](TestHost& host) { return question(host, "quiz", 0).find(byText("Yes")).tap(); });
    act([](TestHost& host) { return host.find(byText("check")).tap(); });
    for (TestHost* host : hosts())
        host->update();
    expectSamePage("a check with every pick right");
    EXPECT_TRUE(keeping.contains(byText("feedback_ok")));
    EXPECT_TRUE(model->progress().done("en.1.3"));

    // Checked, a new pick shows its mark at once, in either colour mode.
    for (TestHost* host : hosts()) {
        host->setEnvironment<qb::PaletteKey>(qb::themePalette(qb::ColorMode::dark));
        host->update();
    }
    expectSamePage("the dark colours");
    act([&](TestHost& host) { return question(host, "quiz", 0).find(byText("Sometimes")).tap(); });
    for (TestHost* host : hosts())
        host->update();
    expectSamePage("a wrong pick after the check");
    std::vector<std::string> picked;
    for (const TestNode& chip : question(keeping, "quiz", 0).findAll(byRole(Role::button)))
        if (chip.isSelected())
            picked.push_back(chip.text());
    EXPECT_EQ(picked, std::vector<std::string>{"Sometimes"});
}

// The options of a question are kept while what they show stays the same: each step changes
// one thing they show, and the kept page follows it as a fresh build does.
TEST_F(UnitPlayback, KeptOptionsFollowEverythingTheyShow) {
    qb::AppModel* m = model.get();
    const auto showUnit = [m](std::int64_t unit) {
        return [m, unit](TestHost& host) {
            host.show([m, unit] { return Node(qb::EngExScreen(m, 1, unit)); });
            return true;
        };
    };
    const auto tapIn = [](const char* list, std::size_t index, const char* option) {
        return [list, index, option](TestHost& host) {
            const std::vector<TestNode> cards = host.find(byId(list)).children();
            return index < cards.size() && cards[index].find(byText(option)).tap();
        };
    };
    struct Step {
        const char* name;
        std::function<bool(TestHost&)> action;
    };
    const std::vector<Step> steps{
        {"a wrong pick", tapIn("readQuiz", 0, "Anna")},
        {"a right pick", tapIn("readQuiz", 1, "Evening")},
        {"the check marks the picks", [](TestHost& h) { return h.find(byText("check")).tap(); }},
        // The picks and the check stay: the screen in the same place keeps its state.
        {"another unit in its place", showUnit(4)},
        {"a pick among the new options", tapIn("quiz", 0, "Never")},
    };
    act(showUnit(3));
    for (TestHost* host : hosts())
        host->update();
    expectSamePage("showing the unit");
    for (const Step& step : steps) {
        const std::string before = withoutMediaPaths(keeping.html());
        act(step.action);
        // At a person's pace: the animations a step starts settle before the next, so what
        // it leaves unchanged is kept.
        for (TestHost* host : hosts())
            host->advance(std::chrono::seconds(1));
        EXPECT_NE(withoutMediaPaths(keeping.html()), before)
            << step.name << " shows nothing" << (int)m->mode()
            << keeping.contains(byText("Tom does.")) << before;
        expectSamePage(step.name);
    }
    EXPECT_TRUE(keeping.contains(byText("Tom does, at night.")));
    EXPECT_TRUE(keeping.contains(byText("Who reads it?")));
}

// A gap focused, left and typed in, and the options picked around it at a person's pace: each
// focus animates the field and settles before the next step.
TEST_F(UnitPlayback, GapFocusAndPicksAtAPersonsPaceShowAsAFreshBuild) {
    show(1);
    const auto gap = [](TestHost& h) { return h.find(byRole(Role::textField)); };
    struct Step {
        const char* name;
        std::function<bool(TestHost&)> action;
    };
    const std::vector<Step> steps{
        {"the gap focused", [&](TestHost& h) { return gap(h).setFocused(true); }},
        {"the gap left", [&](TestHost& h) { return gap(h).setFocused(false); }},
        {"the gap focused again", [&](TestHost& h) { return gap(h).setFocused(true); }},
        {"a keystroke there", [&](TestHost& h) { return gap(h).type("morn"); }},
        {"an option picked", [](TestHost& h) { return h.find(byText("Tom asks")).tap(); }},
        {"the other option picked", [](TestHost& h) { return h.find(byText("Anna asks")).tap(); }},
        {"the gap left after the picks", [&](TestHost& h) { return gap(h).setFocused(false); }},
    };
    for (const Step& step : steps) {
        act(step.action);
        for (TestHost* host : hosts())
            host->advance(std::chrono::seconds(1));
        expectSamePage(step.name);
    }
    EXPECT_EQ(gap(keeping).data<TextFieldData>().text.get(), "morn");
}

} // namespace

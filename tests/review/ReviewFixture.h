/*
 * Gives review tests a running app model over a small content document, and a test host to draw
 * screens in. SetUp starts the model and ties it to the host: a change in the model marks the
 * window as needing an update. A test that looks at a screen calls show first, which builds the
 * view inside a navigation stack and updates the host; bar, chipSelected and tapText then search
 * the drawn tree. Tests of plain logic can leave the host alone and use the model directly.
 */
#pragma once

#include "model/AppModelFixture.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Navigation.h"
#include "ui/testing/TestHost.h"

#include <functional>
#include <string>
#include <vector>

namespace qb::test {

// The texts of the review screens, four subjects (one not open), networking lessons with
// slides and a quiz, mathematics problems of several answer kinds and a physics quiz.
inline constexpr const char* reviewContent = R"json({
  "i18n": {
    "subj_wifi": {"cs": "Sítě", "en": "Networks"},
    "subj_uk": {"cs": "Angličtina", "en": "English"},
    "subj_fn": {"cs": "Matematika", "en": "Maths"},
    "subj_chip": {"cs": "Hardware", "en": "Hardware"},
    "net_1": {"cs": "Adresace", "en": "Addressing"},
    "net_2": {"cs": "Směrování", "en": "Routing"},
    "mat_1": {"cs": "Čísla", "en": "Numbers"},
    "explain_title": {"cs": "Proč", "en": "Why"},
    "explain_from_slide": {"cs": "Z lekce: %s", "en": "From: %s"},
    "explain_button": {"cs": "Vysvětlit", "en": "Explain"},
    "explain_fallback": {"cs": "Vysvětlení chybí.", "en": "No explanation."},
    "quillai_ask_btn": {"cs": "Zeptat se", "en": "Ask"},
    "quillai_auto_prompt": {"cs": "Vysvětli to.", "en": "Explain it."},
    "mistakes_title": {"cs": "Chyby", "en": "Mistakes"},
    "mistakes_sub_count": {"cs": "K procvičení: %s", "en": "To review: %s"},
    "mistakes_sub_empty": {"cs": "Nic k opakování", "en": "Nothing to review"},
    "mistakes_clear": {"cs": "Smazat vše", "en": "Clear all"},
    "mistakes_empty_title": {"cs": "Žádné chyby", "en": "No mistakes"},
    "mistakes_empty_body": {"cs": "Zatím nic.", "en": "Nothing yet."},
    "mistakes_filter_all": {"cs": "Vše", "en": "All"},
    "mistakes_wrong_badge": {"cs": "špatně %s×", "en": "wrong %s×"},
    "mistakes_start": {"cs": "Procvičit otázky: %s", "en": "Practise %s questions"},
    "mistakes_done_title": {"cs": "Kolo dokončeno", "en": "Round complete"},
    "mistakes_done_body": {"cs": "Opraveno %s z %s.", "en": "%s of %s fixed."},
    "mistakes_again": {"cs": "Procvičit znovu", "en": "Practise again"},
    "back": {"cs": "Zpět", "en": "Back"},
    "check": {"cs": "Zkontrolovat", "en": "Check"},
    "exam_next": {"cs": "Další", "en": "Next"},
    "lit_show_result": {"cs": "Zobrazit výsledek", "en": "Show result"},
    "feedback_ok": {"cs": "Správně!", "en": "Right!"},
    "feedback_retry_short": {"cs": "Ještě ne.", "en": "Not yet."},
    "your_answer": {"cs": "Tvoje odpověď", "en": "Your answer"},
    "exam_correct_answer": {"cs": "Správně: %s", "en": "Correct: %s"},
    "exam_title": {"cs": "Cvičná zkouška", "en": "Mock exam"},
    "exam_sub": {"cs": "Na čas", "en": "Timed"},
    "exam_pick_subject": {"cs": "Předmět", "en": "Subject"},
    "exam_pick_subject_hint": {"cs": "Vyber předmět.", "en": "Pick a subject."},
    "exam_all_subjects": {"cs": "Všechny předměty", "en": "All subjects"},
    "exam_pick_length": {"cs": "Délka", "en": "Length"},
    "exam_short": {"cs": "Krátká (10)", "en": "Short (10)"},
    "exam_standard": {"cs": "Standardní (20)", "en": "Standard (20)"},
    "exam_full": {"cs": "Dlouhá (30)", "en": "Long (30)"},
    "exam_no_questions": {"cs": "Žádné otázky.", "en": "No questions."},
    "exam_start": {"cs": "Začít", "en": "Start"},
    "exam_answered_fmt": {"cs": "Zodpovězeno %s z %s", "en": "%s of %s answered"},
    "exam_question_fmt": {"cs": "Otázka %s z %s", "en": "Question %s of %s"},
    "exam_submit": {"cs": "Odevzdat", "en": "Submit"},
    "exam_prev": {"cs": "Předchozí", "en": "Previous"},
    "exam_result_title": {"cs": "Výsledek", "en": "Result"},
    "exam_score_fmt": {"cs": "%s z %s správně (%s %)", "en": "%s of %s right (%s %)"},
    "exam_grade_label": {"cs": "Známka", "en": "Mark"},
    "exam_grade_1": {"cs": "Výborně", "en": "Excellent"},
    "exam_grade_2": {"cs": "Chvalitebně", "en": "Very good"},
    "exam_grade_3": {"cs": "Dobře", "en": "Good"},
    "exam_grade_4": {"cs": "Dostatečně", "en": "Sufficient"},
    "exam_grade_5": {"cs": "Nedostatečně", "en": "Insufficient"},
    "exam_time_fmt": {"cs": "Čas: %s", "en": "Time: %s"},
    "exam_topics": {"cs": "Témata", "en": "Topics"},
    "exam_wrong_review": {"cs": "Chybné odpovědi", "en": "Wrong answers"},
    "exam_saved_mistakes": {"cs": "Uloženo do Chyb.", "en": "Saved to Mistakes."},
    "exam_your_answer": {"cs": "Tvoje odpověď: %s", "en": "Your answer: %s"},
    "exam_unanswered": {"cs": "Bez odpovědi", "en": "No answer"},
    "exam_again": {"cs": "Nová zkouška", "en": "New exam"}
  },
  "subjects": [
    {"icon": "wifi", "key": "subj_wifi", "open": true},
    {"icon": "uk", "key": "subj_uk", "open": true},
    {"icon": "function", "key": "subj_fn", "open": 1},
    {"icon": "chip", "key": "subj_chip"}
  ],
  "net": {"lessons": [
    {"id": 1, "titleKey": "net_1",
     "slides": [
       {"title": "IP adresa", "tip": "Adresa má 32 bitů.", "lines": ["IPv4 adresa má čtyři oktety", "maska určuje síť", "brána vede ven"]},
       {"title": "Maska", "lines": ["maska sítě 255.255.255.0"]}
     ],
     "quiz": [
       {"prompt": "Kolik bitů má IPv4 adresa?", "options": ["32", "64", "128"], "correct": 0, "expl": "Čtyři oktety po osmi bitech."},
       {"prompt": "Co určuje maska sítě?", "options": ["síť", "barvu"], "correct": 0}
     ]},
    {"id": 2, "titleKey": "net_2",
     "slides": [{"title": "Router", "lines": ["router směruje pakety"]}],
     "quiz": [{"prompt": "Co dělá router s pakety?", "options": ["směruje", "maže"], "correct": 0}]}
  ]},
  "mat": [
    {"id": 1, "titleKey": "mat_1", "slides": [{"title": "Mocniny", "lines": ["šest krát šest je třicet šest"]}],
     "problems": [
       {"prompt": "Kolik je 6 · 6?", "answer": "num:36", "hint": "násobilka"},
       {"prompt": "Souřadnice průsečíku?", "answer": "pair:4; 3"},
       {"prompt": "Délka úhlopříčky čtverce o straně 5?", "answer": "5√2"},
       {"prompt": "Jak se jmenují celá čísla?", "answer": "word:celá čísla|Z"},
       {"prompt": "Nakresli střed úsečky", "answer": "mid:1,1;7,5"}
     ]}
  ],
  "hw": [
    {"id": 1, "key": "Paměti", "quiz": [{"prompt": "Co je operační paměť?", "options": ["RAM", "ROM"], "correct": 0}]}
  ]
})json";

// A model over the review content and a test host that redraws when the model changes. The
// screen under test sits on a navigation stack, as the app shows it, so its bar is there too.
class ReviewFixture : public AppModelFixture {
protected:
    // Belongs to the derived fixture, so it is destroyed before the model in the base class, which
    // the builder given to the host points to.
    ui::TestHost host;
    // The subscribed callback uses host. Members are destroyed in reverse order of declaration, so
    // keep this after host: the token then goes first.
    ObserverToken token;

    // Content and defaults are put in place before start(), which takes no arguments and has to
    // find them there. The subscription comes last because it needs the model.
    void SetUp() override {
        // Its texts come in Czech and English, and the tests expect the Czech ones where they name
        // a text. A few entries are there for their form: "open" is given once as 1 instead of
        // true, and the mathematics problems include one with a "mid:" answer.
        contentText = reviewContent;
        defaults->setBool(ProgressStore::tutorialSeenKey, true);
        start();
        // The callback only marks the window; it does not build the tree on the spot, so a change
        // in the middle of an action does not redraw under it. It captures this, so it must not
        // outlive the fixture.
        token = model->observers().subscribe([this] { host.window().setNeedsUpdate(); });
    }

    // Shows a view built afresh on every update, inside a navigation stack.
    void show(std::function<ui::Node(AppModel&)> build) {
        // The closure below outlives this call, so it holds a plain pointer to the model and its
        // own copy of build. The pointer is good for as long as model keeps the same object; after
        // replacing the model, call show again.
        AppModel* m = model.get();
        host.show([m, build] {
            // The path is a constant empty list, so the stack stays at its root and the screen
            // under test is what gets drawn. That is why the builders for a pushed page and its
            // title can return an empty node and an empty text. A test of what a screen opens has
            // to look at the model, not at this stack.
            return ui::NavigationStack<int>(
                ui::Binding<std::vector<int>>::constant({}), build(*m),
                [](const int&) { return ui::Node(); }, [](const int&) { return std::string(); });
        });
        // Draws the first tree at once, so that a test can search it right after show returns.
        host.update();
    }

    // The texts of the navigation bar: title and subtitle.
    const ui::NavigationStackData& bar() {
        // Finds the stack by its role on each call, so it needs a show before it. It returns a
        // reference into the node's data, not a copy: ask again after an update instead of keeping
        // it.
        return host.find(ui::byRole(ui::Role::navigationStack)).data<ui::NavigationStackData>();
    }

    // Whether the chip with this text is drawn selected: in the accent's text colour.
    bool chipSelected(const std::string& text) {
        // The text must be the one drawn, in the language of the model, not its key in the
        // content.
        auto chip = host.find(ui::byText(text));
        // An expectation and not an assertion, since an assertion cannot leave a function that
        // returns a value. The test goes on after a missing chip, with the text named in the
        // message.
        EXPECT_TRUE(chip.exists()) << "no \"" << text << "\"";
        // The node is tested before its colour is read, so a missing chip answers false. The
        // colour is compared with that of the default accent, so the answer holds only while the
        // screen is drawn with that accent.
        return chip && chip.foregroundColor() == uiColor(AccentKey::defaultValue().text);
    }

    // Answers what the tap itself returned, or false when no node has the text; a missing text
    // also fails the test, so the two cases can be told apart in the output. It does not update
    // the host, so a test that reads the tree next should see to that itself.
    bool tapText(const std::string& text) {
        auto node = host.find(ui::byText(text));
        EXPECT_TRUE(node.exists()) << "no \"" << text << "\"";
        return node && node.tap();
    }
};

} // namespace qb::test

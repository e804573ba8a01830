#include "exercises/views/ExerciseScreen.h"
#include "theme/kit/KitHost.h"
#include "theme/kit/KitStyle.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace kit_test;
using ui::byText;

class ScaffoldView : public test::ExerciseScreen {
protected:
    void SetUp() override {
        ExerciseScreen::SetUp();
        // The root gives every screen the palette of the model's mode.
        setMode(host, model->mode());
    }
    Palette palette() const { return themePalette(model->mode()); }
};

constexpr const char* kOneQuestion =
    R"({"type": "choice", "questions": [{"prompt": "Q", "options": ["a", "b"], "correct": 1}]})";

TEST_F(ScaffoldView, UnknownTypesShowABareQuestionMark) {
    for (const char* json : {R"({"type": "Choice"})", R"({"type": " choice"})", R"({"type": 7})",
                             R"({"title": "no type"})", "{}"}) {
        SCOPED_TRACE(json);
        show(json);
        auto mark = host.find(byText("?"));
        ASSERT_TRUE(mark);
        EXPECT_EQ(mark.foregroundColor(), ui::Color::primary);
        EXPECT_TRUE(host.findAll(ui::byRole(ui::Role::button)).empty());
        EXPECT_FALSE(host.contains(byText("no type")));
    }
    EXPECT_EQ(completions, 0);
}

// Specs are content: every key of the wrong kind. Each kind shows its empty page and its action
// does what an empty exercise does, which for most is to succeed at once.
TEST_F(ScaffoldView, EveryKindShowsAMalformedSpecAsAnEmptyExercise) {
    const std::string malformed =
        R"("title": ["t"], "sub": null, "questions": "x", "rows": 7, "items": null,
           "words": {"a": 1}, "sections": "s", "dialogues": 3, "persons": null, "nouns": [null],
           "letters": [], "pool": 5, "groups": false, "answers": {"a": 1})";
    struct Case {
        const char* type;
        const char* action; // none: the kind has no button on an empty spec
        int completions;
        const char* feedback;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"choice", "Zkontrolovat", 1, "Výborně"},
             {"assembly", "Zkontrolovat", 1, "Výborně"},
             {"typed", "Zkontrolovat", 0, "Oprav to"},
             {"free", "Dokončit", 1, "Výborně"},
             {"assign", "Zkontrolovat", 1, "Výborně"},
             {"hangman", nullptr, 0, nullptr},
             {"vocab", nullptr, 0, "Hotovo"},
             {"dialog", "Zkontrolovat", 1, "Výborně"},
             {"fill", "Zkontrolovat", 1, "Výborně"},
             {"ordne", "Zkontrolovat", 1, "Výborně"},
             {"ex2", "Zkontrolovat", 1, "Výborně"},
             {"letters", "Zkontrolovat", 1, "Výborně"},
             {"table", "Zkontrolovat", 1, "Výborně"},
             {"reveal", "Dokončit", 1, "Výborně"},
         }) {
        SCOPED_TRACE(c.type);
        completions = 0;
        show(std::string(R"({"type": ")") + c.type + "\", " + malformed + "}");
        EXPECT_FALSE(host.contains(byText("?")));
        const auto titled = findWhere(host.root(), [](const ui::TestNode& n) {
            const auto* title = n.modifier<ui::modifier::NavigationTitle>();
            return title && title->title == "Fallback";
        });
        EXPECT_FALSE(titled.empty());
        if (c.action) {
            tap(c.action);
        } else {
            EXPECT_FALSE(button("Zkontrolovat").exists());
        }
        EXPECT_EQ(completions, c.completions);
        if (c.feedback) {
            EXPECT_TRUE(host.contains(byText(c.feedback)));
        }
    }
}

TEST_F(ScaffoldView, FeedbackAppearsAboveTheButtonInTheColoursOfItsKind) {
    show(kOneQuestion);
    // Before a check the bar holds only the button.
    EXPECT_FALSE(host.contains(byText("Ještě ne")));
    const auto before = icons(host.root());
    EXPECT_TRUE(std::none_of(before.begin(), before.end(),
                             [](const ui::TestNode& i) { return assetOf(i) == "ph-x-circle"; }));
    tap("Zkontrolovat");
    auto failed = host.find(byText("Ještě ne"));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed.foregroundColor(), uiColor(palette().error));
    // The line scales in from 0.96 at its leading edge.
    auto lines = findWhere(host.root(), [](const ui::TestNode& n) {
        auto const* t = n.modifier<ui::modifier::TransitionSet>();
        return t && t->transition == ui::Transition::scaledAndFaded(0.96, ui::UnitPoint::leading) &&
               n.text().find("Ještě ne") != std::string::npos;
    });
    EXPECT_FALSE(lines.empty());

    host.find(byText("b")).tap();
    settle();
    tap("Zkontrolovat");
    auto passed = host.find(byText("Výborně"));
    ASSERT_TRUE(passed);
    EXPECT_EQ(passed.foregroundColor(), uiColor(palette().success));
    EXPECT_FALSE(host.contains(byText("Ještě ne")));
    // The button stays: every further all-right press reports again.
    EXPECT_TRUE(button("Zkontrolovat").isEnabled());
    tap("Zkontrolovat");
    EXPECT_EQ(completions, 2);
}

// Nothing answered: every checked kind says so in its own words, in the error tone, and does
// not report.
TEST_F(ScaffoldView, EachKindWordsAWrongCheckItsOwnWay) {
    struct Case {
        const char* json;
        const char* feedback;
    };
    for (const Case& c : std::initializer_list<Case>{
             {R"({"type": "choice", "questions": [{"prompt": "Q", "options": ["a", "b"]}]})",
              "Ještě ne"},
             {R"({"type": "assembly", "items": [{"words": ["a", "b"]}]})", "Pořadí nesedí"},
             {R"({"type": "typed", "rows": [{"answers": ["a"]}]})", "Oprav to"},
             {R"({"type": "assign", "groups": ["g"], "items": [{"label": "x", "group": 0}]})",
              "Oprav to"},
             {R"({"type": "verb", "pool": ["bin"], "rows": [{"answer": "bin"}]})", "Oprav to"},
             {R"({"type": "letters", "rows": [{"segs": ["H"], "answers": ["a"]}]})", "Oprav to"},
             {R"({"type": "table", "persons": ["ich"], "nouns": ["sein"], "answers": [["bin"]]})",
              "Oprav to"},
         }) {
        SCOPED_TRACE(c.json);
        completions = 0;
        show(c.json);
        tap("Zkontrolovat");
        auto shown = host.find(byText(c.feedback));
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown.foregroundColor(), uiColor(palette().error));
        EXPECT_EQ(completions, 0);
    }
}

TEST_F(ScaffoldView, APartialTypedAnswerWarns) {
    show(R"({"type": "kw", "rows": [{"answers": ["der Hund"]}]})");
    typeInto(0, "der");
    tap("Zkontrolovat");
    auto warned = host.find(byText("Skoro"));
    ASSERT_TRUE(warned);
    EXPECT_EQ(warned.foregroundColor(), uiColor(palette().warning));
}

TEST_F(ScaffoldView, TheFrameAnimatesFeedbackChangesWithTheFeedbackSpring) {
    for (bool reduce : {false, true}) {
        SCOPED_TRACE(reduce);
        host.setReduceMotion(reduce);
        show(kOneQuestion);
        auto animated = findWhere(host.root(), [](const ui::TestNode& n) {
            for (auto const* set : n.modifiersOf<ui::modifier::AnimationSet>())
                if (set->value && set->value->type == &ui::stateTypeTag<std::string>)
                    return true;
            return false;
        });
        ASSERT_FALSE(animated.empty());
        EXPECT_EQ(animationOf(animated.front()),
                  reduce ? std::nullopt : std::optional(ui::Animation::spring(0.32, 0.82)));
    }
}

TEST_F(ScaffoldView, FeedbackKeepsTheLanguageOfItsCheckWhileLabelsFollow) {
    show(kOneQuestion);
    tap("Zkontrolovat");
    model->lang.set(UiLang::en);
    settle();
    EXPECT_TRUE(host.contains(byText("Ještě ne")));
    EXPECT_TRUE(button("Check").exists());
    tap("Check");
    EXPECT_TRUE(host.contains(byText("Not yet")));
}

TEST_F(ScaffoldView, TitleFromTheSpecOrTheFallbackAndTheSubtitleAsHeader) {
    show(R"({"type": "reveal", "title": "Vlastní", "sub": "check"})", "Záložní");
    auto scrolls = findWhere(
        host.root(), [](const ui::TestNode& n) { return n.kind() == ui::NodeKind::scroll; });
    ASSERT_FALSE(scrolls.empty());
    EXPECT_EQ(scrolls[0].modifier<ui::modifier::NavigationTitle>()->title, "Vlastní");
    EXPECT_TRUE(host.contains(byText("Zkontrolovat"))); // the translated subtitle, as a line
    show(R"({"type": "reveal"})", "Záložní");
    scrolls = findWhere(host.root(),
                        [](const ui::TestNode& n) { return n.kind() == ui::NodeKind::scroll; });
    EXPECT_EQ(scrolls[0].modifier<ui::modifier::NavigationTitle>()->title, "Záložní");
}

} // namespace
} // namespace qb

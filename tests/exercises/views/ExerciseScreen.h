#pragma once

#include "core/content/J.h"
#include "exercises/dispatch/DispatchExercise.h"
#include "model/AppModelFixture.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/testing/TestHost.h"

#include <string>

namespace qb::test {

// The interface texts the exercise views use, in both languages, and two German word sets
// and a grammar lesson for the screens that look their exercise up.
inline constexpr const char* exerciseContent = R"({
  "i18n": {
    "check": {"cs": "Zkontrolovat", "en": "Check"},
    "finish": {"cs": "Dokončit", "en": "Finish"},
    "feedback_ok": {"cs": "Výborně", "en": "Well done"},
    "feedback_retry": {"cs": "Oprav to", "en": "Fix it"},
    "feedback_retry_short": {"cs": "Ještě ne", "en": "Not yet"},
    "feedback_sentences": {"cs": "Pořadí nesedí", "en": "Wrong order"},
    "trans_incomplete": {"cs": "Skoro", "en": "Almost"},
    "trans_progress": {"cs": "%s / %s", "en": "%s / %s"},
    "trans_wrong": {"cs": "Správně je: %s", "en": "The answer is: %s"},
    "trans_done": {"cs": "Hotovo", "en": "Done"},
    "your_answer": {"cs": "Tvoje odpověď", "en": "Your answer"},
    "hint_umlauts": {"cs": "Přehlásky", "en": "Umlauts"},
    "hm_progress": {"cs": "Slovo %s z %s", "en": "Word %s of %s"},
    "hm_hint": {"cs": "Nápověda", "en": "Hint"},
    "hm_fail": {"cs": "Bylo to %s.", "en": "It was %s."},
    "hm_retry": {"cs": "Znovu", "en": "Again"},
    "hm_wrong": {"cs": "Další slovo", "en": "Next word"},
    "hm_done": {"cs": "Vše uhodnuto", "en": "All guessed"},
    "show_sample": {"cs": "Ukázat vzor", "en": "Show sample"},
    "wordbank": {"cs": "Nabídka slov", "en": "Word bank"},
    "assign_hint": {"cs": "Vyber skupinu", "en": "Pick a group"},
    "Vokabeltraining": {"cs": "Slovíčka", "en": "Vocabulary"}
  },
  "german": [
    {"id": 3, "exercises": {"12": {"type": "reveal", "title": "Sebekontrola",
                                   "items": [{"prompt": "P", "solution": "S"}]},
                            "13": "not an object"},
     "vocab": {"type": "vocab", "sections": [{"rows": [{"prompt": "Haus", "answers": "dům"}]}]}},
    {"id": 4}
  ],
  "mluvnice": [{"id": 7, "type": "free", "title": "Sloh", "questions": [{"question": "Q"}]}]
})";

// An exercise view on the test host over a model of that content, redrawn when the model
// changes, counting its completion reports.
class ExerciseScreen : public AppModelFixture {
protected:
    ui::TestHost host;
    ObserverToken token;
    int completions = 0;
    int rebuilds = 0;

    void SetUp() override {
        contentText = exerciseContent;
        defaults->setBool("tutorial_seen", true);
        start();
        token = model->observers().subscribe([this] { host.window().setNeedsUpdate(); });
    }

    void showView(std::function<ui::Node()> view) {
        host.show([this, view = std::move(view)] {
            ++rebuilds;
            return view();
        });
        settle();
    }

    // The dispatcher over a spec written as JSON.
    void show(const std::string& json, std::string fallback = "Fallback") {
        const J spec = specFrom(json);
        AppModel* m = model.get();
        showView([this, m, spec, fallback] {
            return ui::Node(DispatchExercise{m, spec, fallback, [this] { ++completions; }});
        });
    }

    static J specFrom(const std::string& json) {
        auto parsed = J::parse(json);
        EXPECT_TRUE(parsed.has_value()) << json;
        return parsed.value_or(J());
    }

    void settle() {
        for (int round = 0; round < 10; ++round) {
            const bool ran = queue.drain() > 0;
            host.update();
            if (!ran && queue.drain() == 0)
                return;
        }
    }

    // The first button whose label reads `label`.
    ui::TestNode button(const std::string& label) {
        for (ui::TestNode& found : host.findAll(ui::byRole(ui::Role::button)))
            if (found.label() == label)
                return found;
        return {};
    }
    bool tap(const std::string& label) {
        auto found = button(label);
        EXPECT_TRUE(found.exists()) << "no button " << label;
        const bool taken = found.exists() && found.tap();
        settle();
        return taken;
    }
    std::vector<ui::TestNode> fields() { return host.findAll(ui::byRole(ui::Role::textField)); }
    void typeInto(std::size_t field, const std::string& text) {
        auto all = fields();
        ASSERT_LT(field, all.size());
        all[field].type(text);
        settle();
    }
};

} // namespace qb::test

/*
 * Gives the onboarding tests a model started over small bilingual content, and a host that shows
 * the tutorial sheet from it. SetUp() starts the model and ties its observers to the host's
 * window. A test then calls show() once its settings are in place, and works the sheet through the
 * tap helpers, each of which finds a node, taps it and updates the host.
 */
#pragma once

#include "core/stores/ProgressStore.h"
#include "model/AppModelFixture.h"
#include "onboarding/OnboardingModalView.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/testing/TestHost.h"

#include <string>

namespace qb::test {

// The tutorial's texts in both languages (two of them Czech only), four subjects whose "open"
// values are of every kind, and school types including one without an id.
inline constexpr const char* tutorialContent = R"json({
  "i18n": {
    "tut_kicker": {"cs": "Průvodce", "en": "Tour"},
    "tut_step_fmt": {"cs": "Krok %s z %s", "en": "Step %s of %s"},
    "tut_skip": {"cs": "Přeskočit", "en": "Skip"},
    "tut_prev": {"cs": "Zpět", "en": "Back"},
    "tut_next": {"cs": "Další", "en": "Next"},
    "tut_finish": {"cs": "Začít", "en": "Start"},
    "tut_s1_title": {"cs": "Vítej", "en": "Welcome"},
    "tut_s1_lang_label": {"cs": "Jazyk", "en": "Language"},
    "mode_light": {"cs": "Světlý", "en": "Light"},
    "mode_dark": {"cs": "Tmavý", "en": "Dark"},
    "tut_s2_title": {"cs": "Jaká škola?", "en": "Which school?"},
    "tut_s2_preview_label": {"cs": "Předmětů: %s", "en": "Subjects: %s"},
    "school_count_fmt": {"cs": "%s předmětů", "en": "%s subjects"},
    "school_it": {"cs": "IT škola", "en": "IT school"},
    "school_gym": {"cs": "Gymnázium", "en": "Grammar school"},
    "subj_wifi": {"cs": "Sítě", "en": "Networks"},
    "subj_uk": {"cs": "Angličtina", "en": "English"},
    "subj_fn": {"cs": "Matematika", "en": "Maths"},
    "subj_chip": {"cs": "Hardware", "en": "Hardware"},
    "subj_odd": {"cs": "Zvláštní", "en": "Odd"},
    "tut_s3_title": {"cs": "Jak se učit", "en": "How to study"},
    "tut_s3_demo_opt0": {"cs": "32", "en": "32"},
    "tut_s3_demo_opt1": {"cs": "64", "en": "64"},
    "tut_s3_demo_opt2": {"cs": "128", "en": "128"},
    "tut_s3_demo_ok": {"cs": "Správně!", "en": "Correct!"},
    "tut_s3_demo_wrong": {"cs": "To není ono.", "en": "Not quite."},
    "tut_s3_demo_expl": {"cs": "Čtyři bajty.", "en": "Four bytes."},
    "tut_s4_title": {"cs": "Nástroje", "en": "Tools"},
    "tut_s5_title": {"cs": "Čtyři karty", "en": "Four tabs"}
  },
  "subjects": [
    {"icon": "wifi", "key": "subj_wifi", "open": true},
    {"icon": "uk", "key": "subj_uk", "open": "true"},
    {"icon": "function", "key": "subj_fn", "open": 1},
    {"icon": "chip", "key": "subj_chip", "open": 0},
    {"icon": "odd", "key": "subj_odd", "open": 2.5}
  ],
  "schoolTypes": [
    {"id": "it", "titleKey": "school_it", "icon": "code", "subjects": ["wifi", "chip", "", "uk"]},
    {"id": "gym", "titleKey": "school_gym", "icon": "cap", "subjects": ["function", "uk"]},
    {"titleKey": "school_nameless", "subjects": ["odd"]},
    {"id": null, "titleKey": "school_null"}
  ],
  "progress": {"keys": {"net.1": "net.1"}}
})json";

// A fresh install over the tutorial content, with the sheet shown as the root presents it:
// while `tutorialOpen` holds, in the palette of the model's colour mode.
class TutorialFixture : public AppModelFixture {
public:
    ui::TestHost host;
    // Declared after the host, in a class derived from the model's owner, the token is dropped
    // before both, so its callback cannot run on a destroyed host.
    ObserverToken token;
    int totalSteps = 5;

    void SetUp() override {
        // The content must be set first, as start() builds the model from it.
        contentText = tutorialContent;
        start();
        // A model change just marks the window; the new state is taken in at the next
        // host.update().
        token = model->observers().subscribe([this] { host.window().setNeedsUpdate(); });
    }

    void show() {
        AppModel* m = model.get();
        const int total = totalSteps;
        // The host runs this builder again on updates, so closing the sheet or changing the mode
        // shows without another show(). It holds a raw pointer: the model must stay alive while
        // the host may rebuild. The total is a copy, so a later change to totalSteps needs a new
        // show().
        host.show([m, total] {
            const Palette palette = themePalette(m->mode());
            return ui::If(m->tutorialOpen(), ui::Node(OnboardingModalView{m, total}))
                .environment<PaletteKey>(palette)
                .environment<AccentKey>(palette.accent);
        });
        host.update();
    }

    bool tap(const std::string& text) {
        auto node = host.find(ui::byText(text));
        EXPECT_TRUE(node.exists()) << "no \"" << text << "\"";
        // A missing node has been reported by the expectation above, which does not stop the test,
        // so the node is checked before tapping. False also comes back when the node exists but
        // its tap() returns false.
        const bool tapped = node && node.tap();
        host.update();
        return tapped;
    }
    bool tapIdentifier(const std::string& id) {
        auto node = host.find(ui::byIdentifier(id));
        EXPECT_TRUE(node.exists()) << "no " << id;
        const bool tapped = node && node.tap();
        host.update();
        return tapped;
    }
    // After changing the model directly, call host.update() before asking, as the tap helpers do
    // for their own taps.
    bool shows(const std::string& text) { return host.contains(ui::byText(text)); }

    Palette palette() const { return themePalette(model->mode()); }
    std::string saved(const std::string& key) { return defaults->getText(key); }
};

} // namespace qb::test

#pragma once

#include "model/AppModelFixture.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Navigation.h"
#include "ui/testing/TestHost.h"

#include <functional>
#include <string>
#include <vector>

namespace qb::test {

// Six subjects (two not open, one open by the number 1, one without a style or target), two
// school types, five changelog entries, a few lessons and the texts the screens show.
inline constexpr const char* homeContent = R"json({
  "i18n": {
    "subj_net": {"cs": "Sítě", "en": "Networks"},
    "subj_hw": {"cs": "Hardware", "en": "Hardware"},
    "subj_cz": {"cs": "Čeština", "en": "Czech"},
    "subj_odd": {"cs": "Zvláštní", "en": "Odd"},
    "subj_mat": {"cs": "Matematika", "en": "Maths"},
    "subj_de": {"cs": "Němčina", "en": "German"},
    "school_type_all": {"cs": "Všechny předměty", "en": "All subjects"},
    "school_custom_name": {"cs": "Vlastní výběr", "en": "Custom choice"},
    "school_it": {"cs": "IT škola", "en": "IT school"},
    "school_oa": {"cs": "Obchodní akademie", "en": "Business school"},
    "school_shown_fmt": {"cs": "Zobrazeno %s z %s předmětů", "en": "Showing %s of %s subjects"},
    "school_count_fmt": {"cs": "Předmětů: %s", "en": "Subjects: %s"},
    "stats_pct_fmt": {"cs": "%s %", "en": "%s%"},
    "stats_ex_fmt": {"cs": "%s / %s", "en": "%s / %s"},
    "stats_locked": {"cs": "Brzy", "en": "Soon"},
    "mistakes_sub_count": {"cs": "K procvičení: %s", "en": "To review: %s"},
    "mistakes_sub_empty": {"cs": "Nic k opakování", "en": "Nothing to review"},
    "account_signed_in": {"cs": "Přihlášen(a) jako %s", "en": "Signed in as %s"},
    "account_working": {"cs": "Přihlašuji…", "en": "Signing in…"},
    "account_err_network": {"cs": "Chyba sítě", "en": "Network error"},
    "account_signin_apple": {"cs": "Přihlásit se přes Apple", "en": "Sign in with Apple"},
    "account_signin_google": {"cs": "Přihlásit se přes Google", "en": "Sign in with Google"},
    "account_cancel_auth": {"cs": "Zrušit", "en": "Cancel"},
    "settings_title": {"cs": "Nastavení", "en": "Settings"},
    "mode_dark": {"cs": "Tmavý", "en": "Dark"},
    "mode_light": {"cs": "Světlý", "en": "Light"},
    "search_placeholder": {"cs": "Hledej", "en": "Search"},
    "math_clear": {"cs": "Smazat", "en": "Clear"},
    "search_subject": {"cs": "Předmět", "en": "Subject"}
  },
  "subjects": [
    {"icon": "wifi", "key": "subj_net", "open": true, "target": "netyears"},
    {"icon": "chip", "key": "subj_hw", "open": 1, "target": "hwyears"},
    {"icon": "cz", "key": "subj_cz", "target": "czechmap"},
    {"icon": "oddity", "key": "subj_odd", "open": true, "target": "welcome"},
    {"icon": "function", "key": "subj_mat", "open": true, "target": "matyears"},
    {"icon": "de", "key": "subj_de", "target": "dehome"}
  ],
  "schoolTypes": [
    {"id": "it", "titleKey": "school_it", "icon": "code", "subjects": ["wifi", "chip", "cz"]},
    {"id": "oa", "titleKey": "school_oa", "icon": "chart", "subjects": ["function", "de", "", "nothing"]}
  ],
  "changelog": [
    {"date": "2024-05-01", "cs": ["první"], "en": ["first"]},
    {"cs": ["druhá"]},
    {"cs": ["třetí"]},
    {"cs": ["čtvrtá"]},
    {"cs": ["pátá"]}
  ],
  "net": {"lessons": [{"id": 1, "titleKey": "net_1"}, {"id": 2, "titleKey": "net_2"}]},
  "hw": [{"id": 1}, {"id": 2}, {"id": 3}, {"id": 4}],
  "mat": [{"id": 1}]
})json";

// A model over the home content and a test host that redraws when the model changes; the
// screen under test sits on a navigation stack, as the app shows it.
class HomeViewFixture : public AppModelFixture {
protected:
    ui::TestHost host;
    ObserverToken token;

    void SetUp() override {
        contentText = homeContent;
        defaults->setBool(ProgressStore::tutorialSeenKey, true);
        start();
        token = model->observers().subscribe([this] { host.window().setNeedsUpdate(); });
    }

    void show(std::function<ui::Node(AppModel&)> build) {
        AppModel* m = model.get();
        host.show([m, build] {
            return ui::NavigationStack<int>(
                ui::Binding<std::vector<int>>::constant({}), build(*m),
                [](const int&) { return ui::Node(); }, [](const int&) { return std::string(); });
        });
        host.update();
    }

    bool tapText(const std::string& text) {
        auto node = host.find(ui::byText(text));
        EXPECT_TRUE(node.exists()) << "no \"" << text << "\"";
        return node && node.tap();
    }

    bool has(const std::string& text) { return host.contains(ui::byText(text)); }
};

} // namespace qb::test

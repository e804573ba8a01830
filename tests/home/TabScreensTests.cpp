/*
 * Drives the statistics, settings and search screens through a test host and checks both what they
 * show and what they write back. Each test shows a screen built on the shared model, then taps,
 * types or sets model state, and calls host.update() before it reads the new content. Effects that
 * arrive later are awaited by draining a queue first. The texts looked up are the Czech ones
 * unless a test switches the language.
 */
#include "home/HomeViewFixture.h"
#include "home/SearchScreen.h"
#include "home/SettingsScreen.h"
#include "home/StatsScreen.h"
#include "ui/Controls.h"

namespace qb::test {
namespace {

class StatsScreenTest : public HomeViewFixture {
protected:
    void SetUp() override {
        HomeViewFixture::SetUp();
        show([](AppModel& m) { return ui::Node(StatsScreen{&m}); });
    }

    // The subject names of the ranked list, top to bottom.
    std::vector<std::string> order() {
        // Only a text equal to a whole name is collected, so counters and captions are ignored. A
        // subject missing from this list is dropped without a failure here, so a new one has to be
        // added to it. The result follows the order in which findAll returns the nodes.
        std::vector<std::string> names;
        for (const auto& node : host.findAll(ui::byRole(ui::Role::text))) {
            const std::string text = node.text();
            for (const char* name :
                 {"Sítě", "Hardware", "Zvláštní", "Matematika", "Čeština", "Němčina"})
                if (text == name)
                    names.push_back(text);
        }
        return names;
    }
};

TEST_F(StatsScreenTest, ACompletionRanksItsSubjectFirstAndLockedOnesStayLast) {
    EXPECT_EQ(order(), (std::vector<std::string>{"Sítě", "Hardware", "Zvláštní", "Matematika",
                                                 "Čeština", "Němčina"}));
    // The mark goes straight into the progress store, past the screen, so the model's tick is
    // bumped and the host updated before the order is read again. Matematika then moves from
    // fourth place to first while the others keep their order.
    model->progress().mark("mat.1");
    model->bumpTick();
    host.update();
    EXPECT_EQ(order(), (std::vector<std::string>{"Matematika", "Sítě", "Hardware", "Zvláštní",
                                                 "Čeština", "Němčina"}));
    EXPECT_TRUE(has("1 / 1"));
    // Not open, and open without exercises, read the same.
    EXPECT_EQ(host.findAll(ui::byText("Brzy")).size(), 3u);
}

class SettingsScreenTest : public HomeViewFixture {
protected:
    // Not part of SetUp, so that a test can set the account state before the screen is first
    // built.
    void showSettings() {
        show([](AppModel& m) { return ui::Node(SettingsScreen{&m}); });
    }
};

TEST_F(SettingsScreenTest, ModeAndLanguageChipsChangeAndStoreTheChoice) {
    showSettings();
    ASSERT_TRUE(tapText("Světlý"));
    EXPECT_EQ(model->mode(), ColorMode::light);
    EXPECT_EQ(model->progress().mode(), ColorMode::light);
    ASSERT_TRUE(tapText("English"));
    EXPECT_EQ(model->lang(), UiLang::en);
    EXPECT_EQ(model->progress().lang(), UiLang::en);
    // The English texts are looked for only after this update; the taps above are checked on the
    // model and the store, which need none.
    host.update();
    EXPECT_TRUE(has("Dark"));
    EXPECT_TRUE(has("Čeština")); // the chip labels are not translated
}

TEST_F(SettingsScreenTest, AccountCardFollowsTheAccountState) {
    showSettings();
    // The test edits a copy, and the screen sees the changes only once the whole state is set on
    // the model.
    AccountState state = model->account();
    state.isSignedIn = false;
    state.hasBuiltInConfig = false;
    state.status = "working";
    state.messageKey = "account_working";
    model->account.set(state);
    host.update();
    EXPECT_TRUE(has("Přihlašuji…"));
    // A running sign-in blocks the sign-in buttons and offers "Zrušit"; the error state below must
    // reverse both, so that the user can try again.
    EXPECT_FALSE(host.find(ui::byText("Přihlásit se přes Apple")).isEnabled());
    EXPECT_TRUE(has("Zrušit"));

    state.status = "error";
    state.messageKey = "account_err_network";
    model->account.set(state);
    host.update();
    EXPECT_TRUE(host.find(ui::byText("Přihlásit se přes Google")).isEnabled());
    EXPECT_FALSE(has("Zrušit"));

    // Starting from a fresh state drops the message key left by the error. The percent sign and
    // the tags in the name must come out as plain text, neither formatted nor parsed.
    state = AccountState();
    state.status = "ok";
    state.userDisplay = "50 % <b>Jana</b>";
    state.isSignedIn = true;
    model->account.set(state);
    host.update();
    EXPECT_TRUE(has("Přihlášen(a) jako 50 % <b>Jana</b>"));
}

TEST_F(SettingsScreenTest, TypedBackendIsPrefilledOnlyWhenEmpty) {
    AccountState state = model->account();
    state.hasBuiltInConfig = false;
    state.isSignedIn = false;
    state.customUrl = "https://stored.example";
    state.customAnonKey = "stored-key";
    model->account.set(state);
    showSettings();
    // The stored values are expected in the fields only after the queued work has run and the host
    // has updated.
    host.mainQueue().drain();
    host.update();
    auto fields = host.findAll(ui::byRole(ui::Role::textField));
    // The size is asserted because the next lines index the fields: 0 is the address, 1 the key.
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].data<ui::TextFieldData>().text.get(), "https://stored.example");
    EXPECT_EQ(fields[1].data<ui::TextFieldData>().text.get(), "stored-key");
    // What the learner types is what a sign-in sends.
    fields[1].type("typed-key");
    host.update();
    ASSERT_TRUE(tapText("Přihlásit se přes Google"));
    EXPECT_TRUE(
        drainUntil([&] { return defaults->textValue("supabase_anon_key") == "typed-key"; }));
}

class SearchScreenTest : public HomeViewFixture {
protected:
    void SetUp() override {
        HomeViewFixture::SetUp();
        show([](AppModel& m) { return ui::Node(SearchScreen{&m}); });
        host.mainQueue().drain();
        host.update();
    }
    // Looks the field up anew at each call, so no node is kept across an update.
    ui::TestNode field() { return host.find(ui::byRole(ui::Role::textField)); }
};

TEST_F(SearchScreenTest, TypingFiltersAndTheQueryLivesInTheModel) {
    EXPECT_TRUE(has("Sítě"));
    // Each type() call stands for a complete new query and does not add to the previous text.
    ASSERT_TRUE(field().type("matem"));
    host.update();
    EXPECT_EQ(model->searchQuery(), "matem");
    EXPECT_TRUE(has("Matematika"));
    EXPECT_FALSE(has("Sítě"));
    // The model's query comes back into the field.
    model->searchQuery.set("hardware");
    host.update();
    EXPECT_TRUE(has("Hardware"));
    EXPECT_FALSE(has("Matematika"));
    // The subject and its overview share target and title; each keeps its row.
    ASSERT_TRUE(field().type("matyears"));
    host.update();
    EXPECT_EQ(host.findAll(ui::byText("Matematika")).size(), 2u);
    // Nothing matches: the placeholder alone.
    ASSERT_TRUE(field().type("zzzz"));
    host.update();
    EXPECT_TRUE(has("Žádné výsledky"));
    // In the informal address of the rest of the app.
    EXPECT_TRUE(has("Zkontroluj pravopis nebo zkus nové hledání."));
}

TEST_F(SearchScreenTest, TheFieldSearchesOnReturnAndItsClearButtonSpeaksTheInterfacesLanguage) {
    EXPECT_EQ(field().data<ui::TextFieldData>().submitLabel, ui::SubmitLabel::search);
    for (const auto& [lang, name] :
         {std::pair{UiLang::cs, "Smazat"}, std::pair{UiLang::en, "Clear"}}) {
        model->lang.set(lang);
        // Typed again in each round, because tapping the clear button has emptied the query.
        ASSERT_TRUE(field().type("sit"));
        host.update();
        auto clear = host.find(ui::byLabel(name));
        ASSERT_TRUE(clear.exists()) << name;
        ASSERT_TRUE(clear.tap());
        EXPECT_EQ(model->searchQuery(), "");
    }
}

TEST_F(SearchScreenTest, ATapOpensTheHitsPageAndLockedHitsOpenNothing) {
    // "sit" has to find "Sítě", so the match ignores both case and accents.
    ASSERT_TRUE(field().type("sit"));
    host.update();
    ASSERT_TRUE(tapText("Sítě"));
    // The tab and the path are read only after this drain, since opening the page is queued work.
    queue.drain();
    EXPECT_EQ(model->tab(), AppTab::practice);
    EXPECT_EQ(model->practicePath(), std::vector<Route>{Route::netYears()});
    ASSERT_TRUE(field().type("Čeština"));
    host.update();
    // The locked subject is still listed as a hit; only its row is disabled.
    auto locked = host.find(ui::byText("Čeština"));
    ASSERT_TRUE(locked.exists());
    EXPECT_FALSE(locked.isEnabled());
}

} // namespace
} // namespace qb::test

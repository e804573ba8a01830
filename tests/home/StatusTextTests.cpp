/*
 * Checks how status lines and changelog lines are chosen for the interface language. SetUp loads a
 * small text catalogue before each test; status structs go in with a message key and the finished
 * text is expected back, or the key itself where the catalogue has no entry. The changelog test
 * takes its lines from JSON entries of its own instead.
 */
#include "home/HomeLogicFixture.h"
#include "home/StatusTexts.h"

namespace qb::test {
namespace {

// An absent key and an absent count stay distinct from an empty string and from 0, which is what
// the cases without a key rely on.
AccountState account(std::string status, std::optional<std::string> key = std::nullopt,
                     std::optional<std::int64_t> count = std::nullopt) {
    AccountState state;
    state.status = std::move(status);
    state.messageKey = std::move(key);
    state.messageCount = count;
    return state;
}

UpdateState update(std::string status, std::string key,
                   std::optional<std::string> arg = std::nullopt) {
    UpdateState state;
    state.status = std::move(status);
    state.messageKey = std::move(key);
    state.messageArg = std::move(arg);
    return state;
}

class StatusTextTest : public HomeLogicFixture {
protected:
    // The keys account_syncing, account_mystery and update_weird must stay out of this catalogue,
    // because the tests expect the bare key back for them.
    void SetUp() override {
        load(R"({"i18n": {
          "account_working": {"cs": "Přihlašuji…", "en": "Signing in…"},
          "account_synced": {"cs": "Synchronizováno: %s", "en": "Synced %s"},
          "account_err_network": {"cs": "Chyba sítě", "en": "Network error"},
          "update_current": {"cs": "Verze %s", "en": "Version %s"},
          "update_checking": {"cs": "Hledám…", "en": "Checking…"}
        }})");
    }
};

TEST_F(StatusTextTest, AccountStatusLineAndBusyFlag) {
    struct Case {
        AccountState state;
        std::string text;
        bool busy;
    };
    const Case cases[] = {
        {account("idle"), "", false},
        {account("working", "account_working"), "Signing in…", true},
        {account("syncing", "account_syncing"), "account_syncing", true},
        {account("ok", "account_synced", 37), "Synced 37", false},
        {account("error", "account_err_network"), "Network error", false},
        // A status nobody knows leaves the buttons usable and shows the key's text.
        {account("paused", "account_mystery"), "account_mystery", false},
        // A count without a key shows nothing.
        {account("ok", std::nullopt, 3), "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(accountStatusText(*content, UiLang::en, c.state), c.text) << c.state.status;
        EXPECT_EQ(accountBusy(c.state), c.busy) << c.state.status;
    }
}

TEST_F(StatusTextTest, UpdateLineFillsItsArgumentAsText) {
    // "Verze" comes from update_current alone, so idle() has to supply that key as well as the
    // version number.
    EXPECT_EQ(updateText(*content, UiLang::cs, UpdateState::idle("1.6")), "Verze 1.6");
    EXPECT_EQ(updateText(*content, UiLang::en, update("checking", "update_checking")), "Checking…");
    // An argument that looks like a placeholder is put in as it is, never read as a format.
    EXPECT_EQ(updateText(*content, UiLang::en, update("idle", "update_current", "%s%@")),
              "Version %s%@");
    EXPECT_EQ(updateText(*content, UiLang::en, update("weird", "update_weird")), "update_weird");
}

TEST_F(StatusTextTest, ChangelogFallsBackToCzechLines) {
    struct Case {
        std::string entry;
        UiLang lang;
        std::vector<std::string> lines;
    };
    // Blank and null lines are dropped before the fallback is decided: "en" with "" and null has
    // nothing left, so the Czech "a" is expected. A value that is not a list gives no lines, and
    // without Czech lines the result is empty.
    const Case cases[] = {
        {R"({"cs": ["a", "", "b"], "en": ["A"]})", UiLang::en, {"A"}},
        {R"({"cs": ["a", "", "b"], "en": ["A"]})", UiLang::cs, {"a", "b"}},
        {R"({"cs": ["a"], "en": ["", null]})", UiLang::en, {"a"}},
        {R"({"cs": ["a"]})", UiLang::en, {"a"}},
        {R"({"cs": "not a list", "en": 4})", UiLang::en, {}},
        {R"({"date": "2024-05-01"})", UiLang::cs, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(changelogLines(subject(c.entry), c.lang), c.lines) << c.entry;
}

} // namespace
} // namespace qb::test

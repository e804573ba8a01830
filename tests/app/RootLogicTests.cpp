#include "app/AppUrl.h"
#include "app/UpdateBanner.h"
#include "core/content/Content.h"

#include <gtest/gtest.h>

namespace {

using qb::UpdateState;

TEST(AppUrl, OnlyTheExactSchemeIsTheApps) {
    const std::pair<const char*, bool> cases[] = {
        {"quillbrook://auth-callback?code=abc", true},
        {"quillbrook://anything-else", true}, // the account client decides what it takes
        {"quillbrook:", true},
        {"Quillbrook://auth-callback?code=abc", false},
        {"QUILLBROOK://auth-callback", false},
        {"https://quillbrook.example/auth-callback", false},
        {"quillbrooks://auth-callback", false},
        {"auth-callback?code=abc", false},
        {"//quillbrook", false},
        {"", false},
    };
    for (const auto& [url, ours] : cases)
        EXPECT_EQ(qb::hasAppScheme(url), ours) << url;
}

TEST(UpdateBanner, TheBarShowsWhileAnInstallIsOfferedDownloadingOrStaged) {
    const std::pair<UpdateState, bool> cases[] = {
        {UpdateState::idle("1.6"), false},
        {{"available", "abc1234", "update_available", "abc1234", true}, true},
        {{"downloading", std::nullopt, "update_downloading", std::nullopt, false}, true},
        {{"staged", "abc1234", "update_staged", std::nullopt, false}, true},
        {{"error", std::nullopt, "update_err", std::nullopt, false}, false},
        {{"Downloading", std::nullopt, "x", std::nullopt, false}, false}, // compared exactly
        {{"ok", std::nullopt, "update_current", "1.6", false}, false},
    };
    for (const auto& [state, shown] : cases)
        EXPECT_EQ(qb::showsUpdateAccessory(state), shown) << state.status;
}

TEST(UpdateBanner, FillsTheTranslationWithTheArgument) {
    const auto content = qb::J::parse(R"({"i18n": {
        "update_current": {"cs": "Máte nejnovější verzi %s", "en": "You have the latest, %s"},
        "update_downloading": {"cs": "Stahuji…", "en": "Downloading…"},
        "update_two": {"en": "%s and %s"}
    }})");
    ASSERT_TRUE(content.has_value());
    const qb::Content c(*content);
    using qb::UiLang;
    EXPECT_EQ(qb::updateBannerText(c, UiLang::cs, UpdateState::idle("1.6")),
              "Máte nejnovější verzi 1.6");
    EXPECT_EQ(qb::updateBannerText(c, UiLang::en, UpdateState::idle("1.6")),
              "You have the latest, 1.6");
    // A translation without a placeholder is shown unchanged, argument or not.
    EXPECT_EQ(qb::updateBannerText(c, UiLang::en, {"downloading", {}, "update_downloading", "x"}),
              "Downloading…");
    // Only one argument exists: a second placeholder stays as written.
    EXPECT_EQ(qb::updateBannerText(c, UiLang::en, {"ok", {}, "update_two", "A"}), "A and %s");
    // Without an argument the text is shown as it comes, placeholder included.
    EXPECT_EQ(qb::updateBannerText(c, UiLang::en, {"ok", {}, "update_current", std::nullopt}),
              "You have the latest, %s");
    // A missing translation shows its key; an argument never reads as a placeholder.
    EXPECT_EQ(qb::updateBannerText(c, UiLang::en, {"ok", {}, "update_missing", "%s"}),
              "update_missing");
}

} // namespace

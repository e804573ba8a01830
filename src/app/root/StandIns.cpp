#include "app/root/StandIns.h"

#include "app/root/StandInScreen.h"
#include "core/content/TextTemplate.h"
#include "core/stores/ProgressStore.h"
#include "model/AppModel.h"
#include "platform/KeyValueStore.h"

#include <string>

namespace qb::standIn {

namespace {

std::string tr(AppModel& vm, std::string_view key) {
    return vm.content().tr(key, vm.lang());
}

ui::Node sheet(AppModel& vm, std::string_view titleKey, std::string_view closeKey,
               std::function<void()> close, std::string subtitle = {}) {
    StandInScreen screen{tr(vm, titleKey), std::move(subtitle)};
    screen.close = std::move(close);
    screen.closeLabel = tr(vm, closeKey);
    return screen;
}

} // namespace

ui::Node practiceHome(AppModel& vm) {
    AppModel* m = &vm;
    std::vector<StandInScreen::Action> actions{
        {tr(vm, "streak_hub_title"), [m] { m->streakModal.set(StreakModal::hub()); }},
        {tr(vm, "lb_open"), [m] { m->openLeaderboard(); }},
        {tr(vm, "quillai_ask_btn"), [m] { m->openQuillAi(std::nullopt, std::nullopt); }},
        {tr(vm, "school_picker_title"), [m] { m->schoolPickerOpen.set(true); }},
        {tr(vm, "tut_home_pill"), [m] { m->openTutorial(); }},
        {tr(vm, "vid_title"), [m] { m->openVideo(InteractiveVideo{.id = "preview"}); }},
    };
    // The subject grid: each subject opens the page its tile names.
    for (const J& subject : vm.activeSubjects()) {
        const std::string target = subject.str("target");
        if (!target.empty())
            actions.push_back(
                {tr(vm, subject.str("key")), [m, target] { m->openFromSearch(target); }});
    }
    return StandInScreen{tr(vm, "subjects_title"), {}, std::move(actions)};
}

ui::Node stats(AppModel& vm) {
    return StandInScreen{tr(vm, "stats_title")};
}

ui::Node settings(AppModel& vm) {
    AppModel* m = &vm;
    const auto setLang = [m](UiLang lang) {
        m->lang.set(lang);
        m->progress().setLang(lang);
    };
    // The account's line, as the settings screen shows it.
    std::string accountLine;
    if (const auto& key = vm.account().messageKey) {
        accountLine = tr(vm, *key);
        if (const auto count = vm.account().messageCount)
            accountLine = fillTemplate(accountLine, {*count});
    }
    return StandInScreen{
        tr(vm, "settings_title"),
        std::move(accountLine),
        {
            {tr(vm, "mode_light"), [m] { m->applyMode(ColorMode::light); }},
            {tr(vm, "mode_dark"), [m] { m->applyMode(ColorMode::dark); }},
            {"Čeština", [setLang] { setLang(UiLang::cs); }},
            {"English", [setLang] { setLang(UiLang::en); }},
            {tr(vm, "school_picker_title"), [m] { m->schoolPickerOpen.set(true); }},
            {tr(vm, "tut_home_pill"), [m] { m->openTutorial(); }},
            {tr(vm, "account_signin_google"), [m] { m->signInWithOAuth("google", "", ""); }},
            {tr(vm, "account_signin_apple"), [m] { m->signInWithOAuth("apple", "", ""); }},
            {tr(vm, "account_cancel_auth"), [m] { m->cancelAccountAuth(); }},
            {tr(vm, "account_sync_now"), [m] { m->syncAccount(true); }},
            {tr(vm, "account_signout"), [m] { m->signOutAccount(); }},
        }};
}

ui::Node search(AppModel& vm) {
    return StandInScreen{tr(vm, "search")};
}

ui::Node streakSheet(AppModel& vm, const StreakModal& modal) {
    AppModel* m = &vm;
    const bool ignited = modal.kind == StreakModal::Kind::ignited;
    return sheet(
        vm, ignited ? "streak_ignite_title" : "streak_hub_title", "streak_ignite_cta",
        [m] { m->streakModal.set(std::nullopt); },
        ignited ? std::to_string(modal.previous) + " → " + std::to_string(modal.current)
                : std::string());
}

ui::Node leaderboardSheet(AppModel& vm) {
    AppModel* m = &vm;
    return sheet(vm, "lb_title", "back", [m] { m->leaderboardOpen.set(false); });
}

ui::Node assistantSheet(AppModel& vm) {
    AppModel* m = &vm;
    return sheet(vm, "quillai_title", "back", [m] { m->quillAiOpen.set(false); });
}

ui::Node schoolPickerSheet(AppModel& vm) {
    AppModel* m = &vm;
    return sheet(vm, "school_picker_title", "school_done", [m] { m->schoolPickerOpen.set(false); });
}

ui::Node videoSheet(AppModel& vm, const InteractiveVideo& video) {
    AppModel* m = &vm;
    return sheet(
        vm, "vid_title", "vid_done_cta_close", [m] { m->activeVideo.set(nullptr); }, video.id);
}

} // namespace qb::standIn

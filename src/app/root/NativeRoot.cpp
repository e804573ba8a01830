#include "app/root/NativeRoot.h"

#include "app/UpdateBanner.h"
#include "app/root/RootTheme.h"
#include "app/root/UpdateAccessory.h"
#include "core/stores/ProgressStore.h"
#include "home/PracticeHome.h"
#include "home/SchoolPickerModalView.h"
#include "home/SearchScreen.h"
#include "home/SettingsScreen.h"
#include "home/StatsScreen.h"
#include "model/AppModel.h"
#include "model/ModelText.h"
#include "onboarding/OnboardingModalView.h"
#include "platform/KeyValueStore.h"
#include "routes/RouteDestination.h"
#include "streaks/LeaderboardModalView.h"
#include "streaks/QuillAiModalView.h"
#include "streaks/StreakModalView.h"
#include "theme/PhIcon.h"
#include "ui/Navigation.h"
#include "ui/PageLanguage.h"
#include "video/VideoCatalogStore.h"
#include "video/views/VideoPlayerModalView.h"

#include <vector>

namespace qb {

namespace {

using Path = std::vector<Route>;

struct TabInfo {
    AppTab tab;
    std::string_view value;
};

constexpr TabInfo tabValues[] = {
    {AppTab::practice, "practice"},
    {AppTab::progress, "progress"},
    {AppTab::search, "search"},
    {AppTab::settings, "settings"},
};

std::string routeKey(const Route& route) {
    return route.page();
}

} // namespace

std::string_view tabValue(AppTab tab) {
    for (const auto& info : tabValues)
        if (info.tab == tab)
            return info.value;
    return tabValues[0].value;
}

std::optional<AppTab> tabFromValue(std::string_view value) {
    for (const auto& info : tabValues)
        if (info.value == value)
            return info.tab;
    return std::nullopt;
}

ui::Node NativeRoot::body(ui::ViewContext& context) const {
    using namespace ui;
    AppModel* m = vm;
    // The other tabs keep their own paths as long as the root lives.
    auto progressPath = context.state<Path>({});
    auto settingsPath = context.state<Path>({});
    auto searchPath = context.state<Path>({});

    const std::function<Node(const Route&)> destination = [m](const Route& route) {
        return Node(RouteDestination{m, route});
    };
    const auto stack = [&](Binding<Path> path, Node root) {
        return NavigationStack<Route>(std::move(path), std::move(root), destination, routeKey);
    };
    Binding<Path> practicePath([m] { return m->practicePath(); },
                               [m](Path path) { m->practicePath.set(std::move(path)); });
    Binding<std::string> selection([m] { return std::string(tabValue(m->tab())); },
                                   [m](std::string value) {
                                       if (const auto tab = tabFromValue(value))
                                           m->tab.set(*tab);
                                   });

    Node tabs = TabView(
        selection,
        {
            Tab{"practice", tr(*m, "subjects_title"), std::string(rawValue(PhIcon::squaresFour)),
                stack(practicePath, PracticeHome{m})},
            Tab{"progress", tr(*m, "stats"), std::string(rawValue(PhIcon::chartBar)),
                stack(progressPath.binding(), StatsScreen{m})},
            Tab{"settings", tr(*m, "settings"), std::string(rawValue(PhIcon::gearSix)),
                stack(settingsPath.binding(), SettingsScreen{m})},
            Tab{"search", tr(*m, "search"), std::string(rawValue(PhIcon::magnifyingGlass)),
                stack(searchPath.binding(), SearchScreen{m})},
        });
    if (showsUpdateAccessory(m->update()))
        tabs.tabBottomAccessory(UpdateAccessory{m});

    const ColorMode mode = m->mode();
    Node root = themed(std::move(tabs), mode);
    ui::setPageLanguage(m->lang() == UiLang::en ? "en" : "cs");
    ui::setBackButtonName(tr(*m, "back"));

    // The sheets, in this order. Every way the learner dismisses one clears its field.
    root.sheet<StreakModal>(
        Binding<std::optional<StreakModal>>([m] { return m->streakModal(); },
                                            [m](auto modal) { m->streakModal.set(modal); }),
        [](const StreakModal&) { return std::string("streak"); },
        [m, mode](const StreakModal&) { return themed(StreakModalView{m}, mode); });
    root.sheet(Binding<bool>([m] { return m->leaderboardOpen(); },
                             [m](bool open) { m->leaderboardOpen.set(open); }),
               [m, mode] { return themed(LeaderboardModalView{m}, mode); });
    root.sheet(Binding<bool>([m] { return m->quillAiOpen(); },
                             [m](bool open) { m->quillAiOpen.set(open); }),
               [m, mode] { return themed(QuillAiModalView{m}, mode); });
    root.sheet(Binding<bool>([m] { return m->schoolPickerOpen(); },
                             [m](bool open) { m->schoolPickerOpen.set(open); }),
               [m, mode] { return themed(SchoolPickerModalView{m}, mode); });
    root.sheet(Binding<bool>([m] { return m->tutorialOpen(); },
                             [m](bool open) {
                                 // A dismissed tour counts as seen: it does not come back
                                 // by itself at the next start.
                                 if (!open)
                                     m->defaults().setBool(ProgressStore::tutorialSeenKey, true);
                                 m->tutorialOpen.set(open);
                             }),
               [m, mode] {
                   return themed(OnboardingModalView{m, 5}, mode);
               });
    // One sheet per video: another video replaces the sheet. The binding hands the shared
    // video around, never a copy of its scenes.
    using SharedVideo = std::shared_ptr<const InteractiveVideo>;
    root.sheet<SharedVideo>(
        Binding<std::optional<SharedVideo>>(
            [m]() -> std::optional<SharedVideo> {
                if (auto video = m->activeVideo())
                    return video;
                return std::nullopt;
            },
            [m](std::optional<SharedVideo> video) { m->activeVideo.set(video.value_or(nullptr)); }),
        [](const SharedVideo& video) { return video->id; },
        [m, mode](const SharedVideo& video) {
            return themed(VideoPlayerModalView{m, video}, mode);
        });

    // A change that could not be saved is never lost without a word.
    root.alert(tr(*m, "save_failed"),
               Binding<bool>([m] { return m->saveFailed(); },
                             [m](bool shown) { m->saveFailed.set(shown); }),
               {AlertButton{tr(*m, "save_failed_ok"), ButtonRole::cancel, {}}},
               tr(*m, "save_failed_hint"));

    // The video catalog is made on a worker once the first screen is out, and again in a new
    // language, so the hub lists it without making it.
    root.onAppear([m] {
        m->checkUpdate(false);
        m->syncAccount(false);
        VideoCatalogStore::prepare(m->sharedContent(), m->lang(), m->documentQueue());
    });
    root.onChange<UiLang>(m->lang(), [m](const UiLang&, const UiLang& now) {
        VideoCatalogStore::prepare(m->sharedContent(), now, m->documentQueue());
    });
    return root;
}

} // namespace qb

#include "RouteTour.h"

#include "core/routes/RouteFromPage.h"
#include "core/stores/ProgressStore.h"
#include "core/stores/QuillAiContext.h"
#include "model/AppModel.h"
#include "model/AppTab.h"
#include "model/StreakModal.h"
#include "platform/MainQueue.h"
#include "ui/Text.h"
#include "ui/Window.h"
#include "video/VideoCatalogStore.h"
#include "video/stage/VideoHubListing.h"

#include <cstdio>
#include <poll.h>
#include <stop_token>
#include <string>
#include <thread>
#include <unistd.h>

namespace qb::tour {

namespace {

struct TourState {
    AppModel* model;
    int step = 0;
};

// The first video of the hub, as a tap on its card opens it.
void openFirstVideo(AppModel& m) {
    const auto catalog = VideoCatalogStore::get(m.sharedContent(), m.lang());
    const auto listing = videoHubListing(*catalog, m.activeSubjectKeys(), {}, "all");
    if (!listing.shown.empty() && listing.shown.front()->buildVideo)
        m.openVideo(listing.shown.front()->buildVideo());
}

// The assistant as a mistake's ask button opens it: a context whose question runs to two lines
// and more on a phone, beside the context line's icon.
QuillAiContext askedAboutAMistake() {
    QuillAiContext context;
    context.subjectKey = "wifi";
    context.subjectLabel = "Počítačové sítě";
    context.topic = "IP adresa";
    context.question = "Kolik bitů má adresa IPv4 a jak se zapisuje v tečkové desítkové notaci, "
                       "kterou používají domácí routery?";
    context.correctAnswer = "32";
    return context;
}

// Reports one step of the tour: the frame that shows it carries the step's number.
void stepShown(TourState& state, const std::string& line) {
    ++state.step;
    std::printf("shown %s %d\n", line.c_str(), state.step);
    std::fflush(stdout);
}

// The screens no route names: "tab <practice|progress|search|settings>" shows a tab's root,
// "sheet <streak|leaderboard|quillai|quillai-context|school|tutorial|video|none>" opens a root
// sheet (the assistant also as a mistake opens it, with its context line) or closes them, "mode <light|dark>" and "lang <cs|en>" set the colour mode and the interface language as
// the settings do. Answers whether the line was such a command.
bool command(TourState& state, const std::string& line) {
    const auto space = line.find(' ');
    if (space == std::string::npos)
        return false;
    const std::string verb = line.substr(0, space);
    const std::string what = line.substr(space + 1);
    AppModel& m = *state.model;
    if (verb == "tab") {
        const AppTab tab = what == "progress"   ? AppTab::progress
                           : what == "search"   ? AppTab::search
                           : what == "settings" ? AppTab::settings
                                                : AppTab::practice;
        if (tab == AppTab::practice)
            m.practicePath.set({});
        m.tab.set(tab);
    } else if (verb == "sheet") {
        m.streakModal.set(std::nullopt);
        m.leaderboardOpen.set(false);
        m.quillAiOpen.set(false);
        m.schoolPickerOpen.set(false);
        m.tutorialOpen.set(false);
        m.activeVideo.set(nullptr);
        if (what == "streak")
            m.streakModal.set(StreakModal::hub());
        else if (what == "leaderboard")
            m.leaderboardOpen.set(true);
        else if (what == "quillai") {
            // The plain assistant, whatever an earlier step asked it about.
            m.clearQuillAiChat();
            m.quillAiOpen.set(true);
        }
        else if (what == "quillai-context")
            m.openQuillAi(askedAboutAMistake(), std::nullopt);
        else if (what == "school")
            m.schoolPickerOpen.set(true);
        else if (what == "tutorial")
            m.openTutorial();
        else if (what == "video")
            openFirstVideo(m);
    } else if (verb == "mode") {
        m.applyMode(what == "dark" ? ColorMode::dark : ColorMode::light);
    } else if (verb == "lang") {
        const UiLang lang = what == "en" ? UiLang::en : UiLang::cs;
        m.lang.set(lang);
        m.progress().setLang(lang);
    } else {
        return false;
    }
    stepShown(state, line);
    return true;
}

void show(TourState& state, const std::string& page) {
    if (command(state, page))
        return;
    const auto route = routeFromPage(page);
    if (!route) {
        std::fprintf(stderr, "quillbrook-route-tour: no route has the page id \"%s\"\n",
                     page.c_str());
        std::fflush(stderr);
        return;
    }
    std::vector<Route> path = route->stack();
    if (path.empty())
        path.push_back(*route);
    state.model->tab.set(AppTab::practice);
    state.model->practicePath.set(std::move(path));
    stepShown(state, page);
}

// Hands every line of standard input to the main queue. Polls, so that it stops with the
// window even while no line comes; the queue outlives the window.
class LineReader {
public:
    LineReader(MainQueue& queue, std::weak_ptr<TourState> state)
        : m_thread([&queue, state](std::stop_token stop) { read(stop, queue, state); }) {}

private:
    static void read(const std::stop_token& stop, MainQueue& queue,
                     const std::weak_ptr<TourState>& state) {
        std::string pending;
        char buffer[4096];
        while (!stop.stop_requested()) {
            pollfd input{STDIN_FILENO, POLLIN, 0};
            if (::poll(&input, 1, 100) <= 0)
                continue;
            const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (got <= 0)
                return; // the end of the input: the routes shown stay
            pending.append(buffer, static_cast<std::size_t>(got));
            for (auto end = pending.find('\n'); end != std::string::npos;
                 end = pending.find('\n')) {
                std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                if (line.empty())
                    continue;
                queue.post([state, line] {
                    if (auto alive = state.lock())
                        show(*alive, line);
                });
            }
        }
    }

    std::jthread m_thread;
};

} // namespace

ProgramExtras startRouteTour(AppModel& model, ui::Window& window) {
    auto state = std::make_shared<TourState>(TourState{&model});
    ProgramExtras extras;
    extras.keepAlive = std::make_shared<LineReader>(window.queue(), state);
    extras.wrapRoot = [state](ui::Node root) {
        // Behind the root, so that it takes no taps.
        return std::move(root).background(ui::Text("step " + std::to_string(state->step))
                                              .hidden()
                                              .accessibilityHidden()
                                              .accessibilityIdentifier("tour-step"));
    };
    return extras;
}

} // namespace qb::tour

#include "RouteTour.h"

#include "core/routes/RouteFromPage.h"
#include "model/AppModel.h"
#include "platform/MainQueue.h"
#include "ui/Text.h"
#include "ui/Window.h"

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

void show(TourState& state, const std::string& page) {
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
    ++state.step;
    std::printf("shown %s %d\n", page.c_str(), state.step);
    std::fflush(stdout);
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

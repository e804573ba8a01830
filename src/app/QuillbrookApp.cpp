#include "app/QuillbrookApp.h"

#include "app/AppUrl.h"
#include "app/OpenUrlCommand.h"
#include "app/root/NativeRoot.h"
#include "core/content/ContentLoading.h"
#include "core/content/Resources.h"
#include "model/AppModel.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/LocalCalendar.h"
#include "platform/OpenUrlSocket.h"
#include "platform/UserDefaults.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/NavigationBarStyle.h"
#include "ui/Window.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>

namespace qb {

namespace {

// A second `quillbrook` opens the window of the one already running, with a fresh page (to
// start the browser on) or address (to print) that the running one gives over the link socket.
// True when it did.
bool openRunningInstance(const LaunchOptions& options, const std::filesystem::path& socketPath) {
    auto ask = [&socketPath](WindowRequest request) {
        return requestWindowAddress(socketPath, answerTimeout, request);
    };
    auto const running = ask(options.openBrowser ? WindowRequest::page : WindowRequest::address);
    // An instance too old to write a page still gives an address, printed instead.
    bool const answered = running.result == ForwardResult::delivered ||
                          (options.openBrowser && running.result == ForwardResult::refused);
    if (answered) {
        std::optional<std::string> page;
        if (options.openBrowser && running.result == ForwardResult::delivered)
            page = running.address;
        showWindow(options, "Quillbrook is already running",
                   {[page] { return page; },
                    [&]() -> std::optional<std::string> {
                        if (!options.openBrowser)
                            return running.address;
                        auto address = ask(WindowRequest::address);
                        if (address.result != ForwardResult::delivered)
                            return std::nullopt;
                        return address.address;
                    }});
        return true;
    }
    if (running.result != ForwardResult::noInstance)
        std::fprintf(stderr, "quillbrook: cannot reach a running Quillbrook: %s\n",
                     linkFailureText(running.result, socketPath).c_str());
    return false;
}

// With QUILLBROOK_STARTUP_TRACE set, start-up says on standard error when it reaches each of
// its steps, as times of the steady clock that every process on the machine shares, so that the
// start-up benchmark can tell the content's part of the wait from the rest.
class StartupTrace {
public:
    StartupTrace() : m_on(std::getenv("QUILLBROOK_STARTUP_TRACE") != nullptr) {}
    void reached(const char* step) const {
        if (!m_on)
            return;
        auto const since = std::chrono::steady_clock::now().time_since_epoch();
        std::fprintf(stderr, "quillbrook: start-up reached %s at %lld ns\n", step,
                     static_cast<long long>(
                         std::chrono::duration_cast<std::chrono::nanoseconds>(since).count()));
    }
    // Tells of `step` when called; nothing when the trace is off.
    std::function<void()> onReach(const char* step) const {
        if (!m_on)
            return {};
        return [trace = *this, step] { trace.reached(step); };
    }

private:
    bool m_on;
};

} // namespace

int runQuillbrook(const LaunchOptions& options) {
    return runQuillbrook(options, {});
}

int runQuillbrook(const LaunchOptions& options, const ProgramHook& hook) {
    const StartupTrace trace;
    trace.reached("main");
    auto const socketPath = openUrlSocketPath();
    if (openRunningInstance(options, socketPath))
        return 0;
    // The largest part of start-up: read and parse the content while the saved state and the
    // shell open. The model waits for it where it used to read it.
    ContentLoading content = loadContentInBackground(
        (resourceDirectory() / "content.json").string(), trace.onReach("content"));
    const auto folder = dataFolder();
    if (!folder) {
        std::fputs("quillbrook: no folder for saved state (HOME is not set)\n", stderr);
        return 1;
    }
    // The saved state opens on a thread of its own while the shell starts: on a new data folder
    // its file is created and switched to its log, each step waiting for the disk.
    std::future<SqliteKeyValueStore::Opened> opening =
        std::async(std::launch::async, [] { return openUserDefaults(); });

    styleNavigationBars();
    return runWebApp(options, [&](ServedWindow& served) -> ui::Window::RootView {
        auto opened = opening.get();
        if (!opened.store) {
            std::fprintf(stderr, "quillbrook: cannot open the saved state: %s\n",
                         opened.error.c_str());
            return {};
        }
        std::shared_ptr<KeyValueStore> defaults = std::move(opened.store);
        ui::Window& window = served.window;
        // Everything the model posts goes through the window's queue, so the page follows.
        MainQueue& queue = window.queue();
        AccountServices services = AccountServices::system(queue, defaults, *folder);
        // The main thread's own start is done; the model built next waits for the content.
        trace.reached("served");
        AppModelSetup setup{std::make_shared<SystemClock>(),
                            std::make_shared<LocalCalendar>(),
                            resourceDirectory() / "content.json",
                            UpdaterSettings::fromBuild(),
                            std::move(services),
                            content};
        auto model = std::make_shared<AppModel>(std::move(setup));
        trace.reached("model");
        model->setAnimator([](const MotionTiming& timing, const std::function<void()>& change) {
            ui::withAnimation(animation(timing), change);
        });
        ObserverToken token = model->observers().subscribe([&window] { window.setNeedsUpdate(); });
        // Sign-in links the desktop hands to `quillbrook --open-url`, and requests for the
        // window from a second `quillbrook`.
        std::shared_ptr<OpenUrlListener> listener = OpenUrlListener::start(
            socketPath, queue,
            [weak = std::weak_ptr<AppModel>(model)](std::string url) {
                if (auto alive = weak.lock())
                    handleOpenedUrl(*alive, url);
            },
            [urls = served.openingUrls, pages = served.openingPages](WindowRequest request) {
                return request == WindowRequest::page ? pages() : urls();
            });
        if (!listener)
            std::fprintf(stderr,
                         "quillbrook: cannot listen at %s (another Quillbrook may be starting, "
                         "or the folder is not yours alone): sign-in links will not reach this "
                         "window, and running quillbrook again will not open it\n",
                         socketPath.c_str());
        ProgramExtras extras = hook ? hook(*model, window) : ProgramExtras{};
        // The window keeps the root, and with it the model, the subscription, the listener
        // and what a test program added, until the program ends.
        return [model, token, listener, extras] {
            ui::Node root = NativeRoot{model.get()};
            return extras.wrapRoot ? extras.wrapRoot(std::move(root)) : root;
        };
    });
}

} // namespace qb

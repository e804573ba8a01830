#pragma once

#include "core/stores/LeaderboardStore.h"
#include "core/stores/MistakeStore.h"
#include "core/stores/ProgressStore.h"
#include "core/stores/QuillAiStore.h"
#include "core/stores/StreakStore.h"
#include "model/AppModel.h"
#include "platform/CredentialStore.h"
#include "platform/HttpClient.h"
#include "platform/LocalCalendar.h"
#include "platform/ManualClock.h"
#include "platform/ManualMainQueue.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/ScopedTimeZone.h"
#include "platform/TemporaryFolder.h"
#include "platform/UrlOpener.h"
#include "support/MemoryCredentialStore.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qb::test {

// Wednesday 2024-05-15, 10:00 in Prague.
inline Clock::TimePoint wednesdayMorning() {
    using namespace std::chrono;
    return sys_days(2024y / May / 15) + hours(8);
}

// A small content document: four subjects with keys (one given as a number), two without,
// three school types, a changelog entry, three progress keys and the texts the model
// translates.
inline constexpr const char* fixtureContent = R"({
  "i18n": {
    "school_custom_name": {"cs": "Vlastní výběr", "en": "Custom choice"},
    "school_type_all": {"cs": "Všechny předměty", "en": "All subjects"},
    "school_it": {"cs": "IT škola", "en": "IT school"},
    "lb_default_you": {"cs": "Ty", "en": "You"},
    "subjects_title": {"cs": "Předměty", "en": "Subjects"}
  },
  "subjects": [
    {"icon": "net", "title": "Sítě"},
    {"icon": "hw", "title": "Hardware"},
    {"icon": "chem", "title": "Chemie"},
    {"icon": 7, "title": "Numbered"},
    {"icon": "", "title": "Empty key"},
    {"title": "No key"}
  ],
  "schoolTypes": [
    {"id": "it", "titleKey": "school_it", "icon": "cpu", "subjects": ["net", "hw", "nonexistent"]},
    {"id": "ghost", "titleKey": "school_ghost", "subjects": ["nothing-here"]},
    {"id": "plain"}
  ],
  "changelog": [{"version": "1.6", "items": ["New things"]}],
  "progress": {"keys": {"net.1": "net.1", "net.2": "net.2", "net.3": "net.3"}}
})";

// A network that is never reached: every exchange fails at once. Records what was asked.
class OfflineHttpClient final : public HttpClient {
public:
    HttpOutcome perform(const HttpRequest& request, std::stop_token) override {
        std::lock_guard lock(m_mutex);
        m_urls.push_back(request.url);
        return HttpFailure::transport;
    }
    std::vector<std::string> urls() const {
        std::lock_guard lock(m_mutex);
        return m_urls;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_urls;
};

// Records the addresses handed to the browser.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool open(const std::string& url) override {
        std::lock_guard lock(m_mutex);
        m_opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened() const {
        std::lock_guard lock(m_mutex);
        return m_opened;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_opened;
};

// A model over saved state in memory, a standing clock in Prague, a content file of the
// test's choice and a main queue the test drains.
class AppModelFixture : public ::testing::Test {
protected:
    ScopedTimeZone zone{ScopedTimeZone::prague};
    ManualMainQueue queue;
    std::shared_ptr<MemoryKeyValueStore> defaults = std::make_shared<MemoryKeyValueStore>();
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(wednesdayMorning());
    std::shared_ptr<LocalCalendar> calendar = std::make_shared<LocalCalendar>();
    std::shared_ptr<OfflineHttpClient> offline = std::make_shared<OfflineHttpClient>();
    std::shared_ptr<HttpClient> http = offline;
    std::shared_ptr<RecordingUrlOpener> browser = std::make_shared<RecordingUrlOpener>();
    std::shared_ptr<MemoryCredentialStore> credentials = std::make_shared<MemoryCredentialStore>();
    TemporaryFolder folder;
    std::string contentText = fixtureContent;
    std::string buildCommit = "abcdef1234567890";
    std::unique_ptr<AppModel> model;

    UpdaterSettings updaterSettings() const {
        UpdaterSettings settings;
        settings.repo = "quillbrook/quillbrook";
        settings.branch = "builds";
        settings.commit = buildCommit;
        settings.versionName = "1.6";
        // Nothing listens there; the offline client never connects anyway.
        settings.host = {"http://127.0.0.1:9/", "http://127.0.0.1:9/", "http://127.0.0.1:9/"};
        return settings;
    }

    AppModelSetup setup() {
        const auto file = folder.path() / "content.json";
        std::ofstream(file, std::ios::binary) << contentText;
        AccountServices services;
        services.mainQueue = &queue;
        services.defaults = defaults;
        services.credentials = credentials;
        services.http = http;
        services.browser = browser;
        // The backend comes from the content alone, whatever the test's environment holds.
        services.environment = [](std::string_view) { return std::optional<std::string>(); };
        services.random = [](size_t count) {
            return std::optional(std::vector<std::uint8_t>(count, 7));
        };
        return AppModelSetup{clock, calendar, file, updaterSettings(), std::move(services)};
    }

    // Starts (or restarts, over the same saved state) the model, and lets it read the stored
    // session, as the program's first turns do.
    AppModel& start() {
        model.reset();
        model = std::make_unique<AppModel>(setup());
        EXPECT_TRUE(drainUntil([this] { return !model->account().isChecking(); }));
        return *model;
    }

    // Runs the main queue until `done` holds, for results that background threads post.
    bool drainUntil(const std::function<bool()>& done,
                    std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (true) {
            queue.drain();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

} // namespace qb::test

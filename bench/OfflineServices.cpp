#include "OfflineServices.h"

#include "platform/HttpClient.h"
#include "platform/UrlOpener.h"
#include "support/MemoryCredentialStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qb::bench {

namespace {

// No network: a benchmark must not wait on one.
class NoNetwork final : public HttpClient {
public:
    HttpOutcome perform(const HttpRequest&, std::stop_token) override {
        return HttpFailure::transport;
    }
};

class NoBrowser final : public UrlOpener {
public:
    bool open(const std::string&) override { return false; }
};

} // namespace

AccountServices offlineServices(MainQueue& mainQueue, std::shared_ptr<KeyValueStore> defaults) {
    AccountServices services;
    services.mainQueue = &mainQueue;
    services.defaults = std::move(defaults);
    services.credentials = std::make_shared<test::MemoryCredentialStore>();
    services.http = std::make_shared<NoNetwork>();
    services.browser = std::make_shared<NoBrowser>();
    services.environment = [](std::string_view) { return std::optional<std::string>(); };
    services.random = [](std::size_t count) {
        return std::optional(std::vector<std::uint8_t>(count, 7));
    };
    return services;
}

} // namespace qb::bench

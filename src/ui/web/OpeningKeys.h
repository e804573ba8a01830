#pragma once

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace qb::ui {

// The keys of the addresses that open the window. Each is fresh, good for one use within a
// minute, and never the secret the window then keeps in its cookie: an address seen in the
// terminal or a browser's history opens nothing once used or old. A key may have a page file
// that forwards to its address (what the browser is started on, so that the key is on no
// command line); the file goes with the key, used, expired or dropped. Safe from any thread (a
// second `quillbrook` asks for a key over the link socket while the main thread serves).
class OpeningKeys {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Keys issued and not yet used; the oldest goes when more are asked for.
    static constexpr size_t maxPending = 16;
    // How long an unused key opens the window: enough to start a browser, short enough that an
    // address that was never used does not stay a way in.
    static constexpr std::chrono::seconds lifetime{60};

    explicit OpeningKeys(Clock clock = std::chrono::steady_clock::now);
    ~OpeningKeys();
    OpeningKeys(const OpeningKeys&) = delete;
    OpeningKeys& operator=(const OpeningKeys&) = delete;

    // A fresh key; nothing when the random source fails or the keys are closed.
    std::optional<std::string> issue();
    // Ties a page file to an issued key; with no such key (used or gone), the file goes now.
    void attachPage(std::string_view key, std::filesystem::path page);
    // True once for a key that was issued and is not older than `lifetime`, then never again.
    bool redeem(std::string_view key);
    // True while `redeem` would be; the key stays unused (a HEAD request only looks).
    bool wouldRedeem(std::string_view key);
    // Drops the keys older than `lifetime`, with their pages.
    void sweep();
    // No key is issued or redeemed from now on; every page goes.
    void close();

private:
    struct Pending {
        std::string key;
        std::chrono::steady_clock::time_point issued;
        std::filesystem::path page;
    };
    static void removePage(const Pending& pending);
    void dropExpired(std::chrono::steady_clock::time_point now);
    // The pending key equal to `key`, or the end; under m_mutex.
    std::deque<Pending>::iterator find(std::string_view key);

    Clock m_clock;
    std::mutex m_mutex;
    std::deque<Pending> m_pending;
    bool m_closed = false;
};

} // namespace qb::ui

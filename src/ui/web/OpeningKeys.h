#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace qb::ui {

// The keys of the addresses that open the window. Each is fresh, good for one use, and never
// the secret the window then keeps in its cookie: an address seen in the process list or the
// terminal opens nothing once the browser has used it. Safe from any thread (a second
// `quillbrook` asks for one over the link socket while the main thread serves the page).
class OpeningKeys {
public:
    // Keys issued and not yet used; the oldest goes when more are asked for.
    static constexpr size_t maxPending = 16;

    // A fresh key; nothing when the random source fails or the keys are closed.
    std::optional<std::string> issue();
    // True once for a key that was issued, then never again.
    bool redeem(std::string_view key);
    // No key is issued or redeemed from now on.
    void close();

private:
    std::mutex m_mutex;
    std::deque<std::string> m_pending;
    bool m_closed = false;
};

} // namespace qb::ui

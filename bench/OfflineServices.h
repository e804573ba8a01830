#pragma once

// The account services of a benchmark's model: no network to wait on, no browser, secrets in
// memory, a fixed random source and no environment.

#include "account/AccountSync.h"

#include <memory>

namespace qb::bench {

// Services over `mainQueue` and the saved state `defaults`, where every request fails at once
// and nothing leaves the process.
AccountServices offlineServices(MainQueue& mainQueue, std::shared_ptr<KeyValueStore> defaults);

} // namespace qb::bench

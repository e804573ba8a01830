#pragma once

#include "ui/State.h"

#include <chrono>
#include <memory>

// Shared by the files that make up the frame builder and its modifiers' scans; included by
// nothing else.

namespace qb::ui::buildparts {

using Clock = std::chrono::steady_clock;

template <typename T>
StateBox<T>& boxIn(std::shared_ptr<StateBoxBase>& slot, T initial) {
    if (!slot || slot->type != &stateTypeTag<T>)
        slot = std::make_shared<StateBox<T>>(std::move(initial), nullptr);
    return static_cast<StateBox<T>&>(*slot);
}

inline Clock::duration seconds(double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

} // namespace qb::ui::buildparts

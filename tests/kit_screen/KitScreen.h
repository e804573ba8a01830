#pragma once

#include "ui/Node.h"
#include "ui/Window.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace qb::kitscreen {

// What the kit screen shows, held outside the views as an app model would be.
struct KitModel {
    bool dark = false;
    int section = 0;
    std::vector<std::string> path;
    int taps = 0;
    std::string typed;
    std::string typedWrong = "Prag";
    std::string typedRight = "Praha";
    std::string secret = "heslo";
    std::optional<std::chrono::steady_clock::time_point> burst;
};

ui::Node kitScreen(KitModel& model, ui::Window& window);

} // namespace qb::kitscreen

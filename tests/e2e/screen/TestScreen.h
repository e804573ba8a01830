#pragma once

#include "ui/Node.h"
#include "ui/Window.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qb::e2e {

// Everything the test screen shows and the browser tests check, held outside the views as an
// app model would be.
struct ScreenModel {
    std::string tab = "home";
    std::vector<std::string> path;
    int taps = 0;
    int ticks = 0;
    bool ticking = true;
    std::string typed;
    std::string secret;
    bool dark = false;
    bool appReducesMotion = false;
    double volume = 0.5;
    int level = 1;
    bool sheetOpen = false;
    int sheetDismissals = 0;
    std::optional<std::string> detail;
    bool alertOpen = false;
    std::string alertAnswer = "none";
    bool dialogOpen = false;
    bool feedbackShown = false;
    int saved = 0;
    std::string tapped = "none";
    std::string dragged = "none";
    int page = 0;
    bool speakOnOpen = false; // the speech card speaks as soon as it is shown
    std::vector<std::string> rows{"a", "b", "c", "d", "e"};
    std::map<std::string, std::string> rowNotes;
    int rowsAdded = 0;
};

// The screen that uses every primitive of the ui layer: tabs, a navigation stack, sheets,
// alerts, controls, shapes, texts, canvas, gestures, timers and motion.
ui::Node testScreen(ScreenModel& model, ui::Window& window);

} // namespace qb::e2e

#pragma once

#include <array>
#include <string_view>

namespace qb::ui {

// The page's own files in resources/web, each served under its name, and the page's script:
// the entry and the modules it imports joined into one file (see ModuleBundle.h), so the page
// fetches one script instead of finding the modules import by import. A module added here is
// served and joined; one its importer needs but this list lacks stops the joining (a unit test
// checks the list against the imports).
struct PageFiles {
    // Where the joined script is served.
    static constexpr std::string_view script = "/page.js";
    // The entry script: it wires the modules together.
    static constexpr std::string_view entry = "app.js";
    // What the entry imports, directly or through another module.
    static constexpr auto modules = std::to_array<std::string_view>(
        {"accessibility.js", "bars.js",     "connection.js", "drags.js",         "fields.js",
         "fitting.js",       "focus.js",    "history.js",    "input.js",         "keyboard.js",
         "measuring.js",     "numbers.js",  "offsets.js",    "pagers.js",        "paints.js",
         "presses.js",       "requests.js", "root.js",       "stoppedNotice.js", "updates.js"});
    // A classic script beside the modules.
    static constexpr std::string_view mediaScript = "media.js";
    static constexpr std::string_view styleSheet = "app.css";
};

} // namespace qb::ui

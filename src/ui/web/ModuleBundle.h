#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qb::ui {

// The page's script modules joined into one module script, so that the page fetches, compiles
// and runs one file at its start instead of one per module, found import by import.
//
// Each module becomes a function scope run once, after the modules it imports, in the order the
// browser would run them; what it exports is handed to its importers as an object they take
// the names from. That keeps each module's meaning as long as it keeps to the forms this
// joiner reads, at the start of a line:
//   import { a, b as c } from './other.js';   (the only form of import; over several lines too)
//   export function f / export async function f / export const x
// (a function or a constant: a copy is as good as the live binding of a module). Anything else
// that starts a line with import or export is refused, as is an import of a module not in
// `modules`, and an import cycle.
struct ModuleBundle {
    std::string script; // empty when the modules could not be joined
    std::string error;  // why not
};

// `entry` and the modules in `modules` it reaches, read by `read` (their names as the imports
// write them, "./" left off).
ModuleBundle bundleModules(std::string_view entry, std::span<const std::string_view> modules,
                           const std::function<std::optional<std::string>(std::string_view)>& read);

} // namespace qb::ui

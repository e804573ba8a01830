#pragma once

#include <string>
#include <string_view>

namespace qb::ui {

// What an opening address that was used or has expired answers, and what a tab of the window
// without its socket key is sent to: in the learner's language ("cs" or "en"), that the address
// no longer opens the window and how to open it again. Plain markup: no script or style sheet
// is served to a browser that has not shown the secret.
std::string reopenPageHtml(std::string_view language);

} // namespace qb::ui

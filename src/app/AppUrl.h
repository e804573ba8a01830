#pragma once

#include <string>
#include <string_view>

namespace qb {

class AppModel;

// The scheme of the app's own links.
inline constexpr std::string_view appUrlScheme = "quillbrook";

// True when the URL's scheme is exactly "quillbrook", letter case included. A URL without a
// scheme, or with any other, is not the app's.
bool hasAppScheme(std::string_view url);

// A URL the desktop opened with the app: one of the app's own scheme goes to the account's
// sign-in callback; any other is ignored.
void handleOpenedUrl(AppModel& model, const std::string& url);

} // namespace qb

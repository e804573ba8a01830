#include "ui/web/OpeningPage.h"

#include "platform/PrivateFiles.h"
#include "ui/render/Html.h"
#include "ui/web/SessionSecret.h"

namespace qb::ui {

std::string forwardingPageHtml(std::string_view url) {
    std::string const target = escapeHtml(url);
    return "<!doctype html>\n"
           "<html>\n"
           "<head>\n"
           "<meta charset=\"utf-8\">\n"
           "<meta name=\"referrer\" content=\"no-referrer\">\n"
           "<meta http-equiv=\"refresh\" content=\"0; url=" +
           target +
           "\">\n"
           "<title>Quillbrook</title>\n"
           // No icon to fetch: a request the window does not serve would show as an error.
           "<link rel=\"icon\" href=\"data:,\">\n"
           "</head>\n"
           "<body><p><a href=\"" +
           target + "\">Quillbrook</a></p></body>\n</html>\n";
}

std::optional<std::filesystem::path> writeOpeningPage(const std::filesystem::path& folder,
                                                      std::string_view url) {
    auto const random = makeSessionSecret();
    if (!random || ensureOwnFolder(folder))
        return std::nullopt;
    std::string const name = "open-" + random->substr(0, 16) + ".html";
    if (replaceFilePrivately(folder, name, forwardingPageHtml(url)))
        return std::nullopt;
    return folder / name;
}

} // namespace qb::ui

#include "ui/web/PageHtml.h"

#include "ui/IconSprite.h"
#include "ui/render/Html.h"
#include "ui/web/PageFiles.h"

namespace qb::ui {

std::string pageHtml(const PageContent& content) {
    std::string page = "<!doctype html>\n<html";
    if (!content.language.empty()) {
        page += " lang=\"";
        appendEscapedHtml(page, content.language);
        page += '"';
    }
    page += ">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, "
            "viewport-fit=cover\">\n"
            "<meta name=\"referrer\" content=\"no-referrer\">\n";
    if (!content.socketKey.empty()) {
        page += "<meta name=\"";
        page += socketKeyMetaName;
        page += "\" content=\"";
        appendEscapedHtml(page, content.socketKey);
        page += "\">\n";
    }
    page += "<title>Quillbrook</title>\n"
            "<link rel=\"icon\" href=\"data:,\">\n"
            "<link rel=\"stylesheet\" href=\"/";
    page += PageFiles::styleSheet;
    // CSS fetches mask images in CORS mode; the preload must ask the same way to be used.
    page += "\">\n<link rel=\"preload\" as=\"image\" href=\"";
    page += iconSpritePath;
    page += "\" crossorigin>\n"
            "<script src=\"/vendor/morphdom.js\" defer></script>\n"
            "<script type=\"module\" src=\"";
    page += PageFiles::script;
    page += "\"></script>\n<script src=\"/";
    page += PageFiles::mediaScript;
    page += "\" defer></script>\n"
            "</head>\n"
            "<body>\n"
            "<div id=\"qb-root\" aria-live=\"off\"";
    // The page makes it live when the socket's first screen arrives (updates.js).
    if (!content.firstScreen.empty())
        page += " inert data-served";
    page += ">";
    page += content.firstScreen;
    page += "</div>\n"
            "<noscript>Quillbrook needs JavaScript.</noscript>\n"
            "</body>\n"
            "</html>\n";
    return page;
}

} // namespace qb::ui

#include "ui/web/PageHtml.h"

namespace qb::ui {

const char* pageHtml() {
    return "<!doctype html>\n"
           "<html>\n"
           "<head>\n"
           "<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, "
           "viewport-fit=cover\">\n"
           "<meta name=\"referrer\" content=\"no-referrer\">\n"
           "<title>Quillbrook</title>\n"
           "<link rel=\"icon\" href=\"data:,\">\n"
           "<link rel=\"stylesheet\" href=\"/app.css\">\n"
           "<script src=\"/vendor/morphdom.js\" defer></script>\n"
           "<script type=\"module\" src=\"/app.js\"></script>\n"
           "<script src=\"/media.js\" defer></script>\n"
           "</head>\n"
           "<body>\n"
           "<div id=\"qb-root\" aria-live=\"off\"></div>\n"
           "<noscript>Quillbrook needs JavaScript.</noscript>\n"
           "</body>\n"
           "</html>\n";
}

} // namespace qb::ui

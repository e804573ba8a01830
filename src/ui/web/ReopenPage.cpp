#include "ui/web/ReopenPage.h"

namespace qb::ui {

namespace {

struct ReopenTexts {
    const char* language;
    const char* title;
    const char* used;
    const char* again;
};

constexpr ReopenTexts czech{
    "cs", "Otevři Quillbrook znovu",
    "Tato adresa už okno Quillbrooku neotevře: každá adresa s klíčem platí jen jednou a jen "
    "minutu.",
    "Spusť Quillbrook znovu: v terminálu příkazem quillbrook (ten instaluje scripts/run do "
    "~/.local/bin), nebo scripts/run ve složce Quillbrooku. Běžící aplikace pak otevře své okno "
    "na nové adrese."};

constexpr ReopenTexts english{
    "en", "Open Quillbrook again",
    "This address no longer opens the Quillbrook window: each address with a key works once, "
    "within a minute.",
    "Start Quillbrook again: the quillbrook command in a terminal (scripts/run installs it in "
    "~/.local/bin), or scripts/run in the Quillbrook folder. The running app then opens its "
    "window at a fresh address."};

} // namespace

std::string reopenPageHtml(std::string_view language) {
    ReopenTexts const& texts = language == "en" ? english : czech;
    return std::string("<!doctype html>\n<html lang=\"") + texts.language +
           "\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<link rel=\"icon\" href=\"data:,\">\n"
           "<title>" +
           texts.title +
           "</title>\n</head>\n"
           "<body style=\"font-family: sans-serif; max-width: 36em; margin: 3em auto; "
           "padding: 0 1em; line-height: 1.5\">\n<h1>" +
           texts.title + "</h1>\n<p>" + texts.used + "</p>\n<p>" + texts.again +
           "</p>\n</body>\n</html>\n";
}

} // namespace qb::ui

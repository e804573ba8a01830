#include "ui/PageLanguage.h"

namespace qb::ui {

namespace {

std::string& sharedLanguage() {
    static std::string code;
    return code;
}

} // namespace

void setPageLanguage(std::string code) {
    sharedLanguage() = std::move(code);
}

const std::string& pageLanguage() {
    return sharedLanguage();
}

} // namespace qb::ui

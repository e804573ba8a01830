/*
 * Keeps the page language and the back button's name as process-wide strings, each created on
 * first use. The getters return references to them, so a later set shows through a reference
 * obtained earlier.
 */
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

namespace {

std::string& sharedBackName() {
    static std::string name = "Back";
    return name;
}

} // namespace

void setBackButtonName(std::string name) {
    sharedBackName() = std::move(name);
}

const std::string& backButtonName() {
    return sharedBackName();
}

} // namespace qb::ui

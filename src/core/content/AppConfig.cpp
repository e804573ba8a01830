#include "core/content/AppConfig.h"

#include "core/content/BuildConfig.h"
#include "core/content/JsonAccess.h"
#include "core/content/Trim.h"

#include <optional>

namespace qb {

namespace {

constexpr std::string_view kDefaultUpdateRepo = "quillbrook/quillbrook";
constexpr std::string_view kDefaultUpdateBranch = "builds";
constexpr std::string_view kDefaultVersionName = "1.6";
constexpr std::string_view kDefaultCommit = "dev";

const J& buildProperties() {
    // The generated text never changes while the program runs.
    static const J properties = J::parse(buildPropertiesJson()).value_or(J());
    return properties;
}

// Only a text counts: a number or any other kind is as good as missing.
std::optional<std::string> text(const J& properties, std::string_view key) {
    const auto* value = jsonAt(properties, key);
    if (!value || !value->is_string())
        return std::nullopt;
    return value->get<std::string>();
}

std::string textOr(const J& properties, std::string_view key, std::string_view fallback) {
    return text(properties, key).value_or(std::string(fallback));
}

std::string legalUrl(std::string_view path) {
    return std::string(buildLegalSiteOrigin()) + std::string(path);
}

} // namespace

std::string AppConfig::updateRepo(const J& properties) {
    return textOr(properties, "UPDATE_REPO", kDefaultUpdateRepo);
}

std::string AppConfig::updateBranch(const J& properties) {
    return textOr(properties, "UPDATE_BRANCH", kDefaultUpdateBranch);
}

std::string AppConfig::versionName(const J& properties) {
    return textOr(properties, "CFBundleShortVersionString", kDefaultVersionName);
}

std::string AppConfig::commit(const J& properties) {
    std::string value = text(properties, "GITCommit").value_or(std::string());
    std::string_view trimmed = trimWhitespace(value);
    if (trimmed.empty() || trimmed.starts_with("$("))
        return std::string(kDefaultCommit);
    return std::string(trimmed);
}

std::string AppConfig::updateRepo() {
    return updateRepo(buildProperties());
}
std::string AppConfig::updateBranch() {
    return updateBranch(buildProperties());
}
std::string AppConfig::versionName() {
    return versionName(buildProperties());
}
std::string AppConfig::commit() {
    return commit(buildProperties());
}

const std::string& AppConfig::privacyUrl() {
    static const std::string url = legalUrl("/privacy.html");
    return url;
}

const std::string& AppConfig::termsUrl() {
    static const std::string url = legalUrl("/terms.html");
    return url;
}

const std::string& AppConfig::eulaUrl() {
    static const std::string url = legalUrl("/eula.html");
    return url;
}

} // namespace qb

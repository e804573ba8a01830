#include "home/StatusTexts.h"

#include "core/content/TextTemplate.h"

namespace qb {

std::string accountStatusText(const Content& content, UiLang lang, const AccountState& account) {
    if (!account.messageKey)
        return {};
    const std::string text = content.tr(*account.messageKey, lang);
    if (!account.messageCount)
        return text;
    return fillTemplate(text, {*account.messageCount});
}

bool accountBusy(const AccountState& account) {
    return account.status == "working" || account.status == "syncing" || account.isChecking();
}

std::string updateText(const Content& content, UiLang lang, const UpdateState& update) {
    const std::string text = content.tr(update.messageKey, lang);
    if (!update.messageArg)
        return text;
    return fillTemplate(text, {*update.messageArg});
}

std::vector<std::string> changelogLines(const J& entry, UiLang lang) {
    if (lang == UiLang::en) {
        auto lines = entry.strs("en");
        if (!lines.empty())
            return lines;
    }
    return entry.strs("cs");
}

} // namespace qb

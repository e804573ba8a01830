#include "app/UpdateBanner.h"

#include "core/content/Content.h"
#include "core/content/TextTemplate.h"

namespace qb {

bool showsUpdateAccessory(const UpdateState& update) {
    return update.canInstall || update.status == "downloading" || update.status == "staged";
}

std::string updateBannerText(const Content& content, UiLang lang, const UpdateState& update) {
    std::string text = content.tr(update.messageKey, lang);
    if (!update.messageArg)
        return text;
    // One argument only: a second placeholder stays as written.
    return fillTemplate(text, {*update.messageArg});
}

} // namespace qb

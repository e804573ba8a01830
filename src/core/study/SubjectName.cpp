#include "core/study/SubjectName.h"

#include "platform/TextCase.h"

namespace qb {

std::string subjectName(const Content& content, UiLang lang, std::string_view subjectKey) {
    for (const J& subject : content.subjects) {
        if (subject.str("icon") == subjectKey) {
            return content.tr(subject.str("key"), lang);
        }
    }
    return uppercased(subjectKey);
}

} // namespace qb

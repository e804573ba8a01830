/*
 * Turns the assistant's daily count, answers and question context into what the chat displays.
 * quillAiRemainingToday brings the store up to date and passes its raw count to quillAiRemaining,
 * which does the clamping. The suggestion functions give content keys, not texts, so the caller
 * still has to translate them.
 */
#include "streaks/QuillAiRules.h"

#include "core/content/Content.h"
#include "core/content/TextTemplate.h"
#include "core/stores/QuillAiStore.h"
#include "model/AppModel.h"

#include <algorithm>

namespace qb {

std::int64_t quillAiRemaining(std::int64_t used) {
    // Cannot overflow: the count is at least 0 before it is subtracted.
    return std::max<std::int64_t>(0, QuillAiStore::dailyLimit - std::max<std::int64_t>(0, used));
}

std::int64_t quillAiRemainingToday(AppModel& vm) {
    (void)vm.tick();
    QuillAiStore& store = vm.quillAi();
    // Must come before usedToday, or a count left from an earlier day would be taken off today's
    // limit.
    store.ensureToday();
    return quillAiRemaining(store.usedToday());
}

std::string quillAiQuotaText(const Content& content, std::int64_t remaining, UiLang lang) {
    return fillTemplate(content.tr("quillai_quota_pill", lang),
                        {remaining, QuillAiStore::dailyLimit});
}

std::string quillAiDisplayText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Stars go in pairs from the left and a leftover one stays: "***a" becomes "*a". The bound
        // check keeps a star at the very end from reading past the text.
        if (text[i] == '*' && i + 1 < text.size() && text[i + 1] == '*') {
            ++i;
            continue;
        }
        shown += text[i];
    }
    return shown;
}

const std::array<std::string_view, 3>& quillAiGeneralSuggestionKeys() {
    static const std::array<std::string_view, 3> keys{"quillai_chip_1", "quillai_chip_2",
                                                      "quillai_chip_3"};
    return keys;
}

const std::array<std::string_view, 3>&
quillAiSuggestionKeys(const std::optional<QuillAiContext>& context) {
    static const std::array<std::string_view, 3> contextKeys{
        "quillai_ctx_chip_1", "quillai_ctx_chip_2", "quillai_ctx_chip_3"};
    // An empty question still counts here, while quillAiShowsContextLine also wants text in it, so
    // such a context gets its own suggestions but no context line.
    if (context && context->question)
        return contextKeys;
    return quillAiGeneralSuggestionKeys();
}

bool quillAiShowsContextLine(const std::optional<QuillAiContext>& context) {
    return context && context->question && !context->question->empty();
}

std::string quillAiContextLabel(const QuillAiContext& context, std::string_view translatedLabel) {
    std::string label;
    for (const std::optional<std::string>& piece :
         {std::optional<std::string>(std::string(translatedLabel)), context.subjectLabel,
          context.topic}) {
        if (!piece || piece->empty())
            continue;
        // The separator goes in front of a piece once something is written, so a skipped piece
        // leaves no stray one: "About", no subject and "Cells" give "About · Cells".
        if (!label.empty())
            label += " · ";
        label += *piece;
    }
    return label;
}

} // namespace qb

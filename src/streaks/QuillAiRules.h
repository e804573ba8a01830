#pragma once

#include "core/content/UiLang.h"
#include "core/stores/QuillAiContext.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qb {

class AppModel;
class Content;

// Questions left today from the stored count: 25 less the count, never negative, a negative
// count taken as 0.
std::int64_t quillAiRemaining(std::int64_t used);
// The same after bringing the store to today (a new day starts at 0).
std::int64_t quillAiRemainingToday(AppModel& vm);

// "%s questions left of %s" filled with the remaining count and the daily limit.
std::string quillAiQuotaText(const Content& content, std::int64_t remaining, UiLang lang);

// An answer as the chat shows it: every "**" removed, nothing else interpreted.
std::string quillAiDisplayText(std::string_view text);

// The suggestions of the empty chat: the context's when a context carries a question (even an
// empty one), the general ones otherwise.
const std::array<std::string_view, 3>&
quillAiSuggestionKeys(const std::optional<QuillAiContext>& context);
const std::array<std::string_view, 3>& quillAiGeneralSuggestionKeys();

// Whether the context line shows, and its label: the translated label, the subject and the
// topic, those present and not empty, joined by " · ".
bool quillAiShowsContextLine(const std::optional<QuillAiContext>& context);
std::string quillAiContextLabel(const QuillAiContext& context, std::string_view translatedLabel);

} // namespace qb

#pragma once

#include "core/stores/QuillAiContext.h"
#include "ui/Node.h"

namespace qb {

class AppModel;

// The chip that opens the study assistant about a question and asks it, as the first
// question, to explain the right answer.
ui::Node askAssistantButton(AppModel& vm, QuillAiContext about);

} // namespace qb

#pragma once

#include "theme/Accent.h"
#include "ui/View.h"

namespace qb {

class AppModel;

// The entry to the study assistant on the practice home: its mark, name and questions left
// today. Compact: ends in an ask button. Full: three suggested questions that open the chat
// and send the question at once.
struct QuillAiHomeCard {
    AppModel* vm = nullptr;
    bool compact = false;
    ui::Node body(ui::ViewContext& context) const;
};

// The assistant's round mark: a sparkle on the accent.
ui::Node quillAiMark(const Accent& accent, double diameter);

} // namespace qb

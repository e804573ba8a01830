#pragma once

#include "ui/View.h"

namespace qb {

class AppModel;

// The chat with the study assistant: header with the questions left, the context being asked
// about, the messages (or a welcome with suggestions), waiting, error and daily-limit rows,
// and the input row.
struct QuillAiModalView {
    AppModel* vm = nullptr;
    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb

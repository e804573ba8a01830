#pragma once

#include "exercises/gaps/GapModel.h"
#include "exercises/gaps/GapSpecs.h"
#include "exercises/gaps/WordPicker.h"
#include "ui/Node.h"

namespace qb {

class AppModel;

// A piece of a flowing sentence: a run of text, or an inline blank. Shared by the "fill" kind
// and the numbered gap blocks.
ui::Node gapPartView(AppModel* vm, const GapPart& part, const WordPool& pool,
                     const ui::State<GapModel>& state, bool revealed);

} // namespace qb

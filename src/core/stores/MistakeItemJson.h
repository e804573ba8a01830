#pragma once

#include "core/stores/MistakeItem.h"

#include <string>

namespace qb {

// Appends `item` as the JSON object the mistake list is saved as: the ten fields in the order
// of their names, no blanks, texts that are not valid UTF-8 with U+FFFD in place of the bad
// bytes. The same bytes as a JSON library's dump of the object, written without building one.
void appendMistakeItemJson(std::string& out, const MistakeItem& item);

} // namespace qb

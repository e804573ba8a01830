#pragma once

#include <string>

namespace qb {

struct InteractiveVideo;

// The name of a video's recorded narration: 24 lowercase hex digits of the SHA-256 of "v1",
// then the scenes' beat texts (trimmed, one per line) with "---" lines between scenes. Only
// what the beats say enters it, so a new wording gets a new recording and a retimed video
// keeps its own.
std::string audioKey(const InteractiveVideo& video);

} // namespace qb

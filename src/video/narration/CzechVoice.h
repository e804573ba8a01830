#pragma once

#include "platform/speech/SpeechVoice.h"

#include <optional>
#include <vector>

namespace qb {

// The voice that narrates videos: among the voices whose language begins with "cs", the one of
// the highest quality, a "Zuzana" or "Iveta" before others of the same quality, else the
// engine's order; with none of them, the voice for "cs-CZ", else for "cs"; else none.
std::optional<SpeechVoice> bestCzechVoice(const std::vector<SpeechVoice>& voices);

} // namespace qb

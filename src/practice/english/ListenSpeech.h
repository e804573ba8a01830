#pragma once

#include "ui/Environment.h"

#include <functional>
#include <memory>

namespace qb {

class MainQueue;
class SpeechSynthesizer;

// Where the listening screens get their speech synthesizer: espeak-ng in the program, a fake
// in tests.
struct ListenSynthesizerKey {
    using Value = std::function<std::shared_ptr<SpeechSynthesizer>(MainQueue&)>;
    static Value defaultValue();
};

} // namespace qb

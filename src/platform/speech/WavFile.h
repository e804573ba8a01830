#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qb {

// A RIFF WAVE file of 16-bit mono PCM samples at `sampleRate` per second.
std::string wavFromSamples(const std::int16_t* samples, std::size_t count, int sampleRate);

} // namespace qb

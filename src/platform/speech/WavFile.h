#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qb {

// A RIFF WAVE file of 16-bit mono PCM samples at `sampleRate` per second.
std::string wavFromSamples(const std::int16_t* samples, std::size_t count, int sampleRate);

struct WavFormat {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::size_t dataBytes = 0;

    double seconds() const;
};

// The format of a RIFF WAVE file of PCM samples, or nothing when the bytes are not one.
std::optional<WavFormat> readWavFormat(std::string_view file);

} // namespace qb

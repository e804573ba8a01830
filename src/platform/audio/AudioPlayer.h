#pragma once

#include "platform/audio/AudioElementState.h"
#include "platform/audio/MediaEvent.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace qb {

class MainQueue;

// Drives one audio element of the page: what it should play and how, and what it reported.
// A view shows it with the ui layer's audio node, which hands the element's reports back to
// receive(). Reports that belong to an earlier source are dropped, and so are those that a
// newer request has overtaken.
//
// Main thread only.
class AudioPlayer {
public:
    explicit AudioPlayer(const MainQueue& clock);

    // Called with every report the player took in, after it took it.
    void setListener(std::function<void(const MediaEvent&)> listener);

    // New media, paused at its start; an empty path unloads.
    void load(std::string source);
    void play();
    void pause();
    void seek(double seconds);
    // Clamped to 0.25–4 (1 for what is not a number), and to 0–1.
    void setRate(double rate);
    void setVolume(double volume);

    const std::string& source() const { return m_element.source; }
    // Asked to play, and not stopped since by its end or an error.
    bool isPlaying() const { return m_element.playing; }
    bool hasEnded() const { return m_ended; }
    // What the browser said when it could not load or play the media; empty while it can.
    const std::string& failure() const { return m_failure; }
    // The last reported position, moved on by the time since × rate while the page plays.
    double currentTime() const;
    // Seconds; 0 until the page knows.
    double duration() const { return m_duration; }
    double rate() const { return m_element.rate; }
    double volume() const { return m_element.volume; }

    const AudioElementState& element() const { return m_element; }
    void receive(const MediaEvent& event);

private:
    std::uint64_t issue();

    const MainQueue& m_clock;
    AudioElementState m_element;
    std::uint64_t m_sourceCommand = 0;
    std::uint64_t m_playCommand = 0;
    std::function<void(const MediaEvent&)> m_listener;
    double m_position = 0;
    std::chrono::steady_clock::time_point m_positionAt{};
    double m_duration = 0;
    bool m_pagePlaying = false;
    bool m_ended = false;
    std::string m_failure;
};

} // namespace qb

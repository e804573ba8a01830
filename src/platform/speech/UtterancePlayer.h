#pragma once

#include "platform/speech/SpeechSynthesizer.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qb {

class AudioPlayer;
class MainQueue;
class MediaStore;
struct MediaEvent;

// Speaks utterances through the page's audio element: it has each one synthesised, hands its
// pieces to the page one after the other, and tells, as the audio plays, which word is about to
// be heard and how the utterance ended. One utterance at a time; a view shows `audio()` with the
// ui layer's audio node.
//
// Reports reach the events on the main queue, in order, each naming its utterance; none comes
// after the player is gone. An utterance ends in exactly one of finished, cancelled (by
// stop()) and failed (synthesis or playback; a failure never counts as finished). One that
// speak() replaces ends without a report.
//
// Main thread only.
class UtterancePlayer {
public:
    struct Events {
        std::function<void(UtteranceId, TextRange word)> willSpeak;
        std::function<void(UtteranceId)> finished;
        std::function<void(UtteranceId)> cancelled;
        std::function<void(UtteranceId, SpeechError)> failed;
    };

    UtterancePlayer(std::shared_ptr<SpeechSynthesizer> synthesizer,
                    std::shared_ptr<MediaStore> media, MainQueue& queue);
    ~UtterancePlayer();
    UtterancePlayer(const UtterancePlayer&) = delete;
    UtterancePlayer& operator=(const UtterancePlayer&) = delete;

    void setEvents(Events events);

    // Starts speaking at once, in place of whatever was being said. `volume` is 0 to 1.
    UtteranceId speak(SpeechRequest request, double volume = 1);
    // Silences the utterance now and forgets it.
    void stop();
    // Holds the utterance where it is, and goes on from there.
    void pause();
    void resume();
    void setVolume(double volume);

    // An utterance is under way: being made, playing or paused.
    bool isSpeaking() const { return m_current.has_value(); }
    bool isPaused() const { return m_current && m_current->paused; }
    std::optional<UtteranceId> current() const;

    const std::shared_ptr<AudioPlayer>& audio() const { return m_audio; }

private:
    struct Piece {
        std::size_t index = 0;
        bool last = false;
        std::string path;
        std::vector<SpokenWord> words;
    };
    struct Utterance {
        UtteranceId id = 0;
        std::deque<Piece> pieces; // the one loaded first, then those made ahead
        bool loaded = false;      // the front piece is in the audio element
        std::size_t nextWord = 0; // of the loaded piece
        bool paused = false;
    };

    void received(const SpeechPiece& piece);
    void synthesisFailed(UtteranceId id, SpeechError error);
    void heard(const MediaEvent& event);
    void loadFront();
    void announceWords(double upTo);
    // An utterance that ends early leaves its audio for a while: the page may still be fetching
    // it. It goes when the next utterance starts playing, or with the player.
    void retireMedia();
    void removeRetired();
    void report(std::function<void(const Events&)> call);

    std::shared_ptr<SpeechSynthesizer> m_synthesizer;
    std::shared_ptr<MediaStore> m_media;
    MainQueue& m_queue;
    std::shared_ptr<AudioPlayer> m_audio;
    std::shared_ptr<Events> m_events = std::make_shared<Events>();
    // Reports and results hold this weakly: they do nothing once the player is gone.
    std::shared_ptr<UtterancePlayer*> m_self;
    std::optional<Utterance> m_current;
    std::vector<std::string> m_retired;
};

} // namespace qb

/*
 * Plays one utterance at a time, piece by piece, and reports its progress. `speak` starts the
 * synthesis; each piece that arrives is put in the media store and queued, and the front one is
 * loaded when nothing else is. Audio events then drive the rest: positions announce words, and the
 * end of a piece brings on the next or finishes the utterance. Callbacks hold `m_self` weakly, so
 * they do nothing once the player is gone.
 */
#include "platform/speech/UtterancePlayer.h"

#include "platform/MainQueue.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/MediaStore.h"

#include <limits>

namespace qb {

namespace {

// Position reports come every 50 to 100 ms; a word is announced this much before its time so
// that, on average, it is announced as it is heard.
constexpr double wordLead = 0.05;

} // namespace

UtterancePlayer::UtterancePlayer(std::shared_ptr<SpeechSynthesizer> synthesizer,
                                 std::shared_ptr<MediaStore> media, MainQueue& queue)
    : m_synthesizer(std::move(synthesizer)), m_media(std::move(media)), m_queue(queue),
      m_audio(std::make_shared<AudioPlayer>(queue)),
      m_self(std::make_shared<UtterancePlayer*>(this)) {
    std::weak_ptr<UtterancePlayer*> weak = m_self;
    m_audio->setListener([weak](const MediaEvent& event) {
        if (auto self = weak.lock())
            (*self)->heard(event);
    });
}

UtterancePlayer::~UtterancePlayer() {
    if (m_current)
        m_synthesizer->cancel(m_current->id);
    retireMedia();
    removeRetired();
    m_audio->setListener({});
    m_audio->load({});
}

void UtterancePlayer::setEvents(Events events) {
    *m_events = std::move(events);
}

std::optional<UtteranceId> UtterancePlayer::current() const {
    if (!m_current)
        return std::nullopt;
    return m_current->id;
}

void UtterancePlayer::report(std::function<void(const Events&)> call) {
    // Posted, so a handler that calls `speak` or `stop` can't change the state under the method
    // reporting. The handlers are looked up when the call runs, so a later `setEvents` also
    // applies to reports still queued.
    m_queue.post([weak = std::weak_ptr<UtterancePlayer*>(m_self), call = std::move(call)] {
        if (auto self = weak.lock())
            call(*(*self)->m_events);
    });
}

// Only sets the paths aside, since the page may still be using a file; `loadFront` or the
// destructor removes them.
void UtterancePlayer::retireMedia() {
    if (!m_current)
        return;
    for (auto const& piece : m_current->pieces)
        m_retired.push_back(piece.path);
    m_current->pieces.clear();
}

void UtterancePlayer::removeRetired() {
    for (auto const& path : m_retired)
        m_media->remove(path);
    m_retired.clear();
}

UtteranceId UtterancePlayer::speak(SpeechRequest request, double volume) {
    // The utterance replaced here ends without a `cancelled` report; `stop` is what sends one.
    if (m_current) {
        m_synthesizer->cancel(m_current->id);
        retireMedia();
        m_current.reset();
    }
    m_audio->load({});
    m_audio->setVolume(volume);
    SpeechHandlers handlers;
    // The handlers below capture a bare `this`; the owner is what stops them from being called
    // after the player is destroyed.
    handlers.owner = m_self;
    handlers.piece = [this](const SpeechPiece& piece) { received(piece); };
    handlers.failed = [this](UtteranceId id, SpeechError error) { synthesisFailed(id, error); };
    UtteranceId const id = m_synthesizer->synthesize(std::move(request), std::move(handlers));
    // Setting this after `synthesize` returns is early enough because results never arrive during
    // that call.
    m_current = Utterance{};
    m_current->id = id;
    return id;
}

void UtterancePlayer::stop() {
    if (!m_current)
        return;
    UtteranceId const id = m_current->id;
    m_synthesizer->cancel(id);
    retireMedia();
    m_current.reset();
    m_audio->load({});
    report([id](const Events& e) {
        if (e.cancelled)
            e.cancelled(id);
    });
}

void UtterancePlayer::pause() {
    if (!m_current || m_current->paused)
        return;
    m_current->paused = true;
    // With nothing loaded, before the first piece or between two, the flag alone is kept and
    // `loadFront` obeys it.
    if (m_current->loaded)
        m_audio->pause();
}

void UtterancePlayer::resume() {
    if (!m_current || !m_current->paused)
        return;
    m_current->paused = false;
    if (m_current->loaded)
        m_audio->play();
}

void UtterancePlayer::setVolume(double volume) {
    m_audio->setVolume(volume);
}

void UtterancePlayer::received(const SpeechPiece& piece) {
    if (!m_current || piece.utterance != m_current->id)
        return;
    auto path = m_media->add("audio/wav", piece.wav);
    if (!path) {
        synthesisFailed(piece.utterance, SpeechError::playbackFailed);
        return;
    }
    m_current->pieces.push_back(Piece{piece.index, piece.last, std::move(*path), piece.words});
    // While another piece is loaded this one waits in the queue, and the `ended` event picks it
    // up.
    if (!m_current->loaded)
        loadFront();
}

// Needs a current utterance with at least one piece queued.
void UtterancePlayer::loadFront() {
    auto const& piece = m_current->pieces.front();
    m_audio->load(piece.path);
    // The page has moved on from what an earlier utterance left: it may go now.
    removeRetired();
    m_current->loaded = true;
    // Word times count from the start of their own piece, so the index starts over with each.
    m_current->nextWord = 0;
    if (!m_current->paused)
        m_audio->play();
    // Lets the synthesizer work further ahead: once piece 0 is loaded, piece 2 may be made.
    m_synthesizer->pieceStarted(m_current->id, piece.index);
}

// Serves storage and playback errors too, so the synthesizer may still be making pieces and has to
// be cancelled.
void UtterancePlayer::synthesisFailed(UtteranceId id, SpeechError error) {
    if (!m_current || m_current->id != id)
        return;
    m_synthesizer->cancel(id);
    retireMedia();
    m_current.reset();
    m_audio->load({});
    report([id, error](const Events& e) {
        if (e.failed)
            e.failed(id, error);
    });
}

void UtterancePlayer::announceWords(double upTo) {
    auto const& words = m_current->pieces.front().words;
    UtteranceId const id = m_current->id;
    // Relies on words being in time order. At position 0.28 the bound is 0.33: a word at 0.32 is
    // announced, one at 0.45 waits for a later event.
    while (m_current->nextWord < words.size() &&
           words[m_current->nextWord].time <= upTo + wordLead) {
        TextRange const range = words[m_current->nextWord++].range;
        report([id, range](const Events& e) {
            if (e.willSpeak)
                e.willSpeak(id, range);
        });
    }
}

void UtterancePlayer::heard(const MediaEvent& event) {
    // Drops events that come after an utterance or piece has ended.
    if (!m_current || !m_current->loaded)
        return;
    switch (event.kind) {
    case MediaEvent::Kind::loaded:
    case MediaEvent::Kind::paused:
        return;
    case MediaEvent::Kind::playing:
    case MediaEvent::Kind::position:
        announceWords(event.position);
        return;
    case MediaEvent::Kind::error:
        synthesisFailed(m_current->id, SpeechError::playbackFailed);
        return;
    case MediaEvent::Kind::ended:
        break;
    }
    // The audio can end before a position report reaches the last words; infinity announces what
    // is left, and it must happen while the piece is still at the front.
    announceWords(std::numeric_limits<double>::infinity());
    Piece const done = std::move(m_current->pieces.front());
    m_current->pieces.pop_front();
    m_media->remove(done.path);
    // If the next piece isn't here yet, this makes `received` load it on arrival.
    m_current->loaded = false;
    if (done.last) {
        // Copied out first, because the report runs after the utterance has been reset.
        UtteranceId const id = m_current->id;
        m_current.reset();
        m_audio->load({});
        report([id](const Events& e) {
            if (e.finished)
                e.finished(id);
        });
        return;
    }
    // The next piece plays as soon as it is here; it usually is already.
    if (!m_current->pieces.empty())
        loadFront();
}

} // namespace qb

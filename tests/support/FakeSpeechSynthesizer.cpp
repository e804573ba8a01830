/*
 * Plays a speech engine on the main queue, delivering silent WAV pieces with computed word times.
 * `synthesize` stores a job and posts `begin`, which checks the request and hands over to
 * `makeAllowed`; `pieceStarted` then lets further pieces be made. The entry in `m_jobs` is what
 * keeps an utterance alive: `cancel` erases it, and work already queued for it finds nothing and
 * stops. Queued work also holds a weak pointer to `m_alive`, checked before it touches the object.
 */
#include "support/FakeSpeechSynthesizer.h"

#include "platform/MainQueue.h"
#include "platform/UniText.h"
#include "platform/speech/SpeechRate.h"
#include "platform/speech/WavFile.h"

#include <algorithm>
#include <cmath>

namespace qb::test {

namespace {

// Shared by all fakes in the process, so two of them never hand out the same id. It has no lock.
UtteranceId lastId = 1000000;

// Word ranges come from `piece.offsets`, indexed by scalar, not from positions in `engineText`.
// The table needs one entry past the last scalar, read when a word ends the piece. At 0.3 s a
// word, the third word starts at 0.6 s.
std::vector<SpokenWord> wordsOf(const SpeechTextPiece& piece, double secondsPerWord) {
    std::vector<SpokenWord> words;
    std::u32string const scalars = uni::decodeUtf8(piece.engineText);
    std::size_t i = 0;
    while (i < scalars.size()) {
        while (i < scalars.size() && uni::isWhiteSpaceProperty(scalars[i]))
            ++i;
        std::size_t const start = i;
        while (i < scalars.size() && !uni::isWhiteSpaceProperty(scalars[i]))
            ++i;
        // Trailing blanks leave `i` equal to `start`, which must not count as a word.
        if (i > start)
            words.push_back({{piece.offsets[start], piece.offsets[i] - piece.offsets[start]},
                             static_cast<double>(words.size()) * secondsPerWord});
    }
    return words;
}

} // namespace

FakeSpeechSynthesizer::FakeSpeechSynthesizer(MainQueue& queue, std::vector<SpeechVoice> voices)
    : m_queue(queue), m_voices(std::move(voices)) {
}

std::vector<SpeechVoice> FakeSpeechSynthesizer::standardVoices() {
    return {
        {"zlw/cs", "Czech", {{"cs", 5}}, VoiceQuality::standard},
        {"gmw/en", "English (Great Britain)", {{"en-gb", 2}, {"en", 2}}, VoiceQuality::standard},
        {"gmw/en-US", "English (America)", {{"en-us", 2}, {"en", 3}}, VoiceQuality::standard},
        {"gmw/de", "German", {{"de", 5}}, VoiceQuality::standard},
    };
}

UtteranceId FakeSpeechSynthesizer::synthesize(SpeechRequest request, SpeechHandlers handlers) {
    UtteranceId const id = ++lastId;
    // Copied before the move below; requests that later fail are recorded too.
    m_requests.push_back(request);
    m_jobs[id] = Job{id, std::move(request), std::move(handlers), std::nullopt, 0, 1};
    m_queue.post([this, id, alive = std::weak_ptr<int>(m_alive)] {
        if (alive.lock())
            begin(id);
    });
    return id;
}

void FakeSpeechSynthesizer::begin(UtteranceId id) {
    auto it = m_jobs.find(id);
    // Cancelled before its turn on the queue.
    if (it == m_jobs.end())
        return;
    Job& job = it->second;
    auto fail = [&](SpeechError error) {
        // The handlers are copied because erasing the job destroys `job`. Erasing first means the
        // callback already finds the utterance gone.
        auto handlers = job.handlers;
        m_jobs.erase(it);
        if (handlers.owner.lock() && handlers.failed)
            handlers.failed(id, error);
    };
    auto prepared = prepareSpeechText(job.request.text, pieceLength);
    if (auto const* error = std::get_if<SpeechError>(&prepared))
        return fail(*error);
    // With no voice named, some voice must suit the language; a named voice must match an
    // identifier exactly.
    bool const known =
        job.request.voice.empty()
            ? voiceForLanguage(m_voices, job.request.language) != nullptr
            : std::any_of(m_voices.begin(), m_voices.end(),
                          [&](const SpeechVoice& v) { return v.identifier == job.request.voice; });
    if (!known)
        return fail(SpeechError::noVoice);
    // Read when the job begins, so a value set after `synthesize` but before the queue runs still
    // applies.
    if (failWith)
        return fail(*failWith);
    job.text = std::move(std::get<SpeechText>(prepared));
    makeAllowed(id);
}

void FakeSpeechSynthesizer::makeAllowed(UtteranceId id) {
    auto it = m_jobs.find(id);
    // No text yet means `begin` hasn't passed its checks; an early `pieceStarted` then only raises
    // `allowed`.
    if (it == m_jobs.end() || !it->second.text)
        return;
    Job& job = it->second;
    // As the real engine, rates beyond what it can do are cut to its bounds.
    double const speed = wordsPerMinute(job.request.rate) / double(normalWordsPerMinute);
    // `allowed` is the highest index that may be made. It starts at 1, so pieces 0 and 1 are made
    // at once, and piece 2 waits until piece 1 has started.
    while (job.next <= job.allowed && job.next < job.text->pieces.size()) {
        auto const& part = job.text->pieces[job.next];
        SpeechPiece piece;
        piece.utterance = id;
        piece.index = job.next++;
        // `next` has just moved on, so with three pieces index 2 compares 3 with 3 and is the
        // last.
        piece.last = job.next == job.text->pieces.size();
        piece.text = part.range();
        piece.words = wordsOf(part, secondsPerWord / speed);
        piece.duration = static_cast<double>(piece.words.size()) * secondsPerWord / speed;
        // Trailing silence follows only the last piece, isn't scaled by speed, and counts as zero
        // when negative.
        if (piece.last)
            piece.duration += std::max(0.0, job.request.trailingSilence);
        int const sampleRate = 8000;
        // Three words at 0.3 s and speed 1 last 0.9 s, which is 7200 samples; rounding keeps
        // floating-point error from losing one.
        std::vector<std::int16_t> silence(
            static_cast<std::size_t>(std::lround(piece.duration * sampleRate)), 0);
        piece.wav = std::make_shared<const std::string>(
            wavFromSamples(silence.data(), silence.size(), sampleRate));
        // Each piece reaches the main queue as a result of its own, as from the real worker.
        m_queue.post([this, piece = std::move(piece), handlers = job.handlers,
                      alive = std::weak_ptr<int>(m_alive)] {
            // `alive` has to be tested first, as `m_jobs` belongs to the fake.
            if (!alive.lock() || !m_jobs.contains(piece.utterance) || !handlers.owner.lock() ||
                !handlers.piece)
                return;
            // Erased before the callback, so a `pieceStarted` for the last piece finds no job and
            // does nothing.
            if (piece.last)
                m_jobs.erase(piece.utterance);
            handlers.piece(piece);
        });
    }
}

void FakeSpeechSynthesizer::pieceStarted(UtteranceId utterance, std::size_t index) {
    auto it = m_jobs.find(utterance);
    if (it == m_jobs.end())
        return;
    // The maximum keeps a late or repeated report of an earlier piece from lowering the limit.
    it->second.allowed = std::max(it->second.allowed, index + 1);
    makeAllowed(utterance);
}

void FakeSpeechSynthesizer::cancel(UtteranceId utterance) {
    // Recorded even for an utterance that is unknown or finished, so tests see each call.
    m_cancelled.push_back(utterance);
    m_jobs.erase(utterance);
}

} // namespace qb::test

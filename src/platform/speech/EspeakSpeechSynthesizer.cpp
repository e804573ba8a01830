#include "platform/speech/EspeakSpeechSynthesizer.h"

#include "platform/MainQueue.h"
#include "platform/WorkQueue.h"
#include "platform/speech/SpeechRate.h"
#include "platform/speech/SpeechText.h"
#include "platform/speech/WavFile.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <espeak-ng/speak_lib.h>
#include <future>
#include <optional>

namespace qb {

// The process's one espeak-ng engine and the worker that alone calls it. The engine starts on
// the worker when first needed and stays until the process ends: espeak-ng 1.51 hangs in
// espeak_Terminate after a synchronous start, so it is never ended and never started twice.
class EspeakEngine {
public:
    static EspeakEngine& shared();

    void post(WorkQueue::Task task) { m_worker.post(std::move(task)); }
    void post(WorkQueue::Failure onFailure, WorkQueue::Task task) {
        m_worker.post(std::move(onFailure), std::move(task));
    }
    // Returns once everything posted before it has run.
    void barrier();
    std::vector<SpeechVoice> voices();

    // Worker only: starts the engine once; false when it cannot start.
    bool start();
    int sampleRate() const { return m_sampleRate; }
    const std::vector<SpeechVoice>& knownVoices() const { return m_voiceList; }
    bool useVoice(const std::string& identifier);

private:
    WorkQueue m_worker{"quillbrook.speech", 1};
    // Worker only.
    bool m_tried = false;
    bool m_started = false;
    int m_sampleRate = 0;
    std::vector<SpeechVoice> m_voiceList;
    std::string m_voice;
    // The voice list for the main thread, once the engine has tried to start.
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::optional<std::vector<SpeechVoice>> m_voices;
};

namespace {

std::atomic<UtteranceId> lastUtterance{0};

std::vector<SpeechVoice> listVoices() {
    std::vector<SpeechVoice> out;
    const espeak_VOICE** voices = espeak_ListVoices(nullptr);
    for (int i = 0; voices && voices[i]; ++i) {
        const espeak_VOICE& v = *voices[i];
        if (!v.identifier || !v.name || !v.languages)
            continue;
        std::string_view const id = v.identifier;
        // MBROLA voices need data that is not installed; variants are not voices.
        if (id.substr(0, 3) == "mb/" || id.substr(0, 3) == "!v/")
            continue;
        SpeechVoice voice;
        voice.identifier = v.identifier;
        voice.name = v.name;
        for (const char* p = v.languages; *p;) {
            int const priority = static_cast<unsigned char>(*p++);
            std::size_t const length = std::strlen(p);
            voice.languages.push_back({std::string(p, length), priority});
            p += length + 1;
        }
        if (!voice.languages.empty())
            out.push_back(std::move(voice));
    }
    return out;
}

// What the engine's callback fills while one piece is made; the callback knows it through this
// worker's pointer.
struct PieceRun {
    const SpeechTextPiece* text = nullptr;
    const std::atomic<bool>* cancelled = nullptr;
    std::stop_token stop;
    // The worker's own buffer, kept from piece to piece: a minute of speech is megabytes, and
    // growing a fresh buffer for each piece costs more than making the speech.
    std::vector<std::int16_t>& samples;
    std::vector<SpokenWord> words;
};
thread_local PieceRun* currentRun = nullptr;

int onSynthesis(short* wav, int count, espeak_EVENT* events) {
    PieceRun* run = currentRun;
    if (!run)
        return 1;
    if (wav && count > 0)
        run->samples.insert(run->samples.end(), wav, wav + count);
    for (espeak_EVENT* e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        if (e->type != espeakEVENT_WORD)
            continue;
        SpokenWord word{run->text->wordRange(e->text_position, e->length),
                        e->audio_position / 1000.0};
        // The engine reports some words twice (numbers, symbols read as several words), and an
        // empty one back at the last clause's end when it finishes.
        if (word.range.length == 0 ||
            (!run->words.empty() && run->words.back().range.location == word.range.location))
            continue;
        run->words.push_back(word);
    }
    bool const stop = run->cancelled->load() || run->stop.stop_requested();
    return stop ? 1 : 0;
}

} // namespace

EspeakEngine& EspeakEngine::shared() {
    static EspeakEngine engine;
    return engine;
}

void EspeakEngine::barrier() {
    std::promise<void> done;
    m_worker.post([&done](std::stop_token) { done.set_value(); });
    done.get_future().wait();
}

bool EspeakEngine::start() {
    if (m_tried)
        return m_started;
    m_tried = true;
    int const rate =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate > 0) {
        m_started = true;
        m_sampleRate = rate;
        espeak_SetSynthCallback(onSynthesis);
        m_voiceList = listVoices();
    }
    {
        std::lock_guard lock(m_mutex);
        m_voices = m_voiceList;
    }
    m_ready.notify_all();
    return m_started;
}

bool EspeakEngine::useVoice(const std::string& identifier) {
    if (identifier == m_voice)
        return true;
    m_voice.clear();
    if (espeak_SetVoiceByName(identifier.c_str()) != EE_OK)
        return false;
    m_voice = identifier;
    return true;
}

std::vector<SpeechVoice> EspeakEngine::voices() {
    std::unique_lock lock(m_mutex);
    if (!m_voices) {
        lock.unlock();
        post([this](std::stop_token) { start(); });
        lock.lock();
        // The engine starts in a fraction of a second; a worker stuck for longer gives none.
        m_ready.wait_for(lock, std::chrono::seconds(10), [this] { return m_voices.has_value(); });
    }
    return m_voices.value_or(std::vector<SpeechVoice>{});
}

// The way from the worker to the main queue. It closes when its synthesizer goes, in step with
// any post under way, so nothing reaches the queue after that.
struct EspeakSpeechSynthesizer::Outbox {
    std::mutex mutex;
    MainQueue* queue = nullptr;

    void post(MainQueue::Task task) {
        std::lock_guard lock(mutex);
        if (queue)
            queue->post(std::move(task));
    }
    void close() {
        std::lock_guard lock(mutex);
        queue = nullptr;
    }
};

struct EspeakSpeechSynthesizer::Job {
    UtteranceId id = 0;
    SpeechRequest request;
    SpeechHandlers handlers;
    std::shared_ptr<Outbox> outbox;
    EspeakEngine* engine = nullptr;
    // Set on the main thread; read by the worker and by results waiting on the main queue.
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};

    std::mutex mutex;
    std::size_t allowed = 1; // the highest piece that may be made now
    bool parked = false;     // the worker stopped for want of permission

    // Worker only.
    std::optional<SpeechText> text;
    std::string voice;
    std::size_t next = 0;
};

namespace {

using Job = EspeakSpeechSynthesizer::Job;

void deliverFailure(const std::shared_ptr<Job>& job, SpeechError error) {
    job->finished = true;
    job->outbox->post([job, error] {
        if (job->cancelled || !job->handlers.owner.lock() || !job->handlers.failed)
            return;
        job->handlers.failed(job->id, error);
    });
}

void deliverPiece(const std::shared_ptr<Job>& job, SpeechPiece piece) {
    if (piece.last)
        job->finished = true;
    job->outbox->post([job, piece = std::move(piece)] {
        if (job->cancelled || !job->handlers.owner.lock() || !job->handlers.piece)
            return;
        job->handlers.piece(piece);
    });
}

// Worker only: the engine, the voice and the pieces of a job's text.
std::optional<SpeechError> begin(Job& job) {
    if (!job.engine->start())
        return SpeechError::engineFailed;
    auto prepared = prepareSpeechText(job.request.text);
    if (auto const* error = std::get_if<SpeechError>(&prepared))
        return *error;
    job.text = std::move(std::get<SpeechText>(prepared));
    auto const& voices = job.engine->knownVoices();
    if (!job.request.voice.empty()) {
        for (auto const& v : voices) {
            if (v.identifier == job.request.voice)
                job.voice = v.identifier;
        }
    } else if (auto const* v = voiceForLanguage(voices, job.request.language)) {
        job.voice = v->identifier;
    }
    if (job.voice.empty())
        return SpeechError::noVoice;
    return std::nullopt;
}

void makeNext(const std::shared_ptr<Job>& job, std::stop_token stop);

// Makes the job's next piece on the engine's thread; a fault there ends the utterance with an
// error instead of leaving its speaker waiting.
void postNext(const std::shared_ptr<Job>& job) {
    job->engine->post([job](const std::string&) { deliverFailure(job, SpeechError::engineFailed); },
                      [job](std::stop_token stop) { makeNext(job, stop); });
}

void makeNext(const std::shared_ptr<Job>& job, std::stop_token stop) {
    if (job->cancelled || job->finished)
        return;
    if (!job->text) {
        if (auto error = begin(*job)) {
            deliverFailure(job, *error);
            return;
        }
    }
    {
        std::lock_guard lock(job->mutex);
        if (job->next > job->allowed) {
            job->parked = true;
            return;
        }
    }
    std::size_t const index = job->next++;
    auto const& part = job->text->pieces[index];
    bool const last = index + 1 == job->text->pieces.size();
    if (!job->engine->useVoice(job->voice)) {
        deliverFailure(job, SpeechError::noVoice);
        return;
    }
    espeak_SetParameter(espeakRATE, wordsPerMinute(job->request.rate), 0);
    thread_local std::vector<std::int16_t> samples;
    samples.clear();
    PieceRun run{&part, &job->cancelled, stop, samples, {}};
    currentRun = &run;
    espeak_ERROR const status = espeak_Synth(part.engineText.c_str(), part.engineText.size() + 1, 0,
                                             POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    currentRun = nullptr;
    if (job->cancelled || stop.stop_requested())
        return;
    if (status != EE_OK) {
        deliverFailure(job, SpeechError::engineFailed);
        return;
    }
    int const rate = job->engine->sampleRate();
    if (last && job->request.trailingSilence > 0 && job->request.trailingSilence < 60)
        run.samples.resize(run.samples.size() +
                           static_cast<std::size_t>(job->request.trailingSilence * rate));
    SpeechPiece piece;
    piece.utterance = job->id;
    piece.index = index;
    piece.last = last;
    piece.text = part.range();
    piece.duration = static_cast<double>(run.samples.size()) / rate;
    piece.wav = std::make_shared<const std::string>(
        wavFromSamples(run.samples.data(), run.samples.size(), rate));
    piece.words = std::move(run.words);
    deliverPiece(job, std::move(piece));
    if (!last) {
        // Other utterances get their turn between pieces.
        postNext(job);
    }
}

} // namespace

EspeakSpeechSynthesizer::EspeakSpeechSynthesizer(MainQueue& queue)
    : m_outbox(std::make_shared<Outbox>()), m_engine(&EspeakEngine::shared()) {
    m_outbox->queue = &queue;
}

EspeakSpeechSynthesizer::~EspeakSpeechSynthesizer() {
    m_outbox->close();
    for (auto& [id, job] : m_jobs)
        job->cancelled = true;
    m_jobs.clear();
    // Nothing reaches the queue any more; what the worker does for these utterances from now
    // on sees them cancelled, and it is done with whatever it was making after this.
    m_engine->barrier();
}

std::vector<SpeechVoice> EspeakSpeechSynthesizer::voices() {
    return m_engine->voices();
}

UtteranceId EspeakSpeechSynthesizer::synthesize(SpeechRequest request, SpeechHandlers handlers) {
    std::erase_if(m_jobs, [](const auto& entry) { return entry.second->finished.load(); });
    auto job = std::make_shared<Job>();
    job->id = ++lastUtterance;
    job->request = std::move(request);
    job->handlers = std::move(handlers);
    job->outbox = m_outbox;
    job->engine = m_engine;
    m_jobs[job->id] = job;
    postNext(job);
    return job->id;
}

void EspeakSpeechSynthesizer::pieceStarted(UtteranceId utterance, std::size_t index) {
    auto it = m_jobs.find(utterance);
    if (it == m_jobs.end())
        return;
    auto job = it->second;
    std::lock_guard lock(job->mutex);
    job->allowed = std::max(job->allowed, index + 1);
    if (job->parked) {
        job->parked = false;
        postNext(job);
    }
}

void EspeakSpeechSynthesizer::cancel(UtteranceId utterance) {
    auto it = m_jobs.find(utterance);
    if (it == m_jobs.end())
        return;
    it->second->cancelled = true;
    m_jobs.erase(it);
}

} // namespace qb

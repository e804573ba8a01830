/*
 * Builds the two cards that make sound: one speaks texts, the other plays a generated tone from
 * the media store. Each card keeps a demo object in the view's state; the demo owns or shares a
 * player and turns the player's events into plain status fields. Buttons act on the demo, events
 * change its fields, and the next body call prints those fields under fixed ids that a browser
 * test can read.
 */
#include "MediaCards.h"

#include "core/content/J.h"
#include "core/content/Resources.h"
#include "platform/UniText.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/MediaStore.h"
#include "platform/speech/EspeakSpeechSynthesizer.h"
#include "platform/speech/UtterancePlayer.h"
#include "platform/speech/WavFile.h"
#include "ui/Audio.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/View.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace qb::e2e {

using namespace ui;

namespace {

// The longest listening text of the shipped English and German units, with its voice.
std::pair<std::string, std::string> longestListeningText() {
    // A file that cannot be opened leaves the text empty. When parsing gives nothing, the caller
    // gets an empty text with the English voice instead of an error.
    std::ifstream in(resourceDirectory() / "content.json");
    std::stringstream text;
    text << in.rdbuf();
    std::pair<std::string, std::string> longest{"", "en-GB"};
    auto const content = J::parse(text.str());
    if (!content)
        return longest;
    for (auto const* key : {"en", "en2", "en3", "en4", "de", "de2", "de3", "de4"}) {
        for (auto const& lesson : content->arr(key)) {
            auto const listening = lesson.str("listening");
            // Strictly longer, so the first of two equally long texts stays and an empty one is
            // not picked. Sizes are UTF-8 bytes, so an umlaut counts twice. The voice follows the
            // first letter of the key: "de3" gives de-DE, "en3" gives en-GB.
            if (listening.size() > longest.first.size())
                longest = {listening, key[0] == 'd' ? "de-DE" : "en-GB"};
        }
    }
    return longest;
}

// The characters of a text within a range of UTF-16 units.
std::string wordAt(const std::string& text, TextRange range) {
    std::u32string word;
    std::size_t at = 0;
    for (char32_t c : uni::decodeUtf8(text)) {
        if (at >= range.location && at < range.end())
            word += c;
        at += c > 0xFFFF ? 2 : 1;
    }
    return uni::encodeUtf8(word);
}

// Rounds to one decimal, so 19.96 reads "20.0 s".
std::string seconds(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f s", value);
    return buffer;
}

constexpr const char* english = "Listen: Anna meets Tom at the café.";

// The event callbacks capture this, so a demo must stay at one address; the card therefore creates
// it behind a shared pointer and copies only the pointer.
struct SpeechDemo {
    SpeechDemo(std::shared_ptr<MediaStore> media, MainQueue& queue)
        : player(std::make_shared<EspeakSpeechSynthesizer>(queue), std::move(media), queue) {
        player.setEvents({
            [this](UtteranceId, TextRange r) {
                ++words;
                word = wordAt(said, r);
            },
            [this](UtteranceId) { status = "finished"; },
            [this](UtteranceId) { status = "cancelled"; },
            [this](UtteranceId, SpeechError e) { status = std::string("failed: ") + describe(e); },
        });
    }

    void speak(std::string text, std::string language) {
        // The text is copied before it is moved into the player, because wordAt later cuts the
        // spoken word out of it. The counters and the status are reset before player.speak, so an
        // event raised during that call is not wiped afterwards.
        said = text;
        ++utterances;
        words = 0;
        word.clear();
        status = "speaking";
        player.speak({std::move(text), std::move(language)});
    }

    UtterancePlayer player;
    std::string said;
    std::string status = "idle";
    std::string word;
    int words = 0;
    // Told on the page, so that a test waits for its own utterance's finish, not the last one's.
    int utterances = 0;
};

struct SpeechCard {
    CardLook look;
    bool speakOnAppear = false;
    Node body(ViewContext& ctx) const {
        // The factory makes the demo for the view's state, and later bodies get the same one. The
        // handlers below copy the shared pointer, so the demo lives as long as any of them does.
        auto demo = ctx.stateWith<std::shared_ptr<SpeechDemo>>(
            [&] { return std::make_shared<SpeechDemo>(ctx.media(), ctx.queue()); });
        auto const d = *demo;
        auto const& b = look.button;
        // Paused is asked first, so it wins if the player reports both.
        std::string const state = d->player.isPaused()     ? " (paused)"
                                  : d->player.isSpeaking() ? " (speaking)"
                                                           : "";
        return look
            .card(
                "Speech",
                VStack({.alignment = HorizontalAlignment::leading},
                       Flow(8,
                            b("Speak Czech",
                              [d] { d->speak("Čas běží 😀 dál, Quillbrook čte česky.", "cs-CZ"); }),
                            b("Speak English", [d] { d->speak(english, "en-GB"); }),
                            b("Speak German",
                              [d] { d->speak("Größere Übungen für Öl und Maß.", "de-DE"); }),
                            b("Speak the listening text",
                              [d] {
                                  // The content file is read on each press and not while the card
                                  // is drawn.
                                  auto const [text, language] = longestListeningText();
                                  d->speak(text, language);
                              }),
                            b("Pause speech", [d] { d->player.pause(); }),
                            b("Resume speech", [d] { d->player.resume(); }),
                            b("Stop speech", [d] { d->player.stop(); })),
                       Text("Speech: " + d->status + state).id("speech-status"),
                       Text("Word: " + d->word).id("speech-word"),
                       Text("Words heard: " + std::to_string(d->words)).id("speech-words"),
                       Text("Utterances: " + std::to_string(d->utterances)).id("speech-utterances"),
                       Audio(d->player.audio()).accessibilityLabel("Speech audio")))
            .onAppear([d, speak = speakOnAppear] {
                if (speak)
                    d->speak(english, "en-GB");
            });
    }
};

// Long enough that it still plays when a busy machine is slow to pause it; the browser test
// seeks close to its end to see it end.
int const toneSeconds = 20;

// A 440 Hz tone, as a media file.
std::shared_ptr<const std::string> tone() {
    int const rate = 22050;
    // 22050 samples a second for 20 s make 441000 samples of two bytes each.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(rate * toneSeconds));
    // The peak of 6000 is well inside the 16-bit limit of 32767, so the cast cannot overflow. One
    // wave takes about 50 samples (22050 / 440).
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(
            6000 * std::sin(2 * 3.14159265358979 * 440 * static_cast<double>(i) / rate));
    return std::make_shared<const std::string>(
        wavFromSamples(samples.data(), samples.size(), rate));
}

struct ToneDemo {
    ToneDemo(std::shared_ptr<MediaStore> m, MainQueue& queue)
        : media(std::move(m)), player(std::make_shared<AudioPlayer>(queue)) {
        // Position events are left out on purpose: they would overwrite the status that a test
        // waits for. The position itself is read from the player when the card is drawn.
        player->setListener([this](const MediaEvent& e) {
            if (e.kind == MediaEvent::Kind::error)
                status = "error: " + e.message;
            else if (e.kind != MediaEvent::Kind::position)
                status = mediaEventName(e.kind);
        });
    }
    // Takes the file of the last load out of the store, so it does not stay there after the card's
    // state is gone.
    ~ToneDemo() { media->remove(path); }

    std::shared_ptr<MediaStore> media;
    std::shared_ptr<AudioPlayer> player;
    std::string path;
    std::string status = "none";
};

struct ToneCard {
    CardLook look;
    Node body(ViewContext& ctx) const {
        auto demo = ctx.stateWith<std::shared_ptr<ToneDemo>>(
            [&] { return std::make_shared<ToneDemo>(ctx.media(), ctx.queue()); });
        auto const d = *demo;
        auto const& b = look.button;
        auto const& p = d->player;
        return look.card(
            "Audio",
            VStack({.alignment = HorizontalAlignment::leading},
                   Flow(8,
                        b("Load tone",
                          [d] {
                              // The previous file leaves the store first, so loading twice does
                              // not pile up files. The status is set before the load, so an event
                              // raised by it can replace "loading". If the store refuses the tone,
                              // the path is empty.
                              d->media->remove(d->path);
                              d->path = d->media->add("audio/wav", tone()).value_or("");
                              d->status = "loading";
                              d->player->load(d->path);
                          }),
                        b("Play tone", [p] { p->play(); }), b("Pause tone", [p] { p->pause(); }),
                        b("Seek tone to 1 s before its end", [p] { p->seek(toneSeconds - 1); }),
                        b("Tone rate 2", [p] { p->setRate(2); }),
                        b("Tone volume 0.3", [p] { p->setVolume(0.3); }),
                        b("Drop tone",
                          [d] {
                              // The file goes first, then the player is given an empty source.
                              // "dropped" is written last, so it replaces any status set by an
                              // event during that call.
                              d->media->remove(d->path);
                              d->player->load({});
                              d->status = "dropped";
                          })),
                   Text("Tone: " + d->status).id("tone-status"),
                   Text("Tone at: " + seconds(p->currentTime())).id("tone-at"),
                   Text("Tone length: " + seconds(p->duration())).id("tone-length"),
                   Audio(p).accessibilityLabel("Tone audio")));
    }
};

} // namespace

// The card is a plain struct with a body; returning it as a Node hands it to the ui layer, which
// calls body with a context when it draws.
Node speechCard(CardLook look, bool speakOnAppear) {
    return SpeechCard{std::move(look), speakOnAppear};
}

Node toneCard(CardLook look) {
    return ToneCard{std::move(look)};
}

} // namespace qb::e2e

// The listening speaker over the real engine (espeak-ng) in each of its three voices, with the
// page's audio element played by the test: a WAVE file is made for the text read from a word
// past diacritics and an emoji, every word heard moves the cursor to a word start of the whole
// text in order, and a faster rate makes shorter audio.
#include "platform/ManualMainQueue.h"
#include "platform/Utf16Positions.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/MediaStore.h"
#include "platform/speech/EspeakSpeechSynthesizer.h"
#include "practice/listen/EnSpeaker.h"
#include "practice/listen/PlayerSpeakerEngine.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <unicode/unistr.h>
#include <vector>

namespace qb {
namespace {

using Kind = MediaEvent::Kind;

std::u16string utf16(const std::string& text) {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    return {reinterpret_cast<const char16_t*>(u.getBuffer()), static_cast<std::size_t>(u.length())};
}

std::uint32_t littleEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

// One speaker with the real synthesizer; the test stands in for the page's audio element.
class RealSpeaker {
public:
    explicit RealSpeaker(std::string language) {
        auto engine = std::make_unique<PlayerSpeakerEngine>(
            std::make_shared<EspeakSpeechSynthesizer>(queue), media, queue);
        audio = engine->audio();
        speaker = std::make_unique<EnSpeaker>(std::move(engine));
        speaker->language = std::move(language);
        speaker->onChange = [this] { cursors.push_back(speaker->cursor()); };
    }

    // Waits for the synthesised audio to reach the element; its WAVE bytes, empty if none came.
    std::string waitForAudio() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (audio->source().empty() && speaker->phase() == EnSpeaker::Phase::playing) {
            if (queue.drain() == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (std::chrono::steady_clock::now() > deadline)
                return {};
        }
        const auto item = media->find(audio->source());
        return item && item->bytes ? *item->bytes : std::string();
    }

    // Plays the loaded audio to its end as the page would report it.
    void playToEnd(double seconds) {
        report(Kind::loaded, 0, seconds);
        report(Kind::playing, 0, seconds);
        for (double at = 0.05; at < seconds; at += 0.05)
            report(Kind::position, at, seconds);
        report(Kind::ended, seconds, seconds);
    }

    void report(Kind kind, double position, double duration) {
        audio->receive(MediaEvent{kind, position, duration, audio->element().command, {}});
        queue.drain();
    }

    ManualMainQueue queue;
    std::shared_ptr<MediaStore> media = std::make_shared<MediaStore>();
    std::shared_ptr<AudioPlayer> audio;
    std::unique_ptr<EnSpeaker> speaker;
    std::vector<std::size_t> cursors;
};

double wavSeconds(const std::string& wav) {
    const std::uint32_t byteRate = littleEndian32(wav, 28);
    return byteRate == 0 ? 0 : static_cast<double>(wav.size() - 44) / byteRate;
}

struct VoiceCase {
    const char* language;
    std::string text;
    std::string from;               // the word the speaker starts at: past the emoji and diacritics
    std::vector<std::string> words; // words of letters after it, each heard at its start
};

const std::vector<VoiceCase> voiceCases{
    {"cs-CZ",
     "Anna: Čas běží 😀 dál. Tom: Žluťoučký kůň úpěl ódy.",
     "dál",
     {"dál", "Žluťoučký", "kůň", "úpěl", "ódy"}},
    {"en-GB",
     "Anna: Naïve café 😀 owners smile. Tom: Crème brûlée for everyone.",
     "owners",
     {"owners", "smile", "Crème", "brûlée", "everyone"}},
    {"de-DE",
     "Anna: Größe und Übermaß 😀 für Öl. Tom: Schöne Grüße aus München.",
     "für",
     {"für", "Öl", "Schöne", "Grüße", "München"}},
};

std::size_t utf16Offset(const std::string& text, const std::string& word) {
    const std::size_t byte = text.find(word);
    return utf16Length(std::string_view(text).substr(0, byte));
}

} // namespace

TEST(EnSpeakerEspeak, EachVoiceSpeaksFromAWordPastAnEmojiAndHighlightsEveryWordInOrder) {
    for (const VoiceCase& c : voiceCases) {
        SCOPED_TRACE(c.language);
        RealSpeaker real(c.language);
        const std::u16string units = utf16(c.text);
        const std::size_t from = utf16Offset(c.text, c.from);
        real.speaker->seek(from, c.text);
        ASSERT_EQ(real.speaker->base(), from);

        const std::string wav = real.waitForAudio();
        ASSERT_GT(wav.size(), 44u) << "no audio";
        EXPECT_EQ(wav.substr(0, 4), "RIFF");
        EXPECT_EQ(wav.substr(8, 4), "WAVE");
        const double seconds = wavSeconds(wav);
        EXPECT_GT(seconds, 1.0);

        real.cursors.clear();
        real.playToEnd(seconds);
        EXPECT_EQ(real.speaker->phase(), EnSpeaker::Phase::idle);

        // The cursor after each word, up to the finish (which puts it back at 0).
        std::vector<std::size_t> heard(real.cursors.begin(), real.cursors.end() - 1);
        ASSERT_FALSE(heard.empty());
        for (std::size_t i = 0; i < heard.size(); ++i) {
            const std::size_t at = heard[i];
            ASSERT_GE(at, from);
            ASSERT_LT(at, units.size());
            if (i > 0) {
                EXPECT_GE(at, heard[i - 1]) << "words heard out of order";
            }
            EXPECT_TRUE(at == from || units[at - 1] == u' ')
                << at
                << " is not where a word starts: " << c.text.substr(utf8OffsetOfUtf16(c.text, at));
        }
        for (const std::string& word : c.words) {
            const std::size_t start = utf16Offset(c.text, word);
            EXPECT_NE(std::find(heard.begin(), heard.end(), start), heard.end())
                << word << " was not highlighted at " << start;
        }
        EXPECT_EQ(real.cursors.back(), 0u) << "the finish puts the cursor back";
    }
}

TEST(EnSpeakerEspeak, AFasterRateMakesShorterAudioInEveryVoice) {
    for (const VoiceCase& c : voiceCases) {
        SCOPED_TRACE(c.language);
        std::vector<double> seconds;
        for (float rate : {0.75F, 1.25F}) {
            RealSpeaker real(c.language);
            real.speaker->setRate(rate);
            real.speaker->toggle(c.text);
            const std::string wav = real.waitForAudio();
            ASSERT_GT(wav.size(), 44u) << "no audio at " << rate;
            seconds.push_back(wavSeconds(wav));
        }
        EXPECT_LT(seconds[1], seconds[0] * 0.8)
            << seconds[0] << " s at 0.75x, " << seconds[1] << " s at 1.25x";
    }
}

} // namespace qb

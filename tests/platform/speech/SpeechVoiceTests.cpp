#include "platform/speech/SpeechVoice.h"
#include "support/FakeSpeechSynthesizer.h"

#include <gtest/gtest.h>

using namespace qb;

TEST(SpeechVoice, ALanguageFindsItsVoiceElseTheVoiceOfItsPrimarySubtag) {
    auto voices = test::FakeSpeechSynthesizer::standardVoices();
    // A voice that speaks English as a second language, and more poorly than the two above.
    voices.push_back({"gmw/en-029", "English (Caribbean)", {{"en-029", 5}, {"en", 10}}});
    struct Case {
        const char* language;
        const char* voice; // empty: none
    };
    for (auto const& c : std::initializer_list<Case>{{"en-GB", "gmw/en"},
                                                     {"en-gb", "gmw/en"},
                                                     {"EN_us", "gmw/en-US"},
                                                     {"en", "gmw/en"},
                                                     {"en-AU", "gmw/en"},
                                                     {"en-029", "gmw/en-029"},
                                                     {"de-DE", "gmw/de"},
                                                     {"de-AT", "gmw/de"},
                                                     {"cs-CZ", "zlw/cs"},
                                                     {"cs", "zlw/cs"},
                                                     {"fr-FR", ""},
                                                     {"", ""},
                                                     {"-", ""},
                                                     {"c", ""}}) {
        auto const* found = voiceForLanguage(voices, c.language);
        EXPECT_EQ(found ? found->identifier : std::string(), c.voice) << c.language;
    }
    EXPECT_EQ(voiceForLanguage({}, "en-GB"), nullptr);
}

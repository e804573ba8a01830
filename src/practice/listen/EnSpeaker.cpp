#include "practice/listen/EnSpeaker.h"

#include "platform/Utf16Positions.h"

#include <algorithm>
#include <cmath>

namespace qb {

EnSpeaker::EnSpeaker(std::unique_ptr<SpeakerEngine> engine)
    : m_engine(std::move(engine)), m_self(std::make_shared<EnSpeaker*>(this)) {
    // Reports hold the speaker weakly: none acts once it is gone.
    std::weak_ptr<EnSpeaker*> self = m_self;
    m_engine->setEvents({[self](UtteranceId id, std::size_t location) {
                             if (auto s = self.lock())
                                 (*s)->wordHeard(id, location);
                         },
                         [self](UtteranceId id) {
                             if (auto s = self.lock())
                                 (*s)->finished(id);
                         },
                         [self](UtteranceId id) {
                             if (auto s = self.lock())
                                 (*s)->cancelled(id);
                         },
                         [self](UtteranceId id) {
                             if (auto s = self.lock())
                                 (*s)->failed(id);
                         }});
}

EnSpeaker::~EnSpeaker() {
    m_self.reset();
    m_engine->stop();
}

double EnSpeaker::progress() const {
    if (m_totalLength < 1)
        return 0;
    return std::clamp(static_cast<double>(m_cursor) / static_cast<double>(m_totalLength), 0.0, 1.0);
}

void EnSpeaker::setText(const std::string& text) {
    if (text != m_text)
        m_heardAnything = false;
    m_text = text;
    m_totalLength = utf16Length(m_text);
}

void EnSpeaker::toggle(const std::string& text) {
    if (text != m_text) {
        setText(text);
        m_cursor = 0;
        m_base = 0;
        m_engine->stop();
        // The stop is not ours to absorb: the old utterance's cancel meets an idle speaker.
        m_current.reset();
        m_phase = Phase::idle;
    }
    switch (m_phase) {
    case Phase::idle:
        m_cursor = 0;
        start(0);
        break;
    case Phase::playing:
        m_engine->pause();
        m_phase = Phase::paused;
        break;
    case Phase::paused:
        if (m_settingsDirty || !m_engine->isPaused()) {
            start(m_cursor);
        } else {
            m_engine->resume();
            m_phase = Phase::playing;
        }
        m_settingsDirty = false;
        break;
    }
    changed();
}

void EnSpeaker::start(std::size_t from) {
    m_totalLength = utf16Length(m_text);
    m_base = std::min(from, m_totalLength);
    // The utterance starts at the code point that holds the offset (a pair's first unit).
    std::size_t byte = utf8OffsetOfUtf16(m_text, m_base);
    m_base = utf16Length(std::string_view(m_text).substr(0, byte));
    if (byte >= m_text.size()) {
        byte = 0;
        m_base = 0;
    }
    m_current = m_engine->speak(m_text.substr(byte), language, m_rate, m_volume);
    m_phase = Phase::playing;
    changed();
}

void EnSpeaker::seek(std::size_t to, const std::string& text) {
    setText(text);
    m_cursor = std::min(to, m_totalLength);
    m_settingsDirty = false;
    if (m_engine->isSpeaking() || m_engine->isPaused()) {
        m_restarting = true;
        m_engine->stop();
    }
    start(m_cursor);
}

void EnSpeaker::setRate(float rate) {
    if (std::fabs(rate - m_rate) <= 0.001F)
        return;
    m_rate = rate;
    applySettings();
}

void EnSpeaker::applySettings() {
    m_settingsDirty = true;
    if (m_phase == Phase::playing) {
        m_restarting = true;
        m_engine->stop();
        start(m_cursor);
        m_settingsDirty = false;
    }
    changed();
}

void EnSpeaker::stop() {
    m_restarting = false;
    m_engine->stop();
    m_current.reset();
    m_phase = Phase::idle;
    m_cursor = 0;
    m_base = 0;
    changed();
}

void EnSpeaker::wordHeard(UtteranceId id, std::size_t location) {
    if (m_current != id)
        return;
    m_heardAnything = true;
    m_cursor = std::min(m_base + location, m_totalLength);
    changed();
}

void EnSpeaker::finished(UtteranceId id) {
    if (m_current != id)
        return;
    m_current.reset();
    m_phase = Phase::idle;
    m_cursor = 0;
    changed();
    if (onFinish)
        onFinish();
}

void EnSpeaker::cancelled(UtteranceId id) {
    if (m_restarting) {
        m_restarting = false;
        return;
    }
    if (m_current == id && m_phase == Phase::playing) {
        m_current.reset();
        m_phase = Phase::idle;
        changed();
    }
}

// A failed synthesis or playback must not leave the play button showing pause over silence: it
// ends like a cancel by someone else, and the owner hears of it.
void EnSpeaker::failed(UtteranceId id) {
    if (m_current != id)
        return;
    m_current.reset();
    m_phase = Phase::idle;
    changed();
    if (onFailure)
        onFailure(m_heardAnything);
}

void EnSpeaker::changed() {
    if (onChange)
        onChange();
}

} // namespace qb

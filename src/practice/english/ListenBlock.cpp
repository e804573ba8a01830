#include "practice/english/ListenBlock.h"

#include "model/AppModel.h"
#include "model/ModelText.h"
#include "platform/speech/DeferredSpeechSynthesizer.h"
#include "practice/english/ListenSpeech.h"
#include "practice/listen/EnSpeaker.h"
#include "practice/listen/ListenControls.h"
#include "practice/listen/ListenSliders.h"
#include "practice/listen/PlayerSpeakerEngine.h"
#include "theme/Motion.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/KitStyle.h"
#include "ui/Audio.h"
#include "ui/Controls.h"
#include "ui/Image.h"
#include "ui/Layout.h"
#include "ui/Memo.h"
#include "ui/Navigation.h"
#include "ui/Shape.h"
#include "ui/Text.h"

#include <tuple>
#include <unicode/unistr.h>

namespace qb {

namespace {

std::u16string utf16Of(const std::string& text) {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    return std::u16string(reinterpret_cast<const char16_t*>(u.getBuffer()),
                          static_cast<std::size_t>(u.length()));
}

// Everything the kept parts of the block read besides their own values: while these and the
// values stay equal, a kept part shows what it showed. The session and the text stand for the
// screen and the listening they were made for.
struct LookInputs {
    const ListenSession* session = nullptr;
    const ListenText* listening = nullptr;
    UiLang lang = UiLang::cs;
    Palette palette;
    Accent accent;

    friend bool operator==(const LookInputs&, const LookInputs&) = default;
};

LookInputs inputsOf(const ListenLook& u, const ListenText& listening) {
    return {u.session.get(), &listening, u.vm->lang(), u.palette, u.accent};
}

bool czech(const ListenLook& u) {
    return u.vm->lang() == UiLang::cs;
}

EnSpeaker& speakerOf(const ListenLook& u) {
    return *u.session->speaker;
}

ui::Node speedChips(const ListenLook& u) {
    std::vector<ui::Node> chips;
    const float rate = speakerOf(u).rate();
    for (float speed : listenSpeeds) {
        const bool selected = speedSelected(rate, speed);
        SessionRef session = u.session;
        chips.push_back(
            ui::Button(
                ui::Text(speedLabel(speed))
                    .font(ui::Font::system(ui::TextStyle::caption)
                              .weight(selected ? ui::FontWeight::semibold : ui::FontWeight::medium)
                              .monospacedDigit())
                    .lineLimit(1)
                    .foregroundColor(uiColor(selected ? u.accent.text : u.palette.ink3))
                    .padding(ui::EdgeInsets::symmetric(7, 5))
                    .background(
                        ui::Capsule().fill(selected ? uiColor(u.accent.soft) : ui::Color::clear)),
                [session, speed] { session->speaker->setRate(speed); })
                .fixedSize()
                .accessibilityToggle(selected)
                .accessibilityIdentifier("speed-" + speedLabel(speed)));
    }
    return ui::HStack({.spacing = 2}, std::move(chips))
        .accessibilityRadioGroup(listenControlNames(czech(u)).speed)
        .fixedSize()
        .padding(2)
        .background(ui::Capsule().fill(uiColor(u.palette.surface)))
        .overlay(ui::Capsule().strokeBorder(uiColor(u.palette.line), 1));
}

ui::Node listenControls(const ListenLook& u, const std::shared_ptr<const ListenText>& listening) {
    EnSpeaker& sp = speakerOf(u);
    const EnSpeaker::Phase phase = sp.phase();
    const std::string playKey = phase == EnSpeaker::Phase::idle      ? "en_play"
                                : phase == EnSpeaker::Phase::playing ? "en_pause"
                                                                     : "en_resume";
    const ui::State<EngExState> state = u.state;
    const SessionRef session = u.session;
    ui::Node play =
        pressScaleButton(
            ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 6},
                       ui::Icon(phase == EnSpeaker::Phase::playing ? "ph-pause" : "ph-play")
                           .font(ui::Font::system(12).weight(ui::FontWeight::bold)),
                       ui::Text(tr(*u.vm, playKey))
                           .font(ui::Font::system(ui::TextStyle::subheadline)
                                     .weight(ui::FontWeight::semibold)))
                .foregroundColor(uiColor(u.accent.onSolid))
                .padding(ui::EdgeInsets::symmetric(14, 8))
                .background(ui::Capsule().fill(uiColor(u.accent.solid))),
            [state, session, listening] {
                markPlayed(state);
                session->speaker->toggle(listening->text);
            })
            .accessibilityIdentifier("listen-play");
    const bool showRestart = phase != EnSpeaker::Phase::idle || u.state->answers.played;
    ui::Node restart = ui::If(
        showRestart, ui::Button(ui::Icon("ph-arrow-counter-clockwise")
                                    .font(ui::Font::system(12).weight(ui::FontWeight::semibold))
                                    .foregroundColor(uiColor(u.palette.ink2))
                                    .frame(32, 32)
                                    .background(ui::Circle().fill(uiColor(u.palette.surface)))
                                    .overlay(ui::Circle().strokeBorder(uiColor(u.palette.line), 1)),
                                [state, session, listening] {
                                    markPlayed(state);
                                    session->speaker->seek(0, listening->text);
                                })
                         .accessibilityLabel(czech(u) ? "Od začátku" : "Restart")
                         .accessibilityIdentifier("listen-restart"));
    ui::Node slider =
        ui::Node(SmoothTrackSlider{sp.progress(), 5, 12, false, ui::Animation::linear(0.3), nullptr,
                                   [state, session, listening](double v) {
                                       markPlayed(state);
                                       session->speaker->seek(sliderSeekTarget(listening->units, v),
                                                              listening->text);
                                   },
                                   listenControlNames(czech(u)).position})
            .accessibilityIdentifier("listen-slider");
    // The speeds and the volume change only when tapped: kept while the words move.
    const LookInputs inputs = inputsOf(u, *listening);
    ui::Node speeds = ui::Memo{std::tuple{inputs, sp.rate()}, [u] { return speedChips(u); }};
    ui::Node volume =
        ui::Memo{std::tuple{inputs, sp.volume()}, [session, names = listenControlNames(czech(u))] {
                     return ListenVolumeControl{session->speaker->volume(),
                                                [session](float v) {
                                                    session->speaker->setVolume(v);
                                                    session->speaker->applySettings();
                                                },
                                                names};
                 }};
    return bordered(
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 10},
                   ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 10},
                              std::move(play), std::move(restart), std::move(slider)),
                   // On a phone the volume goes under the speeds rather than squeezing them.
                   ui::Flow(10, std::move(speeds), std::move(volume)))
            .padding(ui::EdgeInsets::symmetric(12, 9)),
        u.palette.paper, u.palette.line, 12);
}

ui::Node segmentRow(const ListenLook& u, const std::shared_ptr<const ListenText>& listening,
                    const ListenSegment& seg, bool active, bool dimmed) {
    ui::Node lead;
    if (seg.speaker) {
        const bool even = seg.speakerIndex % 2 == 0;
        lead = ui::Text(*seg.speaker)
                   .font(ui::Font::system(ui::TextStyle::caption).weight(ui::FontWeight::semibold))
                   .foregroundColor(uiColor(even ? u.accent.text : u.palette.ink2))
                   .padding(ui::EdgeInsets::symmetric(8, 3))
                   .frame(ui::FrameSpec{.minWidth = 72})
                   .background(ui::Capsule().fill(uiColor(even ? u.accent.soft : u.palette.sunken)))
                   .padding(ui::Edges::top, 1);
    } else {
        lead = ui::RoundedRectangle(2)
                   .fill(uiColor(active ? u.accent.solid : u.palette.line))
                   .frame(ui::FrameSpec{.width = 3, .maxHeight = ui::infinity})
                   .padding(ui::Edges::vertical, 3);
    }
    const ui::State<EngExState> state = u.state;
    const SessionRef session = u.session;
    const std::size_t offset = seg.speakOffset;
    return ui::Button(
               ui::HStack({.alignment = ui::VerticalAlignment::top, .spacing = 10}, std::move(lead),
                          ui::Text(seg.text)
                              .font(ui::Font::system(ui::TextStyle::callout))
                              .lineSpacing(4)
                              .foregroundColor(uiColor(dimmed ? u.palette.ink2 : u.palette.ink))
                              .frame(ui::FrameSpec{.maxWidth = ui::infinity,
                                                   .alignment = ui::Alignment::leading}))
                   .fixedSize(false, true)
                   .padding(ui::EdgeInsets::symmetric(10, 6))
                   .background(ui::RoundedRectangle(10).fill(active ? uiColor(u.accent.soft, 0.65)
                                                                    : ui::Color::clear))
                   .contentShape(ui::RoundedRectangle(10)),
               [state, session, listening, offset] {
                   markPlayed(state);
                   session->speaker->seek(offset, listening->text);
               })
        .accessibilityIdentifier(active ? "segment-active" : "segment");
}

ui::Node listenTranscript(const ListenLook& u, const std::shared_ptr<const ListenText>& listening,
                          bool pinned) {
    const EnSpeaker& sp = speakerOf(u);
    const bool speaking = sp.phase() != EnSpeaker::Phase::idle;
    const LookInputs inputs = inputsOf(u, *listening);
    std::vector<ui::Node> rows;
    rows.reserve(listening->segments.size());
    // The turn being spoken, which a pinned transcript keeps in sight; -1 for none.
    std::int64_t spoken = -1;
    for (std::size_t i = 0; i < listening->segments.size(); ++i) {
        const ListenSegment& seg = listening->segments[i];
        const bool active =
            speaking && seg.startOffset <= sp.cursor() && sp.cursor() < seg.endOffset;
        if (active)
            spoken = static_cast<std::int64_t>(seg.id);
        const bool dimmed = speaking && !active;
        // A turn is built again only when its highlight changes.
        rows.push_back(ui::Node(ui::Memo{std::tuple{inputs, i, active, dimmed},
                                         [u, listening, i, active, dimmed] {
                                             return segmentRow(u, listening, listening->segments[i],
                                                               active, dimmed);
                                         }})
                           .id("seg" + std::to_string(seg.id)));
    }
    ui::Node column =
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 4}, std::move(rows))
            .padding(6);
    if (pinned) {
        // Whole while the page has the room, else scrolling in what it leaves, at least 165
        // points; the turn being spoken scrolls into sight as the voice reaches it.
        // In a stack of its own: the reader passes no modifiers on to what it holds.
        const bool animated = !u.reduceMotion;
        column = ui::VStack(
            {.spacing = 0}, ui::ScrollViewReader([column = std::move(column), spoken,
                                                  animated](ui::ScrollProxy proxy) {
                return ui::ScrollView(column).shrinksFirst(165).onChange<std::int64_t>(
                    spoken, [proxy, animated](const std::int64_t&, const std::int64_t& now) {
                        if (now >= 0)
                            proxy.scrollTo("seg" + std::to_string(now), std::nullopt, animated);
                    });
            }));
    }
    return bordered(std::move(column), u.palette.paper, u.palette.line, 12)
        .animation(animationUnlessReduced(Motion::press, u.reduceMotion),
                   static_cast<std::int64_t>(sp.cursor()))
        .transition(ui::Transition::fade())
        .accessibilityIdentifier("listen-transcript");
}

ui::Node listenHeading(const ListenLook& u, bool shown, bool playing) {
    std::string switchLabel;
    if (czech(u))
        switchLabel = shown ? "Skrýt text" : "Zobrazit text";
    else
        switchLabel = shown ? "Hide text" : "Show text";
    const ui::State<EngExState> state = u.state;
    ui::Node toggle =
        ui::Button(
            ui::HStack(
                {.alignment = ui::VerticalAlignment::center, .spacing = 5},
                ui::Text(switchLabel)
                    .font(ui::Font::system(ui::TextStyle::caption).weight(ui::FontWeight::semibold))
                    .lineLimit(1),
                ui::Icon(shown ? "ph-caret-up" : "ph-caret-down")
                    .font(ui::Font::system(10).weight(ui::FontWeight::bold)))
                .foregroundColor(uiColor(u.palette.ink2))
                .padding(ui::EdgeInsets::symmetric(10, 6))
                .background(ui::Capsule().fill(uiColor(u.palette.paper)))
                .overlay(ui::Capsule().strokeBorder(uiColor(u.palette.line), 1)),
            [state] { state.update([](EngExState& s) { s.showTranscript = !s.showTranscript; }); })
            .fixedSize()
            .accessibilityIdentifier("listen-transcript-toggle");
    return ui::HStack(
        {.alignment = ui::VerticalAlignment::center, .spacing = 10},
        ui::Icon(playing ? "ph-waveform" : "ph-headphones")
            .font(ui::Font::system(13).weight(ui::FontWeight::semibold))
            .foregroundColor(uiColor(u.accent.text))
            .frame(30, 30)
            .background(ui::RoundedRectangle(9).fill(uiColor(u.accent.soft))),
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 1},
                   display(ui::Text(tr(*u.vm, "en_sec_listen")), 18, ui::TextStyle::headline)
                       .foregroundColor(uiColor(u.palette.ink)),
                   ui::Text(tr(*u.vm, "en_listen_note"))
                       .font(ui::Font::system(ui::TextStyle::caption))
                       .foregroundColor(uiColor(u.palette.ink3))
                       .lineLimit(2)),
        ui::Spacer(), std::move(toggle));
}

// Why the play button went back without a sound.
ui::Node soundFailedLine(const ListenLook& u) {
    return ui::HStack(
               {.alignment = ui::VerticalAlignment::center, .spacing = 6},
               ui::Icon("ph-warning-circle").frame(15, 15),
               ui::Text(tr(*u.vm, "en_listen_failed"))
                   .font(ui::Font::system(ui::TextStyle::footnote).weight(ui::FontWeight::medium))
                   .frame(ui::FrameSpec{.maxWidth = ui::infinity,
                                        .alignment = ui::Alignment::leading}))
        .foregroundColor(uiColor(u.palette.error))
        .accessibilityIdentifier("listen-failed");
}

} // namespace

std::shared_ptr<const ListenText> ListenText::of(std::string text) {
    auto made = std::make_shared<ListenText>();
    made->units = utf16Of(text);
    made->segments = parseListenSegments(text);
    made->text = std::move(text);
    return made;
}

std::shared_ptr<const ListenText> ListenSession::listen(const std::string& text) {
    if (!listening || listening->text != text)
        listening = ListenText::of(text);
    return listening;
}

SessionRef listenSession(ui::ViewContext& context, const std::string& voice,
                         ui::State<std::int64_t> redraw, ui::State<EngExState> state) {
    auto session = std::make_shared<ListenSession>();
    MainQueue* queue = &context.queue();
    session->synthesizer = std::make_shared<DeferredSpeechSynthesizer>(
        [make = context.env<ListenSynthesizerKey>(), queue] { return make(*queue); });
    auto engine =
        std::make_unique<PlayerSpeakerEngine>(session->synthesizer, context.media(), *queue);
    session->engine = engine.get();
    session->speaker = std::make_unique<EnSpeaker>(std::move(engine));
    session->speaker->language = voice;
    session->speaker->onChange = [redraw] { redraw.update([](std::int64_t& n) { ++n; }); };
    session->speaker->onFailure = [state](bool heardAnything) {
        state.update([heardAnything](EngExState& s) {
            s.soundFailed = true;
            // A tap that brought no sound is no listening: the check still asks for one.
            if (!heardAnything)
                s.answers.played = false;
        });
    };
    return session;
}

void markPlayed(const ui::State<EngExState>& state) {
    if (!state->answers.played || state->soundFailed)
        state.update([](EngExState& s) {
            s.answers.played = true;
            s.soundFailed = false;
        });
}

ui::Node bordered(ui::Node view, Rgb fill, Rgb line, double radius) {
    return std::move(view)
        .background(ui::RoundedRectangle(radius).fill(uiColor(fill)))
        .overlay(ui::RoundedRectangle(radius).strokeBorder(uiColor(line), 1));
}

ui::Node listenBlock(const ListenLook& u, const std::shared_ptr<const ListenText>& listening,
                     bool pinned) {
    const bool shown = u.state->showTranscript;
    const bool playing = speakerOf(u).phase() == EnSpeaker::Phase::playing;
    ui::Node heading = ui::Memo{std::tuple{inputsOf(u, *listening), shown, playing},
                                [u, shown, playing] { return listenHeading(u, shown, playing); }};
    return bordered(ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                               ui::Audio(u.session->engine->audio()).id("voice"),
                               std::move(heading), listenControls(u, listening),
                               ui::If(u.state->soundFailed, soundFailedLine(u)),
                               ui::If(shown, listenTranscript(u, listening, pinned)))
                        .animation(animationUnlessReduced(Motion::settle, u.reduceMotion), shown)
                        .padding(14)
                        .frame(ui::FrameSpec{.maxWidth = ui::infinity,
                                             .alignment = ui::Alignment::leading}),
                    u.palette.surface, u.palette.line, 18)
        .accessibilityIdentifier("listen-block");
}

} // namespace qb

#include "practice/english/EngExScreen.h"

#include "core/stores/ProgressStore.h"
#include "exercises/contract/ExerciseScaffold.h"
#include "model/AppModel.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/speech/DeferredSpeechSynthesizer.h"
#include "practice/english/ListenSpeech.h"
#include "practice/listen/EnSpeaker.h"
#include "practice/listen/ListenControls.h"
#include "practice/listen/ListenSliders.h"
#include "practice/listen/PlayerSpeakerEngine.h"
#include "theme/Motion.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/QuestionWidgets.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Audio.h"
#include "ui/Controls.h"
#include "ui/Image.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/State.h"
#include "ui/Text.h"

#include <unicode/unistr.h>

namespace qb {

namespace {

// The speaker of one screen and what it speaks with.
struct ListenSession {
    std::shared_ptr<SpeechSynthesizer> synthesizer;
    PlayerSpeakerEngine* engine = nullptr;
    std::unique_ptr<EnSpeaker> speaker;
};

using StateRef = ui::State<EngExState>;
using SessionRef = std::shared_ptr<ListenSession>;

// A speaker in `voice` whose synthesizer is made from the environment's only when it first
// speaks; every change it publishes redraws the screen.
SessionRef listenSession(ui::ViewContext& context, const std::string& voice,
                         ui::State<std::int64_t> redraw) {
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
    return session;
}

enum class PickList { read, listen, quiz };

std::vector<std::int64_t>& picksOf(UnitAnswers& a, PickList list) {
    switch (list) {
    case PickList::read:
        return a.readPicks;
    case PickList::listen:
        return a.listenPicks;
    case PickList::quiz:
        return a.quizPicks;
    }
    return a.quizPicks;
}

std::u16string utf16Of(const std::string& text) {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    return std::u16string(reinterpret_cast<const char16_t*>(u.getBuffer()),
                          static_cast<std::size_t>(u.length()));
}

// What the screen's parts are drawn from.
struct UnitView {
    AppModel* vm;
    StateRef state;
    SessionRef session;
    J lesson;
    std::vector<ListenSegment> segments;
    Palette palette;
    Accent accent;
    bool reduceMotion = false;

    std::string tr(std::string_view key) const { return vm->content().tr(key, vm->lang()); }
    EnSpeaker& speaker() const { return *session->speaker; }
    bool czech() const { return vm->lang() == UiLang::cs; }
    void setPlayed() const {
        if (!state->answers.played)
            state.update([](EngExState& s) { s.answers.played = true; });
    }
};

ui::Node bordered(ui::Node view, Rgb fill, Rgb line, double radius) {
    return std::move(view)
        .background(ui::RoundedRectangle(radius).fill(uiColor(fill)))
        .overlay(ui::RoundedRectangle(radius).strokeBorder(uiColor(line), 1));
}

ui::Node section(const UnitView& u, std::string_view key) {
    return display(ui::Text(u.tr(key)), 22, ui::TextStyle::title3).padding(ui::Edges::top, 10);
}

ui::Node choiceBlock(const UnitView& u, const std::vector<J>& items, PickList list) {
    std::vector<ui::Node> cards;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const UnitQuestion q = UnitQuestion::read(items[i]);
        StateRef state = u.state;
        const Palette palette = u.palette;
        cards.push_back(
            ui::Node(QuestionCard{
                         static_cast<long long>(i + 1), q.prompt, std::nullopt,
                         [state, q, i, list, palette] {
                             EngExState s = *state;
                             const std::vector<std::int64_t>& picks = picksOf(s.answers, list);
                             const std::int64_t pick = i < picks.size() ? picks[i] : -1;
                             std::vector<ui::Node> rows;
                             for (std::size_t j = 0; j < q.options.size(); ++j) {
                                 const auto option = static_cast<std::int64_t>(j);
                                 Mark mark;
                                 if (s.revealed && pick == option)
                                     mark = pick == q.correct;
                                 rows.push_back(
                                     ui::Node(OptionChip{q.options[j], pick == option, mark,
                                                         [state, i, list, option] {
                                                             state.update([&](EngExState& e) {
                                                                 auto& p = picksOf(e.answers, list);
                                                                 if (i < p.size())
                                                                     p[i] = option;
                                                             });
                                                         }})
                                         .id(std::to_string(j)));
                             }
                             if (s.revealed && !q.expl.empty())
                                 rows.push_back(Meaning{q.expl, palette, true});
                             return ui::VStack(
                                 {.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
                                 std::move(rows));
                         }})
                .id(std::to_string(i)));
    }
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                      std::move(cards));
}

ui::Node speedChips(const UnitView& u) {
    std::vector<ui::Node> chips;
    const float rate = u.speaker().rate();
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
                .accessibilityIdentifier("speed-" + speedLabel(speed)));
    }
    return ui::HStack({.spacing = 2}, std::move(chips))
        .fixedSize()
        .padding(2)
        .background(ui::Capsule().fill(uiColor(u.palette.surface)))
        .overlay(ui::Capsule().strokeBorder(uiColor(u.palette.line), 1));
}

ui::Node listenControls(const UnitView& u, const std::string& text) {
    EnSpeaker& sp = u.speaker();
    const EnSpeaker::Phase phase = sp.phase();
    const std::string playKey = phase == EnSpeaker::Phase::idle      ? "en_play"
                                : phase == EnSpeaker::Phase::playing ? "en_pause"
                                                                     : "en_resume";
    const UnitView view = u;
    ui::Node play =
        pressScaleButton(
            ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 6},
                       ui::Icon(phase == EnSpeaker::Phase::playing ? "ph-pause" : "ph-play")
                           .font(ui::Font::system(12).weight(ui::FontWeight::bold)),
                       ui::Text(u.tr(playKey))
                           .font(ui::Font::system(ui::TextStyle::subheadline)
                                     .weight(ui::FontWeight::semibold)))
                .foregroundColor(uiColor(u.accent.onSolid))
                .padding(ui::EdgeInsets::symmetric(14, 8))
                .background(ui::Capsule().fill(uiColor(u.accent.solid))),
            [view, text] {
                view.setPlayed();
                view.speaker().toggle(text);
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
                                [view, text] {
                                    view.setPlayed();
                                    view.speaker().seek(0, text);
                                })
                         .accessibilityLabel(u.czech() ? "Od začátku" : "Restart")
                         .accessibilityIdentifier("listen-restart"));
    const std::u16string units = utf16Of(text);
    ui::Node slider =
        ui::Node(SmoothTrackSlider{sp.progress(), 5, 12, false, ui::Animation::linear(0.3), nullptr,
                                   [view, text, units](double v) {
                                       view.setPlayed();
                                       view.speaker().seek(sliderSeekTarget(units, v), text);
                                   }})
            .accessibilityIdentifier("listen-slider");
    SessionRef session = u.session;
    ui::Node volume = ListenVolumeControl{sp.volume(), [session](float v) {
                                              session->speaker->setVolume(v);
                                              session->speaker->applySettings();
                                          }};
    return bordered(
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 10},
                   ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 10},
                              std::move(play), std::move(restart), std::move(slider)),
                   // On a phone the volume goes under the speeds rather than squeezing them.
                   ui::Flow(10, speedChips(u), std::move(volume)))
            .padding(ui::EdgeInsets::symmetric(12, 9)),
        u.palette.paper, u.palette.line, 12);
}

ui::Node segmentRow(const UnitView& u, const ListenSegment& seg, const std::string& text,
                    bool active, bool dimmed) {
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
    const UnitView view = u;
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
               [view, text, offset] {
                   view.setPlayed();
                   view.speaker().seek(offset, text);
               })
        .accessibilityIdentifier(active ? "segment-active" : "segment");
}

ui::Node listenTranscript(const UnitView& u, const std::string& text, bool pinned) {
    const EnSpeaker& sp = u.speaker();
    const bool speaking = sp.phase() != EnSpeaker::Phase::idle;
    std::vector<ui::Node> rows;
    for (const ListenSegment& seg : u.segments) {
        const bool active =
            speaking && seg.startOffset <= sp.cursor() && sp.cursor() < seg.endOffset;
        rows.push_back(segmentRow(u, seg, text, active, speaking && !active)
                           .id("seg" + std::to_string(seg.id)));
    }
    ui::Node column =
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 4}, std::move(rows))
            .padding(6);
    if (pinned)
        column = ui::ScrollView(std::move(column)).frame(ui::FrameSpec{.height = 165});
    return bordered(std::move(column), u.palette.paper, u.palette.line, 12)
        .animation(animationUnlessReduced(Motion::press, u.reduceMotion),
                   static_cast<std::int64_t>(sp.cursor()))
        .transition(ui::Transition::fade())
        .accessibilityIdentifier("listen-transcript");
}

ui::Node listenBlock(const UnitView& u, const std::string& text, bool pinned) {
    const bool shown = u.state->showTranscript;
    const bool playing = u.speaker().phase() == EnSpeaker::Phase::playing;
    std::string switchLabel;
    if (u.czech())
        switchLabel = shown ? "Skrýt text" : "Zobrazit text";
    else
        switchLabel = shown ? "Hide text" : "Show text";
    StateRef state = u.state;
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
    ui::Node heading =
        ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 10},
                   ui::Icon(playing ? "ph-waveform" : "ph-headphones")
                       .font(ui::Font::system(13).weight(ui::FontWeight::semibold))
                       .foregroundColor(uiColor(u.accent.text))
                       .frame(30, 30)
                       .background(ui::RoundedRectangle(9).fill(uiColor(u.accent.soft))),
                   ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 1},
                              display(ui::Text(u.tr("en_sec_listen")), 18, ui::TextStyle::headline)
                                  .foregroundColor(uiColor(u.palette.ink)),
                              ui::Text(u.tr("en_listen_note"))
                                  .font(ui::Font::system(ui::TextStyle::caption))
                                  .foregroundColor(uiColor(u.palette.ink3))
                                  .lineLimit(2)),
                   ui::Spacer(), std::move(toggle));
    return bordered(ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                               ui::Audio(u.session->engine->audio()).id("voice"),
                               std::move(heading), listenControls(u, text),
                               ui::If(shown, listenTranscript(u, text, pinned)))
                        .animation(animationUnlessReduced(Motion::settle, u.reduceMotion), shown)
                        .padding(14)
                        .frame(ui::FrameSpec{.maxWidth = ui::infinity,
                                             .alignment = ui::Alignment::leading}),
                    u.palette.surface, u.palette.line, 18)
        .accessibilityIdentifier("listen-block");
}

ui::Node exerciseBody(const UnitView& u, const std::optional<std::string>& inlineListening) {
    const J& lesson = u.lesson;
    std::vector<ui::Node> parts;
    if (auto reading = lesson.strOrNull("reading")) {
        parts.push_back(section(u, "en_sec_read"));
        parts.push_back(QuestionCard{std::nullopt, std::nullopt, std::nullopt, [text = *reading] {
                                         return ui::Text(text).lineSpacing(5).fixedSize(false,
                                                                                        true);
                                     }});
        parts.push_back(choiceBlock(u, lesson.arr("readQuiz"), PickList::read).id("readQuiz"));
    }
    if (inlineListening) {
        parts.push_back(listenBlock(u, *inlineListening, false));
        parts.push_back(
            choiceBlock(u, lesson.arr("listenQuiz"), PickList::listen).id("listenQuiz"));
    } else if (lesson.strOrNull("listening")) {
        parts.push_back(
            choiceBlock(u, lesson.arr("listenQuiz"), PickList::listen).id("listenQuiz"));
    }
    const std::vector<J> gaps = lesson.arr("gaps");
    if (!gaps.empty()) {
        parts.push_back(section(u, "en_sec_gap"));
        for (std::size_t i = 0; i < gaps.size(); ++i) {
            StateRef state = u.state;
            const J item = gaps[i];
            const std::string placeholder = u.tr("your_answer");
            const Palette palette = u.palette;
            parts.push_back(
                ui::Node(QuestionCard{
                             static_cast<long long>(i + 1), item.str("prompt"), std::nullopt,
                             [state, item, i, placeholder, palette] {
                                 ui::Binding<std::string> text(
                                     [state, i] {
                                         return i < state->answers.gaps.size()
                                                    ? state->answers.gaps[i]
                                                    : std::string();
                                     },
                                     [state, i](std::string v) {
                                         state.update([&](EngExState& s) {
                                             if (i < s.answers.gaps.size())
                                                 s.answers.gaps[i] = std::move(v);
                                         });
                                     });
                                 const bool revealed = state->revealed;
                                 const std::string typed =
                                     i < state->answers.gaps.size() ? state->answers.gaps[i] : "";
                                 Mark mark;
                                 if (revealed)
                                     mark = gapAccepted(item, typed);
                                 return ui::VStack(
                                     {.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
                                     WordField{std::move(text), placeholder, mark, std::nullopt,
                                               false, false, std::nullopt},
                                     Meaning{item.str("meaning"), palette, revealed});
                             }})
                    .id("gap" + std::to_string(i)));
        }
    }
    if (auto writing = lesson.obj("writing")) {
        parts.push_back(section(u, "en_sec_write"));
        StateRef state = u.state;
        const Palette palette = u.palette;
        const std::string modelHeading = u.tr("en_model");
        parts.push_back(QuestionCard{
            std::nullopt, writing->str("prompt"), std::nullopt,
            [state, palette, modelHeading, model = writing->str("model")] {
                ui::Binding<std::string> essay(
                    [state] { return state->answers.essay; },
                    [state](std::string v) {
                        state.update([&](EngExState& s) { s.answers.essay = std::move(v); });
                    });
                return ui::VStack(
                    {.alignment = ui::HorizontalAlignment::leading, .spacing = 10},
                    bordered(ui::TextEditor(std::move(essay))
                                 .padding(8)
                                 .frame(ui::FrameSpec{.maxWidth = ui::infinity, .minHeight = 140}),
                             palette.paper, palette.line, 10)
                        .accessibilityIdentifier("essay"),
                    ui::If(state->showModel,
                           ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 6},
                                      ui::Text(modelHeading)
                                          .font(ui::Font::system(ui::TextStyle::caption)
                                                    .weight(ui::FontWeight::semibold))
                                          .tracking(1.2)
                                          .textCase(ui::TextCase::uppercase)
                                          .foregroundColor(uiColor(palette.ink3)),
                                      ui::Text(model))));
            }});
    }
    const std::vector<J> quiz = lesson.arr("quiz");
    if (!quiz.empty()) {
        parts.push_back(section(u, "en_sec_quiz"));
        parts.push_back(choiceBlock(u, quiz, PickList::quiz).id("quiz"));
    }
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 14},
                      std::move(parts));
}

} // namespace

EngExState EngExState::start(const std::optional<J>& lesson) {
    EngExState s;
    if (!lesson)
        return s;
    s.answers.readPicks.assign(lesson->arr("readQuiz").size(), -1);
    s.answers.listenPicks.assign(lesson->arr("listenQuiz").size(), -1);
    s.answers.quizPicks.assign(lesson->arr("quiz").size(), -1);
    s.answers.gaps.assign(lesson->arr("gaps").size(), std::string());
    return s;
}

EngExScreen::EngExScreen(AppModel* model, std::int64_t y, std::int64_t lessonId, std::string v,
                         LessonOf lesson, MarkDone markDone)
    : vm(model), year(y), id(lessonId), voice(std::move(v)), lessonOf(std::move(lesson)),
      mark(std::move(markDone)) {
    if (!lessonOf)
        lessonOf = [](AppModel& m, std::int64_t yy, std::int64_t i) {
            return m.content().enLesson(yy, i);
        };
    if (!mark)
        mark = [](AppModel& m, std::int64_t yy, std::int64_t i) {
            m.progress().markEn(yy, i);
            m.bumpTick();
        };
    const std::optional<J> found = lessonOf(*vm, year, id);
    if (found) {
        if (auto listening = found->strOrNull("listening"))
            listenSegments = parseListenSegments(*listening);
    }
}

ui::Node EngExScreen::body(ui::ViewContext& context) const {
    const std::optional<J> lesson = lessonOf(*vm, year, id);
    StateRef state = context.stateWith<EngExState>([&] { return EngExState::start(lesson); });
    ui::State<std::int64_t> redraw = context.state(std::int64_t{0});
    // Made when the screen first appears and kept while it stays on the path; later
    // evaluations make no speaker, and no speech engine starts before the first word.
    ui::State<SessionRef> sessionState =
        context.stateWith<SessionRef>([&] { return listenSession(context, voice, redraw); });
    if (!lesson)
        return ui::Empty();
    SessionRef session = *sessionState;
    const std::optional<std::string> listening = lesson->strOrNull("listening");
    const Palette palette = themePalette(vm->mode());
    UnitView u{vm,
               state,
               session,
               *lesson,
               listenSegments,
               palette,
               context.env<AccentKey>(),
               context.reduceMotion()};
    const bool pinned = listening.has_value() && !lesson->strOrNull("reading");

    AppModel* model = vm;
    auto check = [model, state, lesson = *lesson, mark = mark, y = year, i = id] {
        const UnitVerdict verdict = checkUnit(lesson, state->answers);
        auto tr = [model](std::string_view key) { return model->content().tr(key, model->lang()); };
        state.update([&](EngExState& s) {
            switch (verdict) {
            case UnitVerdict::listenFirst:
                s.fbText = tr("en_listen_first");
                s.fbKind = "err";
                return;
            case UnitVerdict::allRight:
                s.fbText = tr("feedback_ok");
                s.fbKind = "ok";
                s.showModel = true;
                break;
            case UnitVerdict::writingShort:
                s.fbText = tr("en_write_short");
                s.fbKind = "err";
                break;
            case UnitVerdict::retry:
                s.fbText = tr("feedback_retry_short");
                s.fbKind = "err";
                break;
            }
            s.revealed = true;
        });
        if (verdict == UnitVerdict::allRight)
            mark(*model, y, i);
    };
    const std::optional<std::string> inlineListening = pinned ? std::nullopt : listening;
    ui::Node page =
        ExerciseScaffold{vm,
                         u.tr(lesson->str("titleKey")),
                         std::nullopt,
                         u.tr("check"),
                         check,
                         state->fbText,
                         state->fbKind,
                         !pinned,
                         [u, inlineListening] { return exerciseBody(u, inlineListening); }};
    if (pinned) {
        // The block stays above the scrolling page, which takes the rest of the height.
        page = ui::VStack(
            {.spacing = 0},
            listenBlock(u, *listening, true)
                .padding(ui::EdgeInsets{8, 16, 10, 16})
                .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading})
                .background(ui::Rectangle().fill(uiColor(palette.paper))),
            ui::Rectangle().fill(uiColor(palette.line)).frame(ui::FrameSpec{.height = 1}),
            std::move(page).frame(
                ui::FrameSpec{.maxWidth = ui::infinity, .maxHeight = ui::infinity}));
    }
    return std::move(page).onDisappear([session] {
        if (session->speaker)
            session->speaker->stop();
    });
}

} // namespace qb

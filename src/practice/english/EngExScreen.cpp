#include "practice/english/EngExScreen.h"

#include "core/stores/ProgressStore.h"
#include "exercises/contract/ExerciseScaffold.h"
#include "model/AppModel.h"
#include "model/ModelText.h"
#include "practice/english/ChoiceQuestion.h"
#include "practice/english/ListenBlock.h"
#include "practice/listen/EnSpeaker.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/QuestionWidgets.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Memo.h"
#include "ui/Shape.h"
#include "ui/State.h"
#include "ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace qb {

namespace {

using StateRef = ui::State<EngExState>;

// The height the page under a pinned listening block keeps: a question and the check button.
constexpr double pinnedPageMinimum = 240;

// What the unit's questions read besides their own values. While it equals the last build's,
// each part showing them is kept as it was: a word heard during playback changes none of it.
// The session stands for the screen and the lesson it was opened on.
struct PartsInputs {
    const ListenSession* session = nullptr;
    std::int64_t year = 0;
    std::int64_t id = 0;
    UiLang lang = UiLang::cs;
    Palette palette;
    EngExState state;

    friend bool operator==(const PartsInputs&, const PartsInputs&) = default;
};

// What the screen's parts are drawn from.
struct UnitView {
    ListenLook look;
    J lesson;
    PartsInputs inputs;
    std::shared_ptr<UnitPicks> picks;

    std::string tr(std::string_view key) const { return qb::tr(*look.vm, key); }
};

// A part of the page built again only when the unit's inputs change.
template <typename Build>
ui::Node kept(const UnitView& u, Build build) {
    return ui::Memo{u.inputs, std::move(build)};
}

ui::Node section(const UnitView& u, std::string_view key) {
    return display(ui::Text(u.tr(key)), 22, ui::TextStyle::title3).padding(ui::Edges::top, 10);
}

// The questions of a list; each question's options keep themselves while what they show
// stays.
ui::Node choiceBlock(const UnitView& u, const std::vector<J>& items, PickList list) {
    std::vector<ui::Node> cards;
    for (std::size_t i = 0; i < items.size(); ++i)
        cards.push_back(ui::Node(UnitChoiceQuestion{.picks = u.picks,
                                                    .list = list,
                                                    .index = i,
                                                    .question = UnitQuestion::read(items[i]),
                                                    .palette = u.look.palette,
                                                    .revealed = u.inputs.state.revealed})
                            .id(std::to_string(i)));
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                      std::move(cards));
}

// The unit's parts, each kept while the unit's inputs stay equal; a listening block shown
// among them (`inlineListening`) is built on its own terms.
ui::Node exerciseBody(const UnitView& u, const std::shared_ptr<const ListenText>& inlineListening) {
    const J& lesson = u.lesson;
    std::vector<ui::Node> parts;
    if (auto reading = lesson.strOrNull("reading")) {
        parts.push_back(kept(u, [u] { return section(u, "en_sec_read"); }));
        parts.push_back(kept(u, [text = *reading] {
            return QuestionCard{std::nullopt, std::nullopt, std::nullopt, [text] {
                                    return ui::Text(text).lineSpacing(5).fixedSize(false, true);
                                }};
        }));
        parts.push_back(kept(u, [u, items = lesson.arr("readQuiz")] {
                            return choiceBlock(u, items, PickList::read);
                        }).id("readQuiz"));
    }
    if (inlineListening)
        parts.push_back(listenBlock(u.look, inlineListening, false));
    if (lesson.strOrNull("listening")) {
        parts.push_back(kept(u, [u, items = lesson.arr("listenQuiz")] {
                            return choiceBlock(u, items, PickList::listen);
                        }).id("listenQuiz"));
    }
    const std::vector<J> gaps = lesson.arr("gaps");
    if (!gaps.empty()) {
        parts.push_back(kept(u, [u] { return section(u, "en_sec_gap"); }));
        for (std::size_t i = 0; i < gaps.size(); ++i) {
            StateRef state = u.look.state;
            const J item = gaps[i];
            const std::string placeholder = u.tr("your_answer");
            const Palette palette = u.look.palette;
            parts.push_back(
                kept(u, [state, item, i, placeholder, palette] {
                    return QuestionCard{
                        static_cast<long long>(i + 1), item.str("prompt"), std::nullopt,
                        [state, item, i, placeholder, palette] {
                            ui::Binding<std::string> text(
                                [state, i] {
                                    return i < state->answers.gaps.size() ? state->answers.gaps[i]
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
                                WordField{.value = std::move(text),
                                          .placeholder = placeholder,
                                          .mark = mark},
                                Meaning{.text = item.str("meaning"),
                                        .palette = palette,
                                        .visible = revealed});
                        }};
                }).id("gap" + std::to_string(i)));
        }
    }
    if (auto writing = lesson.obj("writing")) {
        parts.push_back(kept(u, [u] { return section(u, "en_sec_write"); }));
        StateRef state = u.look.state;
        const Palette palette = u.look.palette;
        const std::string modelHeading = u.tr("en_model");
        parts.push_back(kept(u, [state, palette, modelHeading, prompt = writing->str("prompt"),
                                 model = writing->str("model")] {
            return QuestionCard{
                std::nullopt, prompt, std::nullopt, [state, palette, modelHeading, model] {
                    ui::Binding<std::string> essay(
                        [state] { return state->answers.essay; },
                        [state](std::string v) {
                            state.update([&](EngExState& s) { s.answers.essay = std::move(v); });
                        });
                    return ui::VStack(
                        {.alignment = ui::HorizontalAlignment::leading, .spacing = 10},
                        bordered(
                            ui::TextEditor(std::move(essay))
                                .padding(8)
                                .frame(ui::FrameSpec{.maxWidth = ui::infinity, .minHeight = 140}),
                            palette.paper, palette.line, 10)
                            .accessibilityIdentifier("essay"),
                        ui::If(state->showModel,
                               ui::VStack(
                                   {.alignment = ui::HorizontalAlignment::leading, .spacing = 6},
                                   ui::Text(modelHeading)
                                       .font(ui::Font::system(ui::TextStyle::caption)
                                                 .weight(ui::FontWeight::semibold))
                                       .tracking(1.2)
                                       .textCase(ui::TextCase::uppercase)
                                       .foregroundColor(uiColor(palette.ink3)),
                                   ui::Text(model))));
                }};
        }));
    }
    const std::vector<J> quiz = lesson.arr("quiz");
    if (!quiz.empty()) {
        parts.push_back(kept(u, [u] { return section(u, "en_sec_quiz"); }));
        parts.push_back(
            kept(u, [u, quiz] { return choiceBlock(u, quiz, PickList::quiz); }).id("quiz"));
    }
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 14},
                      std::move(parts));
}

} // namespace

EngExState EngExState::start(const std::optional<J>& lesson) {
    EngExState s;
    if (!lesson)
        return s;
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
}

ui::Node EngExScreen::body(ui::ViewContext& context) const {
    const std::optional<J> lesson = lessonOf(*vm, year, id);
    StateRef state = context.stateWith<EngExState>([&] { return EngExState::start(lesson); });
    ui::State<std::int64_t> redraw = context.state(std::int64_t{0});
    // Made when the screen first appears and kept while it stays on the path; later
    // evaluations make no speaker, and no speech engine starts before the first word.
    ui::State<SessionRef> sessionState =
        context.stateWith<SessionRef>([&] { return listenSession(context, voice, redraw, state); });
    const std::shared_ptr<UnitPicks> picks = *context.stateWith<std::shared_ptr<UnitPicks>>(
        [] { return std::make_shared<UnitPicks>(); });
    if (!lesson)
        return ui::Empty();
    SessionRef session = *sessionState;
    const std::optional<std::string> listeningText = lesson->strOrNull("listening");
    // Split when the screen first shows it, not on every word the speaker moves to.
    const std::shared_ptr<const ListenText> listening =
        listeningText ? session->listen(*listeningText) : nullptr;
    const Palette palette = themePalette(vm->mode());
    const UnitView u{
        ListenLook{vm, state, session, palette, context.env<AccentKey>(), context.reduceMotion()},
        *lesson, PartsInputs{session.get(), year, id, vm->lang(), palette, *state}, picks};
    const bool pinned = listening && !lesson->strOrNull("reading");

    AppModel* model = vm;
    auto check = [model, state, picks, lesson = *lesson, mark = mark, y = year, i = id] {
        UnitAnswers given = state->answers;
        picks->fill(given, lesson);
        const UnitVerdict verdict = checkUnit(lesson, given);
        state.update([&](EngExState& s) {
            switch (verdict) {
            case UnitVerdict::listenFirst:
                s.fbText = tr(*model, "en_listen_first");
                s.fbKind = "err";
                return;
            case UnitVerdict::allRight:
                s.fbText = tr(*model, "feedback_ok");
                s.fbKind = "ok";
                s.showModel = true;
                break;
            case UnitVerdict::writingShort:
                s.fbText = tr(*model, "en_write_short");
                s.fbKind = "err";
                break;
            case UnitVerdict::retry:
                s.fbText = tr(*model, "feedback_retry_short");
                s.fbKind = "err";
                break;
            }
            s.revealed = true;
        });
        if (verdict == UnitVerdict::allRight)
            mark(*model, y, i);
    };
    const std::shared_ptr<const ListenText> inlineListening = pinned ? nullptr : listening;
    ui::Node page = ExerciseScaffold{
        .vm = vm,
        .title = u.tr(lesson->str("titleKey")),
        .sub = std::nullopt,
        .action = u.tr("check"),
        .onAction = check,
        .feedback = state->fbText,
        .kind = state->fbKind,
        .header = !pinned,
        .content = [u, inlineListening] { return exerciseBody(u, inlineListening); }};
    if (pinned) {
        // The block stays above the scrolling page, which takes the rest of the height: at
        // least enough for a question and the check button, the transcript giving way first.
        page = ui::VStack(
            {.spacing = 0},
            listenBlock(u.look, listening, true)
                .padding(ui::EdgeInsets{8, 16, 10, 16})
                .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading})
                .background(ui::Rectangle().fill(uiColor(palette.paper))),
            ui::Rectangle().fill(uiColor(palette.line)).frame(ui::FrameSpec{.height = 1}),
            std::move(page).frame(ui::FrameSpec{.maxWidth = ui::infinity,
                                                .minHeight = pinnedPageMinimum,
                                                .maxHeight = ui::infinity}));
    }
    return std::move(page).onDisappear([session] {
        if (session->speaker)
            session->speaker->stop();
    });
}

} // namespace qb

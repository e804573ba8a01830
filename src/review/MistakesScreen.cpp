/*
 * Draws the mistakes list, the running drill and its result, all from one MistakesState. Each
 * update builds a short-lived MistakesPages, whose build picks the page from the drill: none gives
 * the list, a running one the question, a finished one the result. Taps do not change the page
 * directly; they update the state, or the model, through captured handles. Starting a drill copies
 * the listed items into it, the bottom button then drives MistakeDrill::press, and the result page
 * either starts another round or drops the drill, which leads back to the list.
 */
#include "review/MistakesScreen.h"

#include "core/content/TextTemplate.h"
#include "core/stores/MistakeStore.h"
#include "core/study/SmartExplain.h"
#include "core/study/StudyBank.h"
#include "core/study/SubjectName.h"
#include "exercises/explain/AskAssistantButton.h"
#include "exercises/explain/SmartExplainCard.h"
#include "exercises/explain/SubjectTopicPill.h"
#include "model/AppModel.h"
#include "review/MistakeDrill.h"
#include "review/MistakeFilter.h"
#include "review/ReviewChrome.h"
#include "theme/Subject.h"
#include "theme/kit/Badge.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/ExercisePage.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/FlowLayout.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PageChrome.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/ProgressBar.h"
#include "theme/kit/QuestionWidgets.h"
#include "theme/kit/Surface.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Text.h"

#include <algorithm>

namespace qb {

namespace {

// What the screen keeps while it is shown: the subject filter and the running round.
struct MistakesState {
    // The subject key of the tapped chip; none stands for all subjects. The list page passes it
    // through effectiveMistakeFilter before using it.
    std::optional<std::string> selectedSubject;
    // Its presence selects the page, so resetting it is what returns to the list. A finished round
    // stays here because the result page reads its score.
    std::optional<MistakeDrill> drill;
};

using StateHandle = ui::State<MistakesState>;

// Builds the pages for a single update. It holds references to the model, content and palette, and
// body uses it as a temporary, so nothing that has to last may be kept in its fields: lasting
// changes go through m_state.
class MistakesPages {
public:
    MistakesPages(AppModel& vm, const Palette& palette, StateHandle state)
        : m_vm(vm), m_content(vm.content()), m_lang(vm.lang()), m_palette(palette),
          m_state(std::move(state)) {}

    ui::Node build() const {
        const MistakesState& s = m_state.get();
        if (!s.drill) {
            return listPage();
        }
        // A finished round has to be told apart here, because its idx still points at the last
        // question and drillPage would show that question again.
        return s.drill->finished ? endPage(*s.drill) : drillPage(*s.drill);
    }

private:
    std::string tr(std::string_view key) const { return m_content.tr(key, m_lang); }

    // The tone follows the model's current mode, so the same subject can get a different accent
    // after a mode change. A key without a style falls back to the palette's accent, so rows of
    // such subjects still get a colour.
    Accent subjectAccent(std::string_view key) const {
        if (auto style = subjectStyle(key)) {
            return makeAccent(style->hex, toneFor(m_vm.mode()));
        }
        return m_palette.accent;
    }

    // Nothing happens for no items.
    static void startDrill(const StateHandle& state, const std::vector<MistakeItem>& items) {
        // The round is built before the state is touched, so an empty list causes no update.
        // Otherwise the new round replaces the one in the state, which is how the result page
        // starts over with a fresh idx, pick and fixed count.
        auto drill = MistakeDrill::start(items);
        if (!drill) {
            return;
        }
        state.update([&](MistakesState& s) { s.drill = std::move(drill); });
    }

    // Two lists are kept apart here: all decides the empty card, the subtitle, the chips and the
    // clear button, while shown, narrowed by the filter, supplies the rows and the drill. With 12
    // mistakes, 4 of them in the chosen subject, the subtitle says 12, four rows appear and the
    // start button offers 4.
    ui::Node listPage() const {
        const MistakeStore& store = m_vm.mistakes();
        const std::vector<MistakeItem> all = store.items();
        const std::map<std::string, std::int64_t> counts = store.subjectCounts();
        // A filter whose subject has no mistakes left, or whose chips are gone, filters nothing.
        const std::optional<std::string> selected =
            effectiveMistakeFilter(m_state->selectedSubject, counts);
        const std::vector<MistakeItem> shown = selected ? store.items(*selected) : all;

        std::vector<ui::Node> rows;
        if (all.empty()) {
            rows.push_back(emptyCard());
        } else if (counts.size() >= 2) {
            rows.push_back(filterChips(all.size(), counts, selected));
        }
        // Rows are keyed by the item's id and not by position, so a row keeps its identity when
        // the filter changes or an earlier mistake goes away.
        rows.push_back(ui::ForEach(
            shown, [this](const MistakeItem& item) { return row(item); },
            [](const MistakeItem& item) { return item.id; }));

        ui::Node page = ui::ScrollView(
            ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 14},
                       std::move(rows))
                .padding(16)
                .frame(ui::FrameSpec{.maxWidth = ui::infinity,
                                     .alignment = ui::Alignment::topLeading}));
        const std::string subtitle = all.empty()
                                         ? tr("mistakes_sub_empty")
                                         : fillTemplate(tr("mistakes_sub_count"), {all.size()});
        page = reviewScreen(std::move(page), tr("mistakes_title"), subtitle);
        if (!all.empty()) {
            // The action runs on a later tap, when this builder is gone, so it captures the model
            // pointer and not this. It passes no subject: the filter does not narrow what is
            // cleared.
            AppModel* vm = &m_vm;
            page = std::move(page).toolbarItem(
                ui::ToolbarPlacement::primaryAction,
                ui::Button(
                    ui::Node(PhIconView{PhIcon::trash, 18}).foregroundColor(uiColor(m_palette.ink)),
                    [vm] { vm->clearMistakes(); })
                    .accessibilityLabel(tr("mistakes_clear")));
        }
        // Without listed mistakes there is no bottom bar at all, so the empty page has no button
        // that does nothing.
        if (!shown.empty()) {
            // The label uses the same limit as MistakeDrill::start, so it promises the real length
            // of the round: 14 listed mistakes show 10, and 3 show 3.
            const std::string label = fillTemplate(
                tr("mistakes_start"), {std::min(shown.size(), MistakeDrill::maxQuestions)});
            StateHandle state = m_state;
            // The action captures shown by value, so the round is made from the items listed when
            // the page was built, in the order they were listed.
            page = glassBottomBar(
                std::move(page),
                BottomAction{label, [state, shown] { startDrill(state, shown); }, {}});
        }
        return page;
    }

    ui::Node emptyCard() const {
        return GlassCard{
            ui::VStack({.alignment = ui::HorizontalAlignment::center, .spacing = 12},
                       Badge{.symbol = PhIcon::checkCircle, .size = 52},
                       display(ui::Text(tr("mistakes_empty_title")), 20, ui::TextStyle::headline)
                           .foregroundColor(uiColor(m_palette.ink)),
                       ui::Text(tr("mistakes_empty_body"))
                           .font(ui::Font::system(ui::TextStyle::subheadline))
                           .foregroundColor(uiColor(m_palette.ink2))
                           .multilineTextAlignment(ui::HorizontalAlignment::center)
                           .fixedSize(false, true))
                .frame(ui::FrameSpec{.maxWidth = ui::infinity})
                .padding(ui::Edges::vertical, 12)};
    }

    // Builds the radio group of subjects. The first chip clears the filter and is selected exactly
    // when no filter is in force; a subject chip compares its key with the optional, which is
    // never equal while it is empty, so one chip at most is on.
    ui::Node filterChips(std::size_t total, const std::map<std::string, std::int64_t>& counts,
                         const std::optional<std::string>& selected) const {
        StateHandle state = m_state;
        std::vector<ui::Node> chips;
        chips.push_back(SegChip{
            tr("mistakes_filter_all") + " (" + std::to_string(total) + ")", !selected,
            [state] { state.update([](MistakesState& s) { s.selectedSubject.reset(); }); }});
        // The map is copied to a vector because a map can only be walked in key order. The stable
        // sort puts larger counts first and leaves ties in key order: a=2, b=5, c=2 becomes b, a,
        // c, so the chips do not swap places between updates.
        std::vector<std::pair<std::string, std::int64_t>> bySize(counts.begin(), counts.end());
        std::stable_sort(bySize.begin(), bySize.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        for (const auto& [key, count] : bySize) {
            chips.push_back(
                SegChip{subjectName(m_content, m_lang, key) + " (" + std::to_string(count) + ")",
                        // An init-capture: clang 14 cannot capture a structured binding.
                        selected == key, [state, key = key] {
                            state.update([&](MistakesState& s) { s.selectedSubject = key; });
                        }});
        }
        return FlowLayout{8}(std::move(chips)).accessibilityRadioGroup();
    }

    ui::Node row(const MistakeItem& item) const {
        const Accent accent = subjectAccent(item.subjectKey);
        // The topic is the more exact heading; a mistake recorded without one shows its subject's
        // name, so the heading line is not left blank.
        const std::string heading =
            item.topic.empty() ? subjectName(m_content, m_lang, item.subjectKey) : item.topic;
        ui::Node details = ui::VStack(
            {.alignment = ui::HorizontalAlignment::leading, .spacing = 4},
            ui::HStack(
                {},
                ui::Text(heading)
                    .font(ui::Font::system(ui::TextStyle::caption).weight(ui::FontWeight::semibold))
                    .foregroundColor(uiColor(accent.text)),
                ui::Spacer(),
                ui::Text(fillTemplate(tr("mistakes_wrong_badge"), {item.wrongCount}))
                    .font(
                        ui::Font::system(ui::TextStyle::caption2).weight(ui::FontWeight::semibold))
                    .foregroundColor(uiColor(m_palette.error))),
            ui::Text(item.prompt)
                .font(ui::Font::system(ui::TextStyle::subheadline))
                .foregroundColor(uiColor(m_palette.ink))
                .fixedSize(false, true));
        ui::Node content =
            ui::HStack({.alignment = ui::VerticalAlignment::top, .spacing = 12},
                       ui::Node(Badge{.symbol = PhIcon::target, .size = 36}), std::move(details))
                .padding(14)
                .frame(
                    ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading});
        // The accent is set on the whole row through the environment, so views inside that look up
        // AccentKey get the subject's colour without being passed it. The heading above uses
        // accent.text directly.
        return softSurface(std::move(content), 16).environment<AccentKey>(accent);
    }

    // Shows the current question under a progress bar, with the bottom button that serves both
    // steps. The labels and the feedback are worked out from drill as it is now; the button's
    // action reads the state again when it runs.
    ui::Node drillPage(const MistakeDrill& drill) const {
        StateHandle state = m_state;
        AppModel* vm = &m_vm;
        const std::size_t n = drill.session.size();
        // A checked question counts as done before the learner moves on. In a round of ten with
        // idx 3 the bar stands at 0.3 before the check and 0.4 after it, and it reaches 1 when the
        // last question is checked.
        const double done = static_cast<double>(drill.revealed ? drill.idx + 1 : drill.idx);
        // The divisor is at least 1, so an empty session could not cause a division by zero. The
        // card is built here once and captured as a finished node, which leaves its callback with
        // no reference to drill.
        ui::Node body =
            ui::Group(ProgressBar{.value = done / static_cast<double>(std::max<std::size_t>(n, 1))},
                      QuestionCard{.content = [card = question(drill)] { return card; }});
        ExercisePage page{tr("mistakes_title"),
                          std::to_string(drill.idx + 1) + " / " + std::to_string(n), true,
                          [body] { return body; }};
        std::string label = tr("check");
        // Text and kind stay empty until the check, so the bar gives no verdict early. Afterwards
        // both come from isRight, and the button's label changes from checking to the next
        // question, or to the result on the last one.
        FeedbackLine feedback{{}, {}, m_palette};
        if (drill.revealed) {
            label = tr(drill.isLast() ? "lit_show_result" : "exam_next");
            const bool right = drill.isRight();
            feedback.text = tr(right ? "feedback_ok" : "feedback_retry_short");
            feedback.kind = right ? "ok" : "err";
        }
        // The press works on the drill in the state and not on the one this page was built from,
        // and it does nothing if the round is gone by then. An unanswered question needs no test
        // here, since MistakeDrill::press ignores it.
        auto press = [state, vm] {
            state.update([vm](MistakesState& s) {
                if (s.drill) {
                    s.drill->press(*vm);
                }
            });
        };
        return glassBottomBar(
            ui::Node(page), BottomAction{label, press, [feedback] { return ui::Node(feedback); }});
    }

    // Lays out the current question for either kind of answer. Before the check it takes input;
    // after it the same widgets show the marks and the explanation is added below them. Both kinds
    // write only to a drill that is present and not yet revealed, so the answer that was judged is
    // the one that stays on show.
    ui::Node question(const MistakeDrill& drill) const {
        const MistakeItem& item = drill.current();
        StateHandle state = m_state;
        std::vector<ui::Node> parts;
        parts.push_back(SubjectTopicPill{&m_vm, item.subjectKey, item.topic});
        parts.push_back(
            ui::Text(item.prompt)
                .font(ui::Font::system(ui::TextStyle::body).weight(ui::FontWeight::semibold))
                .foregroundColor(uiColor(m_palette.ink))
                .fixedSize(false, true)
                .padding(ui::Edges::bottom, 4));
        if (isChoiceMistake(item)) {
            std::vector<ui::Node> options;
            for (std::size_t i = 0; i < item.options.size(); ++i) {
                // The position is made signed to match pick and correct. With no option picked,
                // pick is -1 and equals no index, so no chip is selected.
                const auto index = static_cast<std::int64_t>(i);
                Mark mark;
                if (drill.revealed) {
                    // The right option is tested first, so a right pick gets only the good mark.
                    // With correct 2 and pick 0, chip 2 is marked true, chip 0 false and the
                    // others stay unmarked.
                    if (index == item.correct) {
                        mark = true;
                    } else if (index == drill.pick) {
                        mark = false;
                    }
                }
                options.push_back(OptionChip{.text = item.options[i],
                                             .selected = index == drill.pick,
                                             .mark = mark,
                                             .action = [state, index] {
                                                 state.update([index](MistakesState& s) {
                                                     if (s.drill && !s.drill->revealed) {
                                                         s.drill->pick = index;
                                                     }
                                                 });
                                             }});
            }
            parts.push_back(
                ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
                           std::move(options))
                    .accessibilityRadioGroup(item.prompt));
        } else {
            Mark mark;
            if (drill.revealed) {
                mark = drill.isRight();
            }
            // The binding reads and writes the live state, since the field calls it after this
            // function has returned. Reading gives an empty string once the round is gone, and a
            // change that arrives after the check is dropped.
            ui::Binding<std::string> typed(
                [state] { return state->drill ? state->drill->typed : std::string(); },
                [state](std::string text) {
                    state.update([&](MistakesState& s) {
                        if (s.drill && !s.drill->revealed) {
                            s.drill->typed = std::move(text);
                        }
                    });
                });
            parts.push_back(
                ui::Node(WordField{.value = typed, .placeholder = tr("your_answer"), .mark = mark})
                    .disabled(drill.revealed));
            // Only typed questions need this line: a choice question already marks the right
            // option among its chips.
            if (drill.revealed && !drill.isRight()) {
                parts.push_back(
                    ui::Text(fillTemplate(tr("exam_correct_answer"), {drill.rightText()}))
                        .font(ui::Font::system(ui::TextStyle::subheadline)
                                  .weight(ui::FontWeight::semibold))
                        .foregroundColor(uiColor(m_palette.success))
                        .fixedSize(false, true));
            }
        }
        if (drill.revealed) {
            parts.push_back(explanation(drill));
        }
        return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                          std::move(parts));
    }

    // Gives the reason for the right answer and a button that hands the question to the assistant.
    // It is called only after the check, because both parts reveal the answer.
    ui::Node explanation(const MistakeDrill& drill) const {
        const MistakeItem& item = drill.current();
        const std::string right = drill.rightText();
        auto [slides, notes] = StudyBank::slidesForSubject(m_content, item.subjectKey);
        SmartExplanation why = SmartExplain::explain(item.prompt, right, item.expl, slides, notes);

        QuillAiContext about;
        about.subjectKey = item.subjectKey;
        about.subjectLabel = tr(item.subjectKey);
        about.topic = item.topic;
        about.question = item.prompt;
        // This stays empty when a choice question has no valid pick, which keeps a missing answer
        // distinct from a typed one.
        about.userAnswer = drill.learnerAnswer();
        about.correctAnswer = right;
        about.slideContext = item.expl;
        return ui::Group(SmartExplainCard{&m_vm, std::move(why)},
                         askAssistantButton(m_vm, std::move(about)));
    }

    ui::Node endPage(const MistakeDrill& drill) const {
        const std::string body =
            fillTemplate(tr("mistakes_done_body"), {drill.fixed, drill.session.size()});
        ui::Node card =
            QuestionCard{.content = [trophy = display(ui::Node(PhLabel{tr("mistakes_done_title"),
                                                                       PhIcon::trophy, 22}),
                                                      22, ui::TextStyle::title2)
                                                  .foregroundColor(uiColor(m_palette.success)),
                                     text = ui::Text(body)
                                                .font(ui::Font::system(ui::TextStyle::body))
                                                .foregroundColor(uiColor(m_palette.ink2))
                                                .fixedSize(false, true)] {
                return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                                  trophy, text);
            }};
        ExercisePage page{tr("mistakes_done_title"), body, true, [card] { return card; }};

        const MistakeStore& store = m_vm.mistakes();
        const std::optional<std::string>& selected = m_state->selectedSubject;
        std::vector<MistakeItem> remaining = selected ? store.items(*selected) : store.items();
        StateHandle state = m_state;
        BottomAction action;
        if (!remaining.empty()) {
            // A new round replaces the finished one directly, so the learner goes to its first
            // question without passing the list. start applies its limit again, so a long
            // remainder is again cut to ten.
            action = BottomAction{
                tr("mistakes_again"), [state, remaining] { startDrill(state, remaining); }, {}};
        } else {
            // Back to the list, keeping the filter only while it still shows mistakes.
            AppModel* vm = &m_vm;
            action = BottomAction{tr("back"),
                                  [state, vm] {
                                      state.update([vm](MistakesState& s) {
                                          s.drill.reset();
                                          s.selectedSubject = effectiveMistakeFilter(
                                              s.selectedSubject, vm->mistakes().subjectCounts());
                                      });
                                  },
                                  {}};
        }
        return glassBottomBar(ui::Node(page), std::move(action));
    }

    AppModel& m_vm;
    const Content& m_content;
    UiLang m_lang;
    const Palette& m_palette;
    StateHandle m_state;
};

} // namespace

ui::Node MistakesScreen::body(ui::ViewContext& context) const {
    // The handle is copied into the builder and from there into the actions, so they all update
    // the same MistakesState, which starts with no filter and no round.
    StateHandle state = context.state(MistakesState{});
    return MistakesPages(*vm, context.env<PaletteKey>(), state).build();
}

} // namespace qb

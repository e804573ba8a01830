/*
 * Builds the programming lesson screen from one CodeWorkspace state that the editor, input field,
 * buttons and output card all read or change. On each evaluation the body gathers that state, the
 * lesson's program, the colours and the success callback into CodeParts, whose methods build the
 * cards. The available size then decides whether they stand in one scrolling column or beside the
 * slides. Pressing run changes the workspace first and reports success afterwards;
 * codeLessonScreen supplies the callback that records the progress.
 */
#include "lessons/code/CodeLessonScreen.h"

#include "core/stores/ProgressStore.h"
#include "lessons/code/CodeLessonRules.h"
#include "lessons/slides/SlideBody.h"
#include "model/AppModel.h"
#include "model/ModelText.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PageChrome.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/Text.h"
#include "video/InteractiveVideoBuilder.h"

namespace qb {

namespace {

ui::Font codeFont() {
    return ui::Font::system(15, ui::FontWeight::regular, ui::FontDesign::monospaced);
}

// The look of the editor and output cards.
ui::Node codeCard(ui::Node content, const Palette& palette) {
    // One shape serves the fill, the border and the clipping, so the corners of all three agree
    // and the content can't stick out past them.
    const ui::Shape shape = ui::RoundedRectangle(16);
    return std::move(content)
        .background(shape.fill(uiColor(palette.surface)))
        .overlay(shape.strokeBorder(uiColor(palette.line), 1))
        .clipShape(shape);
}

// Everything the workspace's parts need, made once per evaluation.
struct CodeParts {
    AppModel* vm;
    // The actions and bindings below take copies of this handle and change the workspace through
    // it, so they don't need the CodeParts they were made from.
    ui::State<CodeWorkspace> workspace;
    // The program as the lesson gives it, used for reset and for filling an empty editor; the text
    // being edited is `workspace->code`.
    std::string lessonCode;
    std::function<void()> onSuccess;
    Palette palette;
    Accent accent;

    std::string tr(std::string_view key) const { return qb::tr(*vm, key); }
    // Compares with the exact word CodeWorkspace::run writes, so the two must change together.
    bool running() const { return workspace->status == "running"; }

    // Captures copies instead of `this`, since the returned action can be called after these parts
    // are gone. Both output texts are translated here, when the button is built, not when it is
    // pressed.
    std::function<void()> runAction() const {
        auto ws = workspace;
        auto done = onSuccess;
        std::string runningText = tr("cs_running");
        std::string unavailableText = tr("cs_unavailable");
        return [ws, done, runningText, unavailableText] {
            // Set inside the update and read after it, which relies on the update calling its
            // function before it returns. The callback runs outside the update, once the workspace
            // has its final status, and is skipped when none was given.
            bool finished = false;
            ws.update([&](CodeWorkspace& w) { finished = w.run(runningText, unavailableText); });
            if (finished && done)
                done();
        };
    }

    // The card sets no height of its own: the editor fills what it is offered, so the caller has
    // to frame it.
    ui::Node editorCard() const {
        auto ws = workspace;
        const std::string code = lessonCode;
        // A small bordered reset button; the run button filled with the accent's solid colour.
        ui::Node reset = styledButton(
                             ui::Node(PhLabel{tr("cs_reset"), PhIcon::arrowCounterClockwise, 15})
                                 .lineLimit(1)
                                 .fixedSize(),
                             [ws, code] { ws.update([&](CodeWorkspace& w) { w.reset(code); }); },
                             ChipStyle{.compact = true})
                             .disabled(running());
        // The button and both shortcuts share one action, so a run started from the keyboard is
        // reported the same way as a click.
        ui::Node run = styledButton(ui::Node(PhLabel{tr("cs_run"), PhIcon::play, 15})
                                        .padding(ui::Edges::horizontal, 4)
                                        .lineLimit(1)
                                        .fixedSize(),
                                    runAction(), SolidButtonStyle{.compact = true})
                           .keyboardShortcut("Enter", ui::KeyModifiers::control)
                           .keyboardShortcut("Enter", ui::KeyModifiers::command)
                           .help("Ctrl+\u21A9")
                           .disabled(running());
        ui::Node header =
            ui::HStack(
                {.alignment = ui::VerticalAlignment::center, .spacing = 10},
                ui::Node(PhIconView{PhIcon::code, 18}).foregroundColor(uiColor(accent.text)),
                ui::Text("Program.cs")
                    .font(ui::Font::system(ui::TextStyle::headline, ui::FontDesign::monospaced)),
                ui::Spacer(8), std::move(reset), std::move(run))
                .padding(ui::EdgeInsets::symmetric(14, 10));
        // Typing writes only `code`. The output and status of the last run stay on show until the
        // next run or a reset.
        ui::Node editor =
            ui::TextEditor(
                ws.binding().project<std::string>(
                    [](const CodeWorkspace& w) { return w.code; },
                    [](CodeWorkspace& w, std::string text) { w.code = std::move(text); }))
                .accessibilityLabel("Program.cs")
                .font(codeFont())
                .padding(8)
                .frame(ui::FrameSpec{.maxWidth = ui::infinity, .maxHeight = ui::infinity});
        return codeCard(ui::VStack({.spacing = 0}, std::move(header), ui::Divider().opacity(0.5),
                                   std::move(editor)),
                        palette);
    }

    // The text lives in the workspace, not in the field, so it is kept while the field is hidden
    // and when the program is reset.
    ui::Node inputField() const {
        auto ws = workspace;
        return ui::VStack(
            {.alignment = ui::HorizontalAlignment::leading, .spacing = 6},
            ui::Node(PhLabel{tr("cs_stdin"), PhIcon::keyboard, 15})
                .font(ui::Font::system(ui::TextStyle::subheadline))
                .foregroundColor(uiColor(palette.ink2)),
            ui::GrowingTextField(
                "",
                ws.binding().project<std::string>(
                    [](const CodeWorkspace& w) { return w.input; },
                    [](CodeWorkspace& w, std::string text) { w.input = std::move(text); }),
                1, 4)
                .accessibilityLabel(tr("cs_stdin"))
                .font(codeFont())
                .padding(ui::EdgeInsets::symmetric(8, 6))
                .background(ui::RoundedRectangle(6).fill(uiColor(palette.surface)))
                .overlay(ui::RoundedRectangle(6).strokeBorder(uiColor(palette.line), 1)));
    }

    // An empty status, as before the first run and after a reset, shows no badge.
    ui::Node statusBadge() const {
        if (workspace->status == "running")
            return ui::ProgressView();
        // The success colour is taken from the palette of the model's mode, not from the
        // environment's `palette` that the cards use.
        if (workspace->status == "unavailable") {
            return ui::Node(PhLabel{tr("cs_done"), PhIcon::checkCircle, 16})
                .font(ui::Font::system(ui::TextStyle::subheadline).weight(ui::FontWeight::semibold))
                .foregroundColor(uiColor(themePalette(vm->mode()).success));
        }
        return ui::Empty();
    }

    ui::Node outputCard() const {
        const CodeWorkspace& w = *workspace;
        // True only for the text of a finished run. The placeholder and the running text are drawn
        // in the weaker `ink2`.
        const bool shown = !w.output.empty() && !running();
        ui::Node header =
            ui::HStack(
                {.alignment = ui::VerticalAlignment::center, .spacing = 10},
                ui::Node(PhIconView{PhIcon::terminal, 18}).foregroundColor(uiColor(palette.ink2)),
                ui::Text(tr("cs_output")).font(ui::Font::system(ui::TextStyle::headline)),
                ui::Spacer(8), statusBadge())
                .padding(ui::Edges::horizontal, 14)
                .frame(ui::FrameSpec{.height = 44});
        // After a reset the output is empty, so the "cs_empty" text stands in; it is never stored
        // in the workspace.
        ui::Node text = ui::Text(w.output.empty() ? tr("cs_empty") : w.output)
                            .font(codeFont())
                            .foregroundColor(uiColor(shown ? palette.ink : palette.ink2))
                            .frame(ui::FrameSpec{.maxWidth = ui::infinity,
                                                 .alignment = ui::Alignment::topLeading})
                            .padding(14);
        return codeCard(ui::VStack({.spacing = 0}, std::move(header), ui::Divider().opacity(0.5),
                                   ui::ScrollView(std::move(text))),
                        palette);
    }

    // One body per slide, in lesson order; a lesson with no slides gives an empty stack.
    ui::Node slides(const J& lesson) const {
        std::vector<ui::Node> bodies;
        for (const J& slide : lesson.arr("slides"))
            bodies.push_back(SlideBody{slide});
        return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 34},
                          std::move(bodies));
    }
};

} // namespace

// Title, subtitle and subject label are translated in the model's language at the time of the
// call, so a video already built keeps the language it was made in.
InteractiveVideo codeLessonVideo(const AppModel& vm, const J& lesson) {
    const Content& content = vm.content();
    InteractiveVideoBuilder::LessonVideoSource source;
    source.id = "lesson_" + lesson.str("key");
    source.title = content.tr(lesson.str("titleKey"), vm.lang());
    source.subtitle = content.tr(lesson.str("subKey"), vm.lang());
    source.subjectKey = "code";
    // The Czech word is itself the key passed to the translation, so changing its spelling changes
    // the lookup.
    source.subjectLabel = content.tr("Programování", vm.lang());
    source.lesson = lesson;
    return InteractiveVideoBuilder::fromLesson(source, content, vm.lang());
}

// `progressPrefix` must end with its own separator, as the id follows directly: "cs." and 5 mark
// "cs.5". The id comes from the caller and isn't compared with the lesson's own.
ui::Node codeLessonScreen(AppModel& vm, const std::optional<J>& lesson, std::string progressPrefix,
                          std::int64_t id) {
    if (!lesson)
        return ui::Empty();
    AppModel* m = &vm;
    const std::string key = progressPrefix + std::to_string(id);
    // The flag is marked before the tick goes up, so whoever reads progress because of the new
    // tick finds this lesson done. The callback keeps a plain pointer, so the model must outlive
    // the screen.
    return CodeLessonScreen{&vm, *lesson, [m, key] {
                                m->progress().mark(key);
                                m->bumpTick();
                            }};
}

// The workspace begins empty and gets its program only when the screen appears, through the
// onAppear step at the end.
ui::Node CodeLessonScreen::body(ui::ViewContext& context) const {
    CodeParts parts{vm,
                    context.state<CodeWorkspace>(CodeWorkspace{}),
                    lesson.str("code"),
                    onSuccess,
                    context.env<PaletteKey>(),
                    context.env<AccentKey>()};
    const J shownLesson = lesson;
    // The closure owns copies of the parts and the lesson, because the layout may be asked for
    // after this method has returned.
    ui::Node layout = ui::GeometryReader([parts, shownLesson](ui::Size size) {
        const CodeLessonLayout geometry = codeLessonLayout(size.width, size.height);
        // Looks at the text in the editor, not the lesson's program, so typing "ReadLine" brings
        // up the input field and deleting it takes the field away.
        const bool asksInput = codeReadsInput(parts.workspace->code);
        // Below 900 points everything shares one scroll view. That offers no height to fill, so
        // the editor and output cards get fixed ones.
        if (!geometry.wide) {
            return ui::ScrollView(
                ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 20},
                           parts.slides(shownLesson),
                           parts.editorCard().frame(ui::FrameSpec{.height = narrowEditorHeight,
                                                                  .maxWidth = ui::infinity}),
                           ui::If(asksInput, parts.inputField()),
                           parts.outputCard().frame(ui::FrameSpec{.height = narrowOutputHeight,
                                                                  .maxWidth = ui::infinity}))
                    .padding(16));
        }
        // The output card has a set height and the editor takes what is left. A size of 1000 × 700
        // gives slides 400 wide and output 224 high; 1600 × 500 reaches both limits, 560 and 180.
        ui::Node workspace =
            ui::VStack({.alignment = ui::HorizontalAlignment::center, .spacing = 16},
                       parts.editorCard().frame(
                           ui::FrameSpec{.maxWidth = ui::infinity, .maxHeight = ui::infinity}),
                       ui::If(asksInput, parts.inputField()),
                       parts.outputCard().frame(ui::FrameSpec{.height = geometry.outputHeight,
                                                              .maxWidth = ui::infinity}))
                .frame(ui::FrameSpec{.maxWidth = ui::infinity, .maxHeight = ui::infinity});
        // Only the slides scroll here, so the workspace stays in view beside them. The first frame
        // caps the row's width; the second lets the whole still take up all the space.
        return ui::HStack({.alignment = ui::VerticalAlignment::top, .spacing = 28},
                          ui::ScrollView(
                              ui::Node(parts.slides(shownLesson)).padding(ui::Edges::vertical, 4))
                              .frame(ui::FrameSpec{.width = geometry.slidesWidth}),
                          std::move(workspace))
            .padding(ui::EdgeInsets::symmetric(28, 20))
            .frame(ui::FrameSpec{.maxWidth = geometry.rowMaxWidth})
            .frame(ui::FrameSpec{.maxWidth = ui::infinity, .maxHeight = ui::infinity});
    });
    auto ws = parts.workspace;
    const std::string code = parts.lessonCode;
    const std::string title = qb::tr(*vm, lesson.str("titleKey"));
    const std::string subtitle = qb::tr(*vm, lesson.str("subKey"));
    AppModel* m = vm;
    const J shown = lesson;
    // The video is built on each press, not with the screen, so its work is put off until wanted
    // and it uses the language set at that moment.
    ui::Node video = ui::Button(PhLabel{qb::tr(*vm, "vid_code_btn"), PhIcon::play, 15},
                                [m, shown] { m->openVideo(codeLessonVideo(*m, shown)); });
    // Fills only an empty editor, so edits survive the screen appearing again, while an editor the
    // user has cleared gets the lesson's program back.
    ui::Node screen = std::move(layout).onAppear(
        [ws, code] { ws.update([&](CodeWorkspace& w) { w.fillIfEmpty(code); }); });
    return detailScreen(std::move(screen), title, subtitle)
        .toolbarItem(ui::ToolbarPlacement::primaryAction, std::move(video));
}

} // namespace qb

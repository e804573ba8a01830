/*
 * Builds the screen of a slide lesson, with a slides tab and a video tab over one bottom bar. The
 * body reads its view state (slide index, open tab, export message), asks pagerBar which controls
 * fit, and builds the tabs, the open tab's content, the bar and the export button from that. Taps
 * and swipes only write the state or navigate through the model; the next build then shows the
 * result. The index is kept within the slides by the rules in PagerRules and by the pager's own
 * binding.
 */
#include "lessons/slides/SlidesScreen.h"

#include "core/stores/ProgressStore.h"
#include "lessons/pdf/PdfExportToolbarButton.h"
#include "lessons/slides/LessonVideo.h"
#include "lessons/slides/PagerRules.h"
#include "lessons/slides/SlideBody.h"
#include "lessons/slides/SlidesSheet.h"
#include "model/AppModel.h"
#include "model/ModelText.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PageChrome.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/QuestionWidgets.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Navigation.h"
#include "ui/Shape.h"
#include "ui/Text.h"
#include "ui/Window.h"
#include "video/views/InteractiveVideoPlayerView.h"

#include <memory>

namespace qb {

namespace {

// Content of the slides and the video tab: at most 820 points wide, centred, from the top.
ui::Node lessonColumn(ui::Node content) {
    // The order of the frames matters: the inner one limits the column to 820, the outer one takes
    // the whole width and places the limited column in it, at the top.
    return std::move(content)
        .frame(ui::FrameSpec{.maxWidth = 820})
        .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::top});
}

ui::Node slidePage(const J& slide) {
    return ui::ScrollView(lessonColumn(
        ui::Node(SlideBody{slide})
            .padding(ui::EdgeInsets{.top = 14, .leading = 16, .bottom = 28, .trailing = 16})));
}

ui::Node videoTab(InteractiveVideoPlayerView player) {
    return ui::ScrollView(lessonColumn(
        ui::Node(std::move(player))
            .padding(ui::EdgeInsets{.top = 10, .leading = 16, .bottom = 28, .trailing = 16})));
}

ui::Node slideMarks(size_t count, long long index, const Palette& palette, const Accent& accent,
                    bool reduceMotion) {
    // The current mark is 22 wide and the others 6, so with three slides and index 1 the widths
    // are 6, 22, 6. The marks take no taps.
    std::vector<ui::Node> marks;
    marks.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const bool current = static_cast<long long>(i) == index;
        marks.push_back(ui::Capsule()
                            .fill(current ? uiColor(accent.solid) : uiColor(palette.ink3, 0.35))
                            .frame(current ? 22 : 6, 6));
    }
    // The animation is tied to the index, so the marks move when the slide changes. They are
    // decoration and stay hidden from assistive technology.
    return ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 6}, std::move(marks))
        .animation(animationUnlessReduced(Motion::settle, reduceMotion), index)
        .accessibilityHidden(true);
}

} // namespace

ui::Node slideLessonScreen(AppModel& vm, const std::optional<J>& lesson, Route next) {
    if (!lesson)
        return ui::Empty();
    return SlidesScreen{.vm = &vm,
                        .title = tr(vm, lesson->str("titleKey")),
                        .subtitle = tr(vm, lesson->str("subKey")),
                        .slides = lesson->arr("slides"),
                        .lesson = lesson,
                        .next = std::move(next)};
}

ui::Node SlidesScreen::videoChip(ui::ViewContext& context, const InteractiveVideo& video,
                                 bool selected, std::function<void()> open) const {
    const Palette& palette = context.env<PaletteKey>();
    const Accent& accent = context.env<AccentKey>();
    // Read from the store on each build. The store publishes nothing itself, so a newly watched
    // video gets its check mark when something else causes a rebuild.
    const bool watched = vm->progress().isVideoWatched(video.id);
    ui::Node label =
        ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 6},
                   ui::Node(PhIconView{watched ? PhIcon::check : PhIcon::play, 13})
                       .foregroundColor(watched ? uiColor(palette.success) : uiColor(accent.solid)),
                   ui::Text(videoChipText(tr(*vm, "vid_tab_video"), video)));
    return styledButton(std::move(label), std::move(open), ChipStyle{.selected = selected})
        .accessibilityToggle(selected);
}

ui::Node SlidesScreen::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    const Accent& accent = context.env<AccentKey>();
    const std::optional<std::string>& pageKicker = context.env<PageKickerKey>();
    // These four values outlive a single build. Index and tab are separate, so a visit to the
    // video tab leaves the slide position as it was.
    auto idx = context.state<int>(0);
    auto videoMode = context.state<bool>(false);
    auto pdfMsg = context.state<std::string>(std::string());
    auto pdfOk = context.state<bool>(true);

    // The callbacks below run after this build has returned, so they capture this pointer and
    // copies of the values they need, not the screen itself. The model must outlive them.
    AppModel* m = vm;
    const size_t count = slides.size();
    const PagerBar bar = pagerBar(*idx, count, *videoMode);
    const Route exercise = next;
    // Kept with the screen: the screen is redrawn on every change of the model, the video is
    // made again only when the lesson or the language changes.
    auto cache = context
                     .stateWith<std::shared_ptr<LessonVideoCache>>(
                         [] { return std::make_shared<LessonVideoCache>(); })
                     .get();
    // Needed on the slides tab too, because the chip's text and watched mark are taken from the
    // video.
    const auto video =
        cache->video(vm->sharedContent(), vm->lang(),
                     LessonVideoRequest{title, subtitle, slides, lesson, next, pageKicker});

    std::vector<ui::Node> column;
    // An empty message means no line. The message stays in the state until the next export report
    // replaces it.
    column.push_back(
        ui::If(!pdfMsg->empty(), ui::Node(FeedbackLine{*pdfMsg, *pdfOk ? "ok" : "err", palette})
                                     .padding(ui::Edges::horizontal, 16)
                                     .padding(ui::Edges::top, 8)));
    // Shared by both chips. When animationUnlessReduced yields no animation, the tab is switched
    // directly, so the change happens either way.
    const auto showTab = [videoMode, reduce = context.reduceMotion()](bool toVideo) {
        if (auto anim = animationUnlessReduced(Motion::settle, reduce))
            ui::withAnimation(*anim, [videoMode, toVideo] { videoMode.set(toVideo); });
        else
            videoMode.set(toVideo);
    };
    // Each chip sets a fixed tab instead of toggling, so tapping the chip of the open tab leaves
    // it open.
    column.push_back(
        ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 8},
                   SegChip{tr(*m, "vid_tab_slides"), !*videoMode, [showTab] { showTab(false); }},
                   videoChip(context, *video, *videoMode, [showTab] { showTab(true); }),
                   ui::Spacer(0))
            .accessibilityRadioGroup()
            .padding(ui::EdgeInsets{.top = 8, .leading = 16, .bottom = 4, .trailing = 16})
            .frame(ui::FrameSpec{.maxWidth = 820})
            .frame(ui::FrameSpec{.maxWidth = ui::infinity}));
    if (*videoMode) {
        // A new player each time the tab opens: it starts from the beginning.
        column.push_back(videoTab(InteractiveVideoPlayerView{
            .vm = m, .video = video, .onGoToExercise = [m, exercise] { m->go(exercise); }}));
    } else {
        std::vector<ui::Node> pages;
        pages.reserve(count);
        for (const J& slide : slides)
            pages.push_back(slidePage(slide));
        // The pager reads the slide from the same state the buttons write, so swipes, buttons and
        // marks stay in step.
        const ui::Binding<int> page(
            [idx] { return *idx; },
            [idx, count](int i) {
                // Whatever page the pager reports is brought into range: with five slides, 7 is
                // stored as 4. Zero slides are handled first, since clamp must not be called with
                // the bounds 0 and -1.
                idx.set(count == 0 ? 0 : std::clamp(i, 0, static_cast<int>(count) - 1));
            });
        column.push_back(ui::PagedView(page, std::move(pages)));
    }

    // The bottom bar: marks, then back and the main button.
    std::vector<ui::Node> buttons;
    // The main button is always present, the back button only when the rules allow it. On the
    // first of five slides there is just "next", on the middle ones both, on the last back and
    // "start"; the video tab has "start" alone.
    if (bar.back) {
        buttons.push_back(
            styledButton(
                ui::Node(PhIconView{PhIcon::caretLeft, 17}).frame(ui::FrameSpec{.minWidth = 24}),
                [idx] {
                    // The index is read when the button is tapped, not when it is built.
                    ui::withAnimation(ui::Animation(), [idx] { idx.set(previousSlide(*idx)); });
                },
                SolidButtonStyle{.quiet = true})
                .accessibilityLabel(tr(*m, "back")));
    }
    if (bar.startsExercise) {
        buttons.push_back(
            PrimaryButton{tr(*m, "net_slide_start"), [m, exercise] { m->go(exercise); }});
    } else {
        // Reached only while a later slide exists. With five slides, index 3 becomes 4, and the
        // next build offers the exercise instead. The result never exceeds the last index, so it
        // fits the int state.
        buttons.push_back(PrimaryButton{tr(*m, "net_slide_next"), [idx, count] {
                                            ui::withAnimation(ui::Animation(), [idx, count] {
                                                idx.set(static_cast<int>(nextSlide(*idx, count)));
                                            });
                                        }});
    }
    // slideMarks runs even when the marks are not shown, since its result is an argument of
    // ui::If; it therefore has to work for any count and index.
    ui::Node bottom =
        ui::VStack(
            {.alignment = ui::HorizontalAlignment::center, .spacing = 12},
            ui::If(bar.marks, slideMarks(count, *idx, palette, accent, context.reduceMotion())),
            ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 10},
                       std::move(buttons)))
            .padding(ui::EdgeInsets{.top = 8, .leading = 16, .bottom = 4, .trailing = 16});

    // The cheat sheet is made at the tap, from what the screen shows then.
    const std::vector<J> sheetSlides = slides;
    const std::string sheetTitle = title;
    const std::string sheetSubtitle = subtitle;
    const std::string subjectName = pageKicker.value_or(std::string());
    PdfExportToolbarButton exportButton{m,
                                        [m, sheetSlides, sheetTitle, sheetSubtitle, subjectName] {
                                            // The footer is translated at the tap, while the
                                            // titles, subject name and slides are the copies
                                            // captured by this build.
                                            return slidesSheet(
                                                sheetTitle, sheetSubtitle, subjectName,
                                                tr(*m, "pdf_sheet_footer"), sheetSlides);
                                        },
                                        [pdfMsg, pdfOk](const std::string& message, bool ok) {
                                            // Text and outcome are set together, because the
                                            // feedback line takes its style from pdfOk.
                                            pdfMsg.set(message);
                                            pdfOk.set(ok);
                                        }};

    ui::Node screen =
        ui::VStack({.alignment = ui::HorizontalAlignment::center, .spacing = 0}, std::move(column));
    // The bar is attached to the screen and not added to the column, so it stays in place while a
    // slide or the video page scrolls.
    return detailScreen(std::move(screen), title, subtitle)
        .toolbarItem(ui::ToolbarPlacement::primaryAction, std::move(exportButton))
        .safeAreaBar(ui::Edges::bottom, std::move(bottom), 8);
}

} // namespace qb

/*
 * Builds the practice tab's scrolling page from the model's current content and progress. One pass
 * over the open subjects yields both the hero's bar segments and the tiles, from the same progress
 * sums, so the two agree. The blocks are collected in sections in the order they appear on screen,
 * some of them behind a condition, and stacked at the end. Taps go back through a model pointer
 * held by the handlers: a tile extends the practice path, and the button under the grid opens the
 * school picker.
 */
#include "home/PracticeHome.h"

#include "core/content/TextTemplate.h"
#include "core/routes/RouteFromPage.h"
#include "core/stores/ProgressSums.h"
#include "home/ChangelogCard.h"
#include "home/HomeHero.h"
#include "home/HomeLook.h"
#include "home/SchoolTypePill.h"
#include "home/ShownSubjectCount.h"
#include "home/StudyToolsStrip.h"
#include "home/SubjectOrder.h"
#include "model/AppModel.h"
#include "streaks/LeaderboardCard.h"
#include "streaks/QuillAiHomeCard.h"
#include "streaks/StreakCard.h"
#include "streaks/StreakHeaderPill.h"
#include "theme/Subject.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/FlowLayout.h"
#include "theme/kit/IndexVisuals.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/SectionTitle.h"
#include "theme/kit/SoftAppear.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/Text.h"

namespace qb {

namespace {

// The streak card above a row of the assistant and leaderboard cards, all compact.
ui::Node streakAndCards(AppModel& vm) {
    // Only the height of the row is fixed to what its cards ask for; their width still follows the
    // screen.
    return ui::VStack({.spacing = 12}, StreakCard{.vm = &vm, .compact = true},
                      ui::HStack({.alignment = ui::VerticalAlignment::top, .spacing = 12},
                                 QuillAiHomeCard{.vm = &vm, .compact = true},
                                 LeaderboardCard{.vm = &vm, .compact = true})
                          .fixedSize(false, true));
}

// Makes the cover of one subject and turns it into a button only when the subject leads somewhere.
// A subject without a style gets the bookmark icon, an empty mark and, through subjectAccent, the
// palette's own accent. The caller passes the sum it has already fetched for the bar.
ui::Node subjectTile(AppModel& vm, const Palette& palette, const J& subject,
                     const ProgressSum& sum) {
    const auto style = subjectStyle(subject.str("icon"));
    const PhIcon symbol = style ? style->symbol : PhIcon::bookBookmark;
    const std::string mark =
        style ? std::string(vm.lang() == UiLang::en ? style->en : style->cs) : std::string();
    const std::string title = tr(vm, subject.str("key"));
    ui::Node cover = ui::Node(SubjectCover{title, symbol, mark, subjectAccent(vm, palette, subject),
                                           sum.doneEx, sum.totalEx})
                         .accessibilityLabel(title);
    std::optional<Route> route;
    if (const auto target = subject.strOrNull("target"))
        route = routeFromPage(*target);
    // A subject without a target, or one whose target is the welcome or subjects page, stays a
    // plain cover that takes no tap. The empty case must be tested first, because the two
    // comparisons read the route.
    if (!route || *route == Route::welcome() || *route == Route::subjects())
        return cover;
    AppModel* m = &vm;
    return pressScaleButton(std::move(cover), [m, destination = *route] {
        // The path is copied, extended and set as a whole, so the change goes through set and the
        // stored path is not altered in place.
        auto path = m->practicePath();
        path.push_back(destination);
        m->practicePath.set(std::move(path));
    });
}

} // namespace

ui::Node PracticeHome::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    AppModel& m = *vm;
    (void)m.tick();
    const Content& content = m.content();
    ProgressSums& sums = m.progressSums();
    const ProgressSum sum = sums.overall(m.activeSubjectKeys());
    const ShownSubjectCount count = shownSubjectCount(m);
    // Splits the active subjects and keeps their order: with A open, B not and C open, A and C
    // become tiles and B a capsule at the foot of the page.
    std::vector<J> openActive;
    std::vector<J> comingSoon;
    for (const J& subject : m.activeSubjects())
        (isOpenSubject(subject) ? openActive : comingSoon).push_back(subject);

    std::vector<ui::Node> tiles;
    std::vector<SpectrumBarPart> parts;
    // The id is the position among the open subjects, so it names a place in the grid and not a
    // subject.
    for (std::size_t i = 0; i < openActive.size(); ++i) {
        const ProgressSum part = sums.subject(openActive[i]);
        parts.push_back({subjectAccent(m, palette, openActive[i]), part.doneEx, part.totalEx});
        tiles.push_back(subjectTile(m, palette, openActive[i], part).id(std::to_string(i)));
    }

    std::vector<ui::Node> sections;
    sections.push_back(
        ui::HStack({.spacing = 10},
                   displayItalic(ui::Text("Quillbrook"), 32, ui::TextStyle::largeTitle)
                       .foregroundColor(uiColor(palette.ink))
                       .lineLimit(1)
                       .minimumScaleFactor(0.82)
                       // The home has no navigation title: the wordmark is its page heading.
                       .accessibilityHeading(1),
                   ui::Spacer(6), ui::Node(StreakHeaderPill{&m}).fixedSize())
            .padding(ui::Edges::top, 4));
    // The segments are moved into the hero here, so parts must not be read after this line.
    sections.push_back(HomeHero{&m, sum, std::move(parts)});
    // The card is an argument of ui::If and so is constructed before the condition can drop it;
    // its initializer has to be valid in both cases.
    sections.push_back(ui::If(m.showChangelog(), ChangelogCard{&m}));
    sections.push_back(streakAndCards(m));
    sections.push_back(StudyToolsStrip{&m});
    // The prompt needs both conditions: no school set up yet, and school types in the content to
    // choose from.
    sections.push_back(
        ui::If(!m.schoolConfigured() && !content.schoolTypes.empty(), SchoolSetupCard{&m}));

    // Header, grid and note get a stack of their own, so they sit 12 apart while the sections
    // around them keep 18.
    std::vector<ui::Node> subjects;
    subjects.push_back(subjectsHeader(m, tr(m, "subjects_title")));
    subjects.push_back(ui::Grid({ui::GridItem::adaptive(150)},
                                {.spacing = 12, .alignment = ui::HorizontalAlignment::leading},
                                std::move(tiles)));
    AppModel* mp = &m;
    // The note appears only while open subjects are left out: with 5 shown of 8 open it states
    // both numbers, with 8 of 8 it is dropped.
    subjects.push_back(ui::If(
        count.shown < count.open,
        ui::HStack({.spacing = 10},
                   styledText(fillTemplate(tr(m, "school_shown_fmt"), {count.shown, count.open}),
                              ui::TextStyle::footnote, uiColor(palette.ink3)),
                   ui::Spacer(8),
                   ui::Button(
                       styledText(tr(m, "school_show_all_action"), ui::TextStyle::footnote,
                                  uiColor(palette.accent.text), ui::FontWeight::semibold),
                       [mp] { mp->schoolPickerOpen.set(true); }))
            .padding(ui::Edges::top, 4)));
    sections.push_back(ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                                  std::move(subjects)));

    // These subjects get a lock and no handler, so a tap on them leads nowhere. Their ids count
    // from 0 again, apart from those of the tiles.
    std::vector<ui::Node> capsules;
    for (std::size_t i = 0; i < comingSoon.size(); ++i)
        capsules.push_back(ui::Node(PhLabel{tr(m, comingSoon[i].str("key")), PhIcon::lock, 14})
                               .font(styleFont(ui::TextStyle::subheadline))
                               .foregroundColor(uiColor(palette.ink2))
                               .padding(ui::Edges::horizontal, 14)
                               .padding(ui::Edges::vertical, 9)
                               .background(ui::Capsule().fill(uiColor(palette.sunken)))
                               .id(std::to_string(i)));
    // The title and the capsules hang on one condition, so no heading is left above an empty list.
    sections.push_back(ui::If(
        !comingSoon.empty(),
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                   SectionTitle{tr(m, "subjects_soon")}, FlowLayout{10}(std::move(capsules)))));

    // The header row names the app, so the screen sets no navigation title and shows no bar.
    return softAppear(
        ui::ScrollView(ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 18},
                                  std::move(sections))
                           .padding(16)
                           .frame(ui::FrameSpec{.maxWidth = ui::infinity,
                                                .alignment = ui::Alignment::topLeading})));
}

} // namespace qb

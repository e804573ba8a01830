#include "video/views/VideoHubScreen.h"

#include "core/content/TextTemplate.h"
#include "core/stores/ProgressStore.h"
#include "core/video/VideoTime.h"
#include "model/AppModel.h"
#include "model/ModelText.h"
#include "theme/Subject.h"
#include "theme/kit/Badge.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PageChrome.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/ProgressBar.h"
#include "theme/kit/QuestionWidgets.h"
#include "theme/kit/SoftAppear.h"
#include "theme/kit/Surface.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Memo.h"
#include "ui/Shape.h"
#include "ui/Text.h"
#include "ui/View.h"
#include "video/VideoCatalogStore.h"
#include "video/stage/CheckpointCountText.h"
#include "video/stage/VideoHubListing.h"
#include "video/views/StageColors.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace qb {

namespace {

ui::Node hubPill(std::string text, ui::Color fill) {
    return ui::Text(std::move(text))
        .font(ui::Font::system(ui::TextStyle::caption2).weight(ui::FontWeight::semibold))
        .monospacedDigit()
        .foregroundColor(stageColors().ink)
        .padding(ui::EdgeInsets::symmetric(8, 2))
        .background(ui::Capsule().fill(fill));
}

// The card's action holds the catalog and the item, not a copy of the item's video maker.
ui::Node videoCatalogCard(AppModel& vm, const VideoCatalogStore::Catalog& catalog,
                          const VideoCatalogItem& item, bool watched, const Palette& palette) {
    const auto& stage = stageColors();
    const auto style = subjectStyle(item.subjectKey);
    const Accent accent = style ? makeAccent(style->hex, toneFor(vm.mode())) : palette.accent;
    const ui::Color solid = uiColor(accent.solid);

    ui::Node banner =
        ui::ZStack(
            {.alignment = ui::Alignment::leading}, ui::Rectangle().fill(stage.bg),
            ui::Rectangle().fill(ui::RadialGradient::of({solid.opacity(0.42), ui::Color::clear},
                                                        {0.2, 0.3}, 0, 220)),
            ui::HStack(
                {.spacing = 12},
                ui::ZStack(ui::ZStackOptions{}, ui::Circle().fill(solid),
                           ui::Node(PhIconView{watched ? PhIcon::check : PhIcon::play, 17})
                               .foregroundColor(uiColor(accent.onSolid)))
                    .frame(42, 42),
                ui::VStack(
                    {.alignment = ui::HorizontalAlignment::leading, .spacing = 4},
                    ui::Text(item.subjectLabel)
                        .font(
                            ui::Font::system(ui::TextStyle::caption).weight(ui::FontWeight::medium))
                        .foregroundColor(stage.ink2)
                        .lineLimit(1),
                    ui::HStack(
                        {.spacing = 6},
                        hubPill(formatVideoTime(item.durationSec), ui::Color::white.opacity(0.12)),
                        ui::If(item.checkpointCount >= 1,
                               hubPill(checkpointCountText(vm, item.checkpointCount),
                                       solid.opacity(0.28))))),
                ui::Spacer(4),
                ui::If(watched, ui::Text(tr(vm, "vid_watched_badge"))
                                    .font(ui::Font::system(ui::TextStyle::caption2)
                                              .weight(ui::FontWeight::semibold))
                                    .foregroundColor(stage.emerald)
                                    .padding(ui::EdgeInsets::symmetric(8, 3))
                                    .background(ui::Capsule().fill(stage.emerald.opacity(0.22)))
                                    .accessibilityIdentifier("video-watched-badge")))
                .padding(ui::Edges::horizontal, 14))
            .frame({.height = 82, .maxWidth = ui::infinity})
            .clipped();

    ui::Node text =
        ui::VStack(
            {.alignment = ui::HorizontalAlignment::leading, .spacing = 3},
            ui::Text(item.title)
                .font(ui::Font::system(ui::TextStyle::subheadline).weight(ui::FontWeight::semibold))
                .foregroundColor(uiColor(palette.ink))
                .lineLimit(2),
            ui::If(!item.subtitle.empty(), ui::Text(item.subtitle)
                                               .font(ui::Font::system(ui::TextStyle::footnote))
                                               .foregroundColor(uiColor(palette.ink2))
                                               .lineLimit(2)))
            .multilineTextAlignment(ui::HorizontalAlignment::leading)
            .padding(ui::EdgeInsets::symmetric(14, 12))
            .frame({.maxWidth = ui::infinity, .alignment = ui::Alignment::leading});

    AppModel* m = &vm;
    const VideoCatalogItem* shown = &item;
    return pressScaleButton(
               softSurface(ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0},
                                      std::move(banner), std::move(text)),
                           20)
                   .clipShape(ui::RoundedRectangle(20)),
               [m, catalog, shown] {
                   if (shown->buildVideo)
                       m->openVideo(shown->buildVideo());
               })
        .accessibilityIdentifier("video-card-" + item.id);
}

// Where the hub's page stands, as the page last reported it.
struct HubPlace {
    double offset = 0;
    double viewport = 0;
    bool operator==(const HubPlace&) const = default;
};

// Cards are built from the top down to half a screen below the visible part, in blocks of six
// (whole rows of one, two or three columns), each card taken to be as tall as in one column;
// scrolling down builds the next blocks. Until the page reports its height, a tall window is
// assumed.
std::size_t cardsNear(const HubPlace& place, std::size_t count) {
    constexpr double cardHeight = 170;
    constexpr std::size_t cardsPerBlock = 6;
    constexpr double assumedViewport = 1000;
    const double viewport =
        std::isfinite(place.viewport) && place.viewport > 0 ? place.viewport : assumedViewport;
    const double offset = std::isfinite(place.offset) ? std::max(place.offset, 0.0) : 0.0;
    const auto cards = static_cast<std::size_t>(std::ceil((offset + 1.5 * viewport) / cardHeight));
    const std::size_t blocks =
        std::max<std::size_t>((cards + cardsPerBlock - 1) / cardsPerBlock, 1);
    return std::min(count, blocks * cardsPerBlock);
}

// One card, kept while its video, whether it is watched and the look stay: a filter or a
// watched video builds only the cards that changed. Cards are placed by position, so a filter
// sends what differs between the cards in each place rather than every card anew.
struct VideoHubCard {
    AppModel* vm;
    VideoCatalogStore::Catalog catalog;
    const VideoCatalogItem* item;
    bool watched;
    ColorMode mode;
    UiLang lang;

    auto inputs() const { return std::tuple{catalog.get(), item, watched, mode, lang}; }
    ui::Node body(ui::ViewContext& context) const {
        return videoCatalogCard(*vm, catalog, *item, watched, context.env<PaletteKey>());
    }
};

// How many videos were watched of how many, over every filter: kept while those and the
// language stay.
ui::Node hubSummary(AppModel& model, std::int64_t watchedCount, std::int64_t totalCount) {
    AppModel* m = &model;
    return ui::Memo{
        std::tuple{watchedCount, totalCount, model.lang()},
        [m, watchedCount, totalCount](ui::ViewContext& context) {
            const Palette& palette = context.env<PaletteKey>();
            std::vector<ui::Node> summary;
            summary.push_back(ui::HStack(
                {.spacing = 12}, Badge{.symbol = PhIcon::play, .size = 44, .filled = true},
                ui::VStack(
                    {.alignment = ui::HorizontalAlignment::leading, .spacing = 3},
                    ui::Text(fillTemplate(tr(*m, "vid_watched_fmt"), {watchedCount, totalCount}))
                        .font(ui::Font::system(ui::TextStyle::headline)
                                  .weight(ui::FontWeight::semibold))
                        .foregroundColor(uiColor(palette.ink))
                        .accessibilityIdentifier("video-hub-watched"),
                    ui::Text(tr(*m, "vid_hub_sub"))
                        .font(ui::Font::system(ui::TextStyle::footnote))
                        .foregroundColor(uiColor(palette.ink2))
                        .fixedSize(false, true))));
            summary.push_back(
                ui::If(totalCount > 0,
                       ProgressBar{.value = totalCount > 0 ? static_cast<double>(watchedCount) /
                                                                 static_cast<double>(totalCount)
                                                           : 0,
                                   .height = 6}));
            return ui::Node(
                GlassCard{ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 10},
                                     std::move(summary))});
        }};
}

// The cards and their summary; built again only when what they show changes.
// `built`: how many cards the page's place asks for; `watched`: the ids of the watched videos.
ui::Node hubContent(AppModel& model, const Palette& palette, const ui::State<std::string>& filter,
                    const VideoCatalogStore::Catalog& catalog, std::size_t built,
                    const std::set<std::string>& watched) {
    const VideoHubListing listing =
        videoHubListing(*catalog, model.activeSubjectKeys(), watched, *filter, built);
    // A filter changes two chips: the others are kept.
    std::vector<ui::Node> chips;
    const auto chip = [&](std::string value, std::string label) {
        const bool selected = *filter == value;
        return ui::Node(ui::Memo{std::tuple{value, label, selected},
                                 [filter, value, label, selected] {
                                     return ui::Node(
                                                SegChip{label, selected,
                                                        [filter, value] { filter.set(value); }})
                                         .accessibilityIdentifier("video-filter-" + value);
                                 }})
            .id(value);
    };
    chips.push_back(chip("all", tr(model, "vid_filter_all")));
    if (listing.hasBooks)
        chips.push_back(chip("books", tr(model, "vid_filter_books")));
    for (const auto& subject : listing.subjects)
        chips.push_back(chip(subject.key, subject.label));

    ui::Node results;
    if (!listing.shown.empty()) {
        const std::size_t shown = std::min(built, listing.shown.size());
        std::vector<ui::Node> cards;
        cards.reserve(shown);
        for (std::size_t i = 0; i < shown; ++i) {
            const VideoCatalogItem* item = listing.shown[i];
            cards.push_back(VideoHubCard{&model, catalog, item, watched.contains(item->id),
                                         model.mode(), model.lang()});
        }
        results = ui::Grid({ui::GridItem::adaptive(280)},
                           {.spacing = 14, .alignment = ui::HorizontalAlignment::center},
                           std::move(cards));
    } else {
        results = ui::Text(tr(model, "vid_empty"))
                      .font(ui::Font::system(ui::TextStyle::body))
                      .foregroundColor(uiColor(palette.ink2))
                      .padding(ui::Edges::vertical, 20);
    }

    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 14},
                      hubSummary(model, listing.watchedCount, listing.totalCount),
                      ui::ScrollView(
                          ui::HStack({.spacing = 8}, std::move(chips)).accessibilityRadioGroup(),
                          ui::Axis::horizontal, false),
                      std::move(results))
        .padding(16)
        .frame({.maxWidth = ui::infinity, .alignment = ui::Alignment::leading});
}

// The summary, the chips and the cards, with the filter they keep. A view of its own below the
// page's scroll view: the screen's navigation chrome sits on the page, whose views are therefore
// never built on their own, so a filter builds this view alone. Built again too when what it
// shows changes: saved progress moves `tick`; the palette comes with the environment, which a
// kept view is compared on as well.
struct VideoHubListingView {
    AppModel* vm;
    VideoCatalogStore::Catalog catalog;
    std::size_t built;
    // Read from the saved progress by the page, so that a filter does not read it again; saved
    // progress moves `tick`, so an equal `tick` means an equal set.
    std::shared_ptr<const std::set<std::string>> watched;
    std::int64_t tick;
    UiLang lang;
    ColorMode mode;
    std::set<std::string> subjects;

    auto inputs() const { return std::tie(catalog, built, tick, lang, mode, subjects); }
    ui::Node body(ui::ViewContext& context) const {
        auto filter = context.state<std::string>("all");
        return hubContent(*vm, context.env<PaletteKey>(), filter, catalog, built, *watched);
    }
};

// The hub's page with the place it keeps.
struct VideoHubPage {
    AppModel* vm;

    ui::Node body(ui::ViewContext& context) const {
        auto place = context.state<HubPlace>({});
        AppModel& model = *vm;
        // Made on a worker after start; waited for (or made here) only when the hub comes
        // first.
        VideoCatalogStore::Catalog catalog =
            VideoCatalogStore::get(model.sharedContent(), model.lang());
        // How many cards the place builds: a scroll that builds no more sends nothing.
        const std::size_t count = catalog->items().size();
        const std::size_t built = cardsNear(*place, count);
        return ui::ScrollView(
                   VideoHubListingView{.vm = vm,
                                       .catalog = std::move(catalog),
                                       .built = built,
                                       .watched = std::make_shared<const std::set<std::string>>(
                                           model.progress().watchedVideoIds()),
                                       .tick = model.tick(),
                                       .lang = model.lang(),
                                       .mode = model.mode(),
                                       .subjects = model.activeSubjectKeys()})
            .onScroll([place, count, built](double offset, double viewport) {
                const HubPlace next{offset, viewport};
                if (cardsNear(next, count) != built)
                    place.set(next);
            });
    }
};

} // namespace

ui::Node VideoHubScreen::body(ui::ViewContext&) const {
    if (!vm)
        return ui::Node();
    return detailScreen(softAppear(VideoHubPage{vm}), tr(*vm, "vid_title"), tr(*vm, "vid_sub"));
}

} // namespace qb

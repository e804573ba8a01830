/*
 * Builds the sheet's node tree: a bar with badge, title and close button pinned over a scroll view
 * that holds the interactive player. Colours come from the palette in the view context, and the
 * accent from the video's subject where that has a style. The close button and the player share
 * one closing callback, which sets the model's active video to null. The exercise callback does
 * the same before it opens the target page.
 */
#include "video/views/VideoPlayerModalView.h"

#include "model/AppModel.h"
#include "model/ModelText.h"
#include "theme/Subject.h"
#include "theme/kit/Badge.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/Text.h"
#include "ui/View.h"
#include "video/views/InteractiveVideoPlayerView.h"
#include "video/views/PlayerViewParts.h"

namespace qb {

ui::Node VideoPlayerModalView::body(ui::ViewContext& context) const {
    // The code below dereferences both pointers without another check, so a missing model or video
    // has to end here with an empty node.
    if (!vm || !video)
        return ui::Node();
    const Palette& palette = context.env<PaletteKey>();
    // The callbacks capture this plain pointer by value instead of `this`, so they don't depend on
    // the view struct outliving body(). The model itself has to outlive them.
    AppModel* m = vm;
    // A subject key without a style falls back to the palette's accent here and to the play symbol
    // in the badge.
    const auto style = subjectStyle(video->subjectKey);
    const Accent accent = style ? makeAccent(style->hex, toneFor(m->mode())) : palette.accent;

    // Stays empty for a video without a target page, and the player is then handed no exercise
    // action.
    std::optional<std::function<void()>> toExercise;
    if (video->targetPage) {
        // The page is copied into the callback, so opening it needs nothing from the video that
        // was cleared just before.
        toExercise = [m, page = *video->targetPage] {
            m->activeVideo.set(nullptr);
            m->openFromSearch(page);
        };
    }
    const auto close = [m] { m->activeVideo.set(nullptr); };

    // Title and subtitle take the width between the badge and the close button, each cut to one
    // line there; the 8 points after them stand for the spacer before the button, which would
    // otherwise share that width with them.
    const ui::FrameSpec oneLine{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading};
    ui::Node header =
        ui::HStack(
            {.spacing = 12},
            accentedNode(
                Badge{.symbol = style ? style->symbol : PhIcon::play, .size = 38, .filled = true},
                accent)
                .fixedSize(),
            ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 2},
                       display(ui::Text(video->title), 19, ui::TextStyle::title3)
                           .foregroundColor(uiColor(palette.ink))
                           .lineLimit(1)
                           .frame(oneLine),
                       ui::If(!video->subtitle.empty(),
                              ui::Text(video->subtitle)
                                  .font(ui::Font::system(ui::TextStyle::footnote))
                                  .foregroundColor(uiColor(palette.ink2))
                                  .lineLimit(1)
                                  .frame(oneLine)))
                .padding(ui::Edges::trailing, 8),
            ui::Button(ui::Node(PhIconView{PhIcon::x, 17})
                           .foregroundColor(uiColor(palette.ink2))
                           .padding(8)
                           .background(ui::Circle().fill(uiColor(palette.sunken))),
                       close)
                .fixedSize()
                .accessibilityLabel(tr(*m, "vid_done_cta_close"))
                .accessibilityIdentifier("video-close"))
            .padding(ui::EdgeInsets{14, 16, 10, 16});

    // The header stays put above the scrolling player.
    return ui::ScrollView(
               ui::Node(InteractiveVideoPlayerView{.vm = m,
                                                   .video = video,
                                                   .onGoToExercise = std::move(toExercise),
                                                   .onClose = close})
                   .padding(ui::EdgeInsets{0, 16, 20, 16}))
        .safeAreaBar(ui::Edges::top, std::move(header).background(uiColor(palette.paper)))
        .background(uiColor(palette.paper));
}

} // namespace qb

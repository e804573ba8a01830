#include "practice/listen/ListenSliders.h"

#include "practice/listen/ListenControls.h"
#include "theme/Motion.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Controls.h"
#include "ui/Image.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/State.h"
#include "ui/Text.h"

#include <algorithm>

namespace qb {

namespace {

// The icon a volume level shows.
std::string volumeAsset(double level) {
    const std::string_view icon = volumeIcon(level);
    if (icon == "speaker.slash.fill")
        return "ph-speaker-slash";
    if (icon == "speaker.wave.1.fill")
        return "ph-speaker-low";
    return "ph-speaker-high";
}

} // namespace

ui::Node SmoothTrackSlider::body(ui::ViewContext& context) const {
    ui::State<std::optional<double>> dragValue = context.state(std::optional<double>());
    const Palette& palette = context.env<PaletteKey>();
    const Accent& accent = context.env<AccentKey>();
    const double height = std::max(thumbSize + 10, 24.0);
    const bool dragging = dragValue->has_value();
    // The page reports no hover, so the thumb shows while dragging unless always shown.
    const bool thumbVisible = showThumbAlways || dragging;
    const double t = thumbVisible ? thumbSize : 0;
    const double shown = std::clamp(dragging ? **dragValue : value, 0.0, 1.0);
    auto commit = onCommit;
    auto drag = onDrag;
    const double track = trackHeight;
    const double thumb = thumbSize;
    const bool reduce = context.reduceMotion();
    return ui::GeometryReader([=](ui::Size size) {
               const double w = std::max(size.width, 1.0);
               const double usable = std::max(w - t, 1.0);
               const double x = t / 2 + usable * shown;
               std::vector<ui::Node> layers;
               layers.push_back(ui::Capsule().fill(uiColor(palette.sunken)).frame(w, track));
               layers.push_back(ui::Capsule()
                                    .fill(uiColor(accent.solid))
                                    .frame(std::max(track, std::min(x, w)), track)
                                    .frame(ui::FrameSpec{.maxWidth = ui::infinity,
                                                         .alignment = ui::Alignment::leading}));
               if (thumbVisible) {
                   layers.push_back(
                       ui::Circle()
                           .fill(ui::Color::rgb(0xFFFFFF))
                           .overlay(ui::Circle().strokeBorder(
                               dragging ? uiColor(accent.solid) : ui::Color::rgb(0x000000, 0.18),
                               dragging ? 1.5 : 0.75))
                           .frame(thumb, thumb)
                           .shadow(ui::Color::rgb(0x000000, 0.22), 2, 0, 1)
                           .scaleEffect(dragging ? 1.12 : 1)
                           .offset(x - thumb / 2, 0)
                           .frame(ui::FrameSpec{.maxWidth = ui::infinity,
                                                .alignment = ui::Alignment::leading}));
               }
               return ui::ZStack({.alignment = ui::Alignment::leading}, std::move(layers))
                   .frame(ui::FrameSpec{.maxWidth = ui::infinity,
                                        .minHeight = height,
                                        .maxHeight = height,
                                        .alignment = ui::Alignment::leading})
                   .contentShape(ui::Rectangle())
                   .onDrag(
                       [=](const ui::DragValue& v) {
                           const double at = sliderValueAt(v.location.x, w, t);
                           dragValue.set(at);
                           if (drag)
                               drag(at);
                       },
                       [=](const ui::DragValue& v) {
                           dragValue.set(std::nullopt);
                           if (drag)
                               drag(std::nullopt);
                           if (commit)
                               commit(sliderValueAt(v.location.x, w, t));
                       },
                       // No minimum distance: the page begins the drag at the touch, so a
                       // tap that does not move is a seek as well.
                       0);
           })
        .frame(ui::FrameSpec{.minHeight = height, .maxHeight = height})
        .accessibilityAdjustable({.value = shown,
                                  .minimum = 0,
                                  .maximum = 1,
                                  .step = 0.05,
                                  // A percentage, as the volume's label reads.
                                  .valueText = volumeLabel(shown),
                                  .onSet =
                                      [commit](double v) {
                                          if (commit)
                                              commit(v);
                                      }})
        .accessibilityLabel(name)
        .animation(dragging ? std::nullopt : (reduce ? std::nullopt : animateExternal), value)
        .animation(animationUnlessReduced(Motion::press, reduce), dragging);
}

ui::Node ListenVolumeControl::body(ui::ViewContext& context) const {
    ui::State<std::optional<double>> draft = context.state(std::optional<double>());
    ui::State<float> savedVolume = context.state(1.0F);
    const Palette& palette = context.env<PaletteKey>();
    const double level = draft->value_or(volume);
    auto commit = onCommit;
    const float shownLevel = static_cast<float>(level);
    ui::Node mute = ui::Button(ui::Icon(volumeAsset(level))
                                   .font(ui::Font::system(12).weight(ui::FontWeight::medium))
                                   .foregroundColor(uiColor(palette.ink2))
                                   .frame(18, 18),
                               [commit, savedVolume, shownLevel] {
                                   const VolumeMute next = muteToggle(shownLevel, *savedVolume);
                                   savedVolume.set(next.saved);
                                   if (commit)
                                       commit(next.commit);
                               })
                        .accessibilityLabel(names.mute)
                        .accessibilityToggle(level <= 0.01)
                        .accessibilityIdentifier("listen-mute");
    return ui::HStack(
        {.alignment = ui::VerticalAlignment::center, .spacing = 6}, std::move(mute),
        ui::Node(SmoothTrackSlider{.value = volume,
                                   .thumbSize = 13,
                                   .showThumbAlways = true,
                                   .onDrag = [draft](std::optional<double> v) { draft.set(v); },
                                   .onCommit =
                                       [commit](double v) {
                                           if (commit)
                                               commit(static_cast<float>(v));
                                       },
                                   .name = names.volume})
            .frame(ui::FrameSpec{.width = 96})
            .accessibilityIdentifier("listen-volume"),
        ui::Text(volumeLabel(level))
            .font(ui::Font::system(ui::TextStyle::caption)
                      .weight(ui::FontWeight::medium)
                      .monospacedDigit())
            .lineLimit(1)
            .foregroundColor(uiColor(palette.ink3))
            .frame(ui::FrameSpec{.width = 44, .alignment = ui::Alignment::trailing}));
}

} // namespace qb

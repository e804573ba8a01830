/*
 * Builds one large screen of ui widgets, grouped in cards, for browser tests to press and measure.
 * testScreen is the way in: it puts homePage, lessonPage and statsTab into tabs and hangs the
 * sheets, the alert and the dialog on them. Cards read a shared ScreenModel and their handlers
 * write to it by reference, so the model must outlive the nodes. Navigation and presentations
 * follow the same path: a button changes a field, and the stack or sheet bound to it reacts.
 * Colours come from colorsFor, directly or through the ColorsKey environment for views that are
 * not given the model.
 */
#include "TestScreen.h"

#include "MediaCards.h"
#include "ui/Canvas.h"
#include "ui/Controls.h"
#include "ui/Image.h"
#include "ui/Layout.h"
#include "ui/Memo.h"
#include "ui/Navigation.h"
#include "ui/Text.h"
#include "ui/View.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

namespace qb::e2e {

using namespace ui;

namespace {

struct Colors {
    // colorsFor fills these by position, so their order is part of the contract: a colour added or
    // moved here must be added or moved at the same place in both palettes, or the later ones
    // shift.
    Color paper, surface, line, ink, ink2, ink3, accent, onAccent, accentSoft, success, successSoft,
        error, errorSoft;
    // Comparable, so views below an equal palette can be kept from the last frame.
    bool operator==(const Colors&) const = default;
};

// Both lists hold thirteen colours in the order of the fields. The result depends on the flag
// alone, so a card can call this again at any time and get a palette equal to the one in the
// environment.
Colors colorsFor(bool dark) {
    if (dark)
        return {Color::rgb(0x131110), Color::rgb(0x1E1B18), Color::rgb(0x37322D),
                Color::rgb(0xF5EEE3), Color::rgb(0xB5AA9B), Color::rgb(0x80776B),
                Color::rgb(0xF0854A), Color::rgb(0x1F1503), Color::rgb(0x4C3223),
                Color::rgb(0x4CC27E), Color::rgb(0x173524), Color::rgb(0xFF6B5E),
                Color::rgb(0x3D1A17)};
    return {Color::rgb(0xFAF5EC), Color::rgb(0xFFFFFF), Color::rgb(0xE4DACB), Color::rgb(0x17130F),
            Color::rgb(0x5E564C), Color::rgb(0x8F8577), Color::rgb(0xD9612A), Color::rgb(0xFFFFFF),
            Color::rgb(0xFAECE5), Color::rgb(0x1E8A4C), Color::rgb(0xDDF1E3), Color::rgb(0xC8352B),
            Color::rgb(0xFBE0DC)};
}

// Key under which testScreen hands the palette down to ActionButton, Card and Chip. Its default is
// the light palette, so content that should follow dark mode needs the environment set above it,
// as the sheets do for their own content.
struct ColorsKey {
    using Value = Colors;
    static Colors defaultValue() { return colorsFor(false); }
};

// Makes a two-way link between a control and a model field. Both closures keep a reference, so the
// field must outlive every control built on it; a field of the ScreenModel does, a local of a card
// function would not. The getter returns a copy of the value at the time of the call, not at the
// time of binding.
template <typename T>
Binding<T> bind(T& field) {
    return Binding<T>([&field] { return field; }, [&field](T v) { field = std::move(v); });
}

// Shared by the titles and the larger texts, so their face and weight change in one place. The
// size is tied to the title2 text style whatever number is passed.
Font display(double size) {
    return Font::custom("Playfair Display", size, TextStyle::title2).bold();
}

// A filled call-to-action with the press effect drawn by the page.
struct ActionButton {
    std::string label;
    std::function<void()> action;
    bool quiet = false;
    Node body(ViewContext& ctx) const {
        auto const& c = ctx.env<ColorsKey>();
        // Comes from the context, so a disabled modifier placed around the button also fades it:
        // the opacity falls to 0.45 although the button has no such field itself.
        bool const enabled = ctx.isEnabled();
        return Button(Text(label)
                          .font(Font::system(TextStyle::body).weight(FontWeight::semibold))
                          .foregroundColor(quiet ? c.ink : c.onAccent)
                          .padding(Edges::horizontal, 20)
                          .padding(Edges::vertical, 12)
                          .background(RoundedRectangle(14).fill(quiet ? c.surface : c.accent))
                          .overlay(quiet ? RoundedRectangle(14).strokeBorder(c.line, 1) : Node())
                          .opacity(enabled ? 1 : 0.45),
                      action)
            .pressEffect(0.86, ctx.reduceMotion() ? 1 : 0.985, Animation::easeOut(0.16));
    }
};

// Common frame for the cards here and, through cardLook, for the media cards. The title carries
// the header trait, so assistive tools can move from card to card. The width limit is infinite
// with leading alignment, so cards fill the column and short content stays on the leading side.
struct Card {
    std::string title;
    Node content;
    Node body(ViewContext& ctx) const {
        auto const& c = ctx.env<ColorsKey>();
        return VStack({.alignment = HorizontalAlignment::leading, .spacing = 12},
                      Text(title)
                          .font(display(22))
                          .foregroundColor(c.ink)
                          .accessibilityAddTraits(AccessibilityTrait::header),
                      content)
            .padding(16)
            .frame({.maxWidth = infinity, .alignment = Alignment::leading})
            .background(RoundedRectangle(20).fill(c.surface))
            .overlay(RoundedRectangle(20).strokeBorder(c.line, 1));
    }
};

// Selection shows in four places at once: text, fill, border colour and border width, which goes
// from 1 to 1.5. The padding is the same in both states.
struct Chip {
    std::string text;
    bool selected = false;
    Node body(ViewContext& ctx) const {
        auto const& c = ctx.env<ColorsKey>();
        return Text(text)
            .font(Font::system(TextStyle::subheadline).weight(FontWeight::medium))
            .foregroundColor(selected ? c.accent : c.ink)
            .padding(Edges::horizontal, 12)
            .padding(Edges::vertical, 7)
            .background(RoundedRectangle(11).fill(selected ? c.accentSoft : c.surface))
            .overlay(RoundedRectangle(11).strokeBorder(selected ? c.accent : c.line,
                                                       selected ? 1.5 : 1));
    }
};

// Reads the setting from the context and not from the model. It therefore shows what views really
// get, and a test can tell whether the toggle in the controls card has reached them.
struct ReduceMotionLabel {
    Node body(ViewContext& ctx) const {
        return Text(std::string("Reduce motion: ") + (ctx.reduceMotion() ? "on" : "off"))
            .id("reduce-motion");
    }
};

// A counter kept in the view's own state, to show that state survives updates and navigation.
struct LocalCounter {
    Node body(ViewContext& ctx) const {
        // A handle to the stored number and not the number itself. The handler copies the handle
        // and reads the value when pressed, so two presses between two draws still add 2.
        auto count = ctx.state<int>(0);
        return HStack(
            {}, Text("Local: " + std::to_string(*count)),
            Button(Text("Bump").foregroundColor(Color::tint), [count] { count.set(*count + 1); }));
    }
};

// The disabled button would add 100, not 1, so a press that got through by mistake would stand
// out: 3 taps would become 103. It is wrapped in a Node because the modifiers belong to Node,
// while ActionButton is a plain struct.
Node counterCard(ScreenModel& m) {
    return Card{
        "Counter",
        VStack({.alignment = HorizontalAlignment::leading},
               Text("Taps: " + std::to_string(m.taps))
                   .font(Font::system(TextStyle::title3).monospacedDigit()),
               HStack({}, ActionButton{"Add", [&m] { ++m.taps; }},
                      Node(ActionButton{"Disabled", [&m] { m.taps += 100; }, true}).disabled(true)),
               LocalCounter{})};
}

// Each tick raises m.ticks, which is part of this card's Memo key in homePage, so a running ticker
// rebuilds this card and leaves the other memoised ones alone. Monospaced digits keep the text
// from jittering as the number grows.
Node tickerCard(ScreenModel& m) {
    Node ticker = Text("Ticks: " + std::to_string(m.ticks))
                      .font(Font::system(TextStyle::body).monospacedDigit())
                      .id("ticker");
    // The timer exists only while the toggle is on; the next build without it stops the count but
    // keeps the number. Switching on again goes on from there.
    if (m.ticking)
        ticker = std::move(ticker).onTimer(0.04, [&m] { ++m.ticks; });
    return Card{"Timer", VStack({.alignment = HorizontalAlignment::leading}, std::move(ticker),
                                Toggle(Text("Run the ticker"), bind(m.ticking)))};
}

// Each field is echoed by a text under it, which shows that the typed value has reached the model.
// The password is echoed by length alone. That length is in bytes, not letters: "síť" counts as 5
// in UTF-8, since two of its three letters take two bytes.
Node fieldsCard(ScreenModel& m) {
    return Card{"Fields",
                VStack({.alignment = HorizontalAlignment::leading},
                       TextField("Type here", bind(m.typed))
                           .padding(Edges::horizontal, 14)
                           .padding(Edges::vertical, 12)
                           .background(RoundedRectangle(12).fill(Color::clear))
                           .overlay(RoundedRectangle(12).strokeBorder(Color::secondary, 1)),
                       Text("You typed: " + m.typed),
                       SecureField("Password", bind(m.secret))
                           .padding(8)
                           .overlay(RoundedRectangle(8).strokeBorder(Color::tertiary, 1)),
                       Text("Secret length: " + std::to_string(m.secret.size())))};
}

Node controlsCard(ScreenModel& m, Window& window) {
    // Two decimals are enough for the slider's step of 0.05, so neighbouring steps such as 0.35
    // and 0.40 give different texts. The buffer is a local, which works because Text is built from
    // it before the function returns.
    char volume[32];
    std::snprintf(volume, sizeof volume, "Volume: %.2f", m.volume);
    return Card{
        "Controls",
        VStack(
            {.alignment = HorizontalAlignment::leading}, Toggle(Text("Dark mode"), bind(m.dark)),
            Toggle(Text("Reduce motion in the app"),
                   Binding<bool>([&m] { return m.appReducesMotion; },
                                 [&m, &window](bool on) {
                                     // Two places must learn of the change: the model, which the
                                     // toggle reads back, and the window, which passes the setting
                                     // on to the views. A plain bind would do the first and leave
                                     // the window as it was.
                                     m.appReducesMotion = on;
                                     window.setAppReducesMotion(on);
                                 })),
            ReduceMotionLabel{}, Slider(bind(m.volume), 0, 1, 0.05), Text(volume),
            SegmentedPicker({"Easy", "Medium", "Hard"}, bind(m.level)),
            HStack({}, ProgressView(), ProgressView(m.level + 1, 3).frame({.maxWidth = infinity})),
            Link(Text("Quillbrook on the web"), "https://example.com/quillbrook"),
            HStack({.spacing = 14}, Icon("ph-lock").frame(24, 24),
                   Icon("ph-check-circle").frame(24, 24).foregroundColor(colorsFor(m.dark).success),
                   Icon("ph-flame").frame(24, 24).foregroundColor(Color::rgb(0xD9612A)),
                   Icon("ph-snowflake").frame(24, 24).foregroundColor(Color::rgb(0x2E74DE)),
                   Icon("ph-gear-six").frame(24, 24).accessibilityLabel("Settings")))};
}

// Puts the fills, borders, gradients and effects side by side. It takes its palette from the
// model's dark flag and reads no other field, which is why that flag is its whole Memo key.
Node shapesCard(ScreenModel& m) {
    auto const c = colorsFor(m.dark);
    // The dash pattern is 5 drawn and 4 left out, used by the one dashed border below. The other
    // borders pass a plain width.
    StrokeStyle dashed;
    dashed.width = 1.5;
    dashed.dash = {5, 4};
    return Card{
        "Shapes",
        VStack({.alignment = HorizontalAlignment::leading, .spacing = 12},
               Flow(12, RoundedRectangle(14).fill(c.accent).frame(56, 40),
                    Capsule().strokeBorder(c.accent, 2).frame(70, 32),
                    Circle().fill(c.success).frame(32, 32),
                    RoundedRectangle(14).strokeBorder(c.ink3.opacity(0.6), dashed).frame(64, 44),
                    Ellipse().fill(c.error).frame(48, 28)),
               Flow(12,
                    RoundedRectangle(12)
                        .fill(LinearGradient::of({c.accent, Color::rgb(0xE5A50A)},
                                                 UnitPoint::leading, UnitPoint::trailing))
                        .frame(90, 44),
                    RoundedRectangle(12)
                        .fill(RadialGradient::of({c.accent.opacity(0.5), Color::clear},
                                                 UnitPoint{0.85, 0.12}, 4, 60))
                        .frame(90, 44)
                        .background(RoundedRectangle(12).fill(Color::rgb(0x101820))),
                    Text("Shadow")
                        .padding(10)
                        .background(RoundedRectangle(10).fill(c.surface))
                        .shadow(Color::black.opacity(0.25), 6, 0, 3),
                    Text("Turned")
                        .padding(6)
                        .background(Capsule().fill(c.accentSoft))
                        .rotationEffect(-8),
                    Text("Clipped long text")
                        .padding(6)
                        .background(c.successSoft)
                        .frame(70, 30)
                        .clipShape(RoundedRectangle(8))))};
}

// One line for each text style, then texts that each exercise something of their own: a custom
// face, a design, coloured runs, a line limit, tracking, centring and shrinking. The narrow frames
// are part of the cases: without a width limit the long line would not have to be cut, nor the
// centred text to wrap.
Node textCard(ScreenModel& m) {
    auto const c = colorsFor(m.dark);
    // The order here is the order on screen. Each name is printed in the style it names, so a
    // wrong mapping can be seen at once.
    std::vector<std::pair<const char*, TextStyle>> const styles{
        {"largeTitle", TextStyle::largeTitle}, {"title", TextStyle::title},
        {"title2", TextStyle::title2},         {"title3", TextStyle::title3},
        {"headline", TextStyle::headline},     {"body", TextStyle::body},
        {"callout", TextStyle::callout},       {"subheadline", TextStyle::subheadline},
        {"footnote", TextStyle::footnote},     {"caption", TextStyle::caption},
        {"caption2", TextStyle::caption2}};
    std::vector<Node> rows;
    for (auto const& [name, style] : styles)
        rows.push_back(Text(name).font(Font::system(style)));
    return Card{
        "Text",
        VStack(
            {.alignment = HorizontalAlignment::leading, .spacing = 6},
            VStack({.alignment = HorizontalAlignment::leading, .spacing = 2}, std::move(rows)),
            Text("Display serif").font(display(28)).foregroundColor(c.ink),
            Text("Italic black 2024")
                .font(Font::custom("Playfair Display", 28, TextStyle::largeTitle)
                          .weight(FontWeight::black)
                          .italic()
                          .liningFigures()),
            Text("Monospaced 0123456789")
                .font(Font::system(TextStyle::body, FontDesign::monospaced)),
            Text("Serif design").font(Font::system(TextStyle::body, FontDesign::serif)),
            StyledText({TextRun{"Runs with "},
                        TextRun{"their own colour", c.accent, FontWeight::bold},
                        TextRun{" in one text."}}),
            Text("A long line that is cut with an ellipsis after one line because its limit is one")
                .lineLimit(1)
                .frame({.maxWidth = 260, .alignment = Alignment::leading}),
            Text("Chapters")
                .font(Font::system(TextStyle::caption).weight(FontWeight::semibold))
                .tracking(1.2)
                .textCase(TextCase::uppercase)
                .foregroundColor(c.ink3),
            Text("Centred text that wraps onto a second line in its narrow frame")
                .multilineTextAlignment(HorizontalAlignment::center)
                .frame({.maxWidth = 220}),
            Text("Shrinks to fit its frame")
                .font(display(26))
                .lineLimit(1)
                .minimumScaleFactor(0.6)
                .frame({.maxWidth = 200, .alignment = Alignment::leading}))};
}

// Shows the containers: a wrapping flow, an adaptive grid, a sideways scroll view, a spacer row, a
// layered stack and a reader of the measured size. The children are collected in vectors first and
// then moved in, since their number comes from loops.
Node layoutCard(ScreenModel& m) {
    auto const c = colorsFor(m.dark);
    std::vector<Node> chips;
    // Counts the chips so that the one at the level's position is selected: level 0 marks "síť",
    // level 1 "hardware", level 2 "software". The Memo key of this card holds the level for that
    // reason.
    int i = 0;
    for (auto word :
         {"síť", "hardware", "software", "čeština", "matematika", "fyzika", "chemie", "dějepis"})
        chips.push_back(Chip{word, i++ == m.level});
    std::vector<Node> tiles;
    // The tiles may grow without limit in width and are at least 54 high, so they fill whatever
    // columns the grid makes from its minimum of 70.
    for (int t = 1; t <= 6; ++t)
        tiles.push_back(Text(std::to_string(t))
                            .font(display(20))
                            .foregroundColor(c.onAccent)
                            .frame({.maxWidth = infinity, .minHeight = 54})
                            .background(RoundedRectangle(12).fill(c.accent)));
    std::vector<Node> cards;
    // Eight cards are meant to be wider than a narrow screen, so the row has something to scroll
    // sideways.
    for (int k = 1; k <= 8; ++k)
        cards.push_back(Text("Card " + std::to_string(k))
                            .padding(16)
                            .background(RoundedRectangle(14).fill(c.accentSoft)));
    return Card{
        "Layout",
        VStack(
            {.alignment = HorizontalAlignment::leading, .spacing = 12}, Flow(8, std::move(chips)),
            Divider(),
            Grid({GridItem::adaptive(70)}, {.spacing = 10}, std::move(tiles))
                .frame({.maxWidth = infinity}),
            ScrollView(HStack({.spacing = 10}, std::move(cards)), Axis::horizontal, false)
                .frame({.maxWidth = infinity}),
            HStack({}, Text("Leading"), Spacer(), Text("Trailing")).frame({.maxWidth = infinity}),
            ZStack({.alignment = Alignment::topTrailing},
                   RoundedRectangle(12).fill(c.successSoft).frame(120, 60),
                   Text("3")
                       .font(Font::system(TextStyle::caption).bold())
                       .foregroundColor(Color::white)
                       .padding(4)
                       .background(Circle().fill(c.error))),
            GeometryReader([](Size size) {
                // The width is cut to a whole number, so 343.6 reads 343. It is known only once
                // the view has been laid out, so the text is built inside the reader's callback,
                // and the frame fixes just the height.
                return Text("Measured width: " + std::to_string(static_cast<int>(size.width)));
            }).frame({.height = 24}))};
}

// Views that keep the size they ask for: each part is labelled for the browser test that
// measures it.
Node sizesCard(ScreenModel& m) {
    // The labels in this function are the handles for measuring, so renaming one breaks the test
    // that looks for it. Some frames are deliberately too small for their content: 200 makes the
    // first text wrap, 120 lets the second run over.
    auto const c = colorsFor(m.dark);
    // Captures the palette by reference, which is fine because it is called only while this
    // function runs. The canvas further down draws later, so it takes a copy.
    auto dot = [&c] { return Circle().fill(c.accent).frame(12, 12); };
    return Card{
        "Sizes",
        VStack(
            {.alignment = HorizontalAlignment::leading, .spacing = 12},
            // Fixing one axis leaves the other free: this text still wraps to the row.
            HStack({},
                   Text("Fixed only in height, this text wraps to its row")
                       .fixedSize(false, true)
                       .accessibilityLabel("fixed-height-text"),
                   dot())
                .accessibilityLabel("fixed-height-row")
                .frame({.width = 200, .alignment = Alignment::leading}),
            HStack({},
                   Text("Fixed in width, one line")
                       .fixedSize(true, false)
                       .accessibilityLabel("fixed-width-text"),
                   dot())
                .accessibilityLabel("fixed-width-row")
                .frame({.width = 120, .alignment = Alignment::leading}),
            // Framed icons and canvases keep their size beside taller text; a bar spans the row,
            // which is as tall as its text.
            HStack({}, Icon("ph-check-circle").frame(16, 16).accessibilityLabel("row-icon"),
                   Canvas([c](CanvasContext& ctx) {
                       // The ellipse sits 1 inside the 10 by 10 frame on every side, which leaves
                       // room for the stroke, half of which falls outside the path.
                       Path ring;
                       ring.addEllipse({1, 1, 8, 8});
                       ctx.stroke(ring, c.accent, StrokeStyle{});
                   })
                       .frame(10, 10)
                       .accessibilityLabel("row-canvas"),
                   Capsule().fill(c.accent).frame({.width = 3}).accessibilityLabel("row-bar"),
                   Text("Tall").font(display(34)).accessibilityLabel("row-text"))
                .accessibilityLabel("icon-row"),
            HStack({.alignment = VerticalAlignment::bottom},
                   Icon("ph-check-circle").frame(16, 16).accessibilityLabel("bottom-icon"),
                   Text("Low").font(display(34)))
                .accessibilityLabel("bottom-row"),
            VStack({.alignment = HorizontalAlignment::trailing},
                   Icon("ph-lock").frame(16, 16).accessibilityLabel("trailing-icon"),
                   Text("Icon on the trailing side"))
                .accessibilityLabel("trailing-column"),
            ZStack({}, Circle().fill(c.accentSoft).frame(48, 48),
                   Icon("ph-lock").frame(16, 16).accessibilityLabel("stacked-icon"))
                .accessibilityLabel("icon-stack"),
            // A thin bar in an overlay or a stack keeps its width and spans the height.
            Text("Marked by an overlaid bar")
                .padding(Edges::leading, 12)
                .overlay(
                    Capsule().fill(c.accent).frame({.width = 3}).accessibilityLabel("overlay-bar"),
                    Alignment::leading)
                .accessibilityLabel("overlay-host"),
            ZStack({.alignment = Alignment::leading},
                   Rectangle().fill(c.accent).frame({.width = 3}).accessibilityLabel("stack-bar"),
                   Text("Marked by a bar in a stack").padding(Edges::leading, 12))
                .accessibilityLabel("stack-host"),
            // In a stack of fixed height the views that fill share what the others leave; a
            // scroll view among them shrinks to its share.
            VStack({.alignment = HorizontalAlignment::leading},
                   Text("Shared height").accessibilityLabel("share-text"),
                   Rectangle().fill(c.accentSoft).accessibilityLabel("share-shape"),
                   HStack({}, Capsule().fill(c.accent).frame({.width = 3}), Text("Row with a bar"))
                       .accessibilityLabel("share-row"),
                   ScrollView(VStack({.alignment = HorizontalAlignment::leading},
                                     Text("Scrolled 1"), Text("Scrolled 2"), Text("Scrolled 3"),
                                     Text("Scrolled 4"), Text("Scrolled 5"), Text("Scrolled 6")))
                       .accessibilityLabel("share-scroll")
                       .frame({.maxWidth = infinity})
                       .background(c.successSoft))
                .frame({.height = 240})
                .accessibilityLabel("share-host"),
            // Views that overlap paint in their order, whatever positions the earlier one.
            ZStack({.alignment = Alignment::leading},
                   RoundedRectangle(8).fill(c.accent).frame(160, 30).opacity(0.32),
                   Text("Over a faded layer").accessibilityLabel("over-faded"))
                .accessibilityLabel("faded-stack"),
            ZStack({.alignment = Alignment::leading},
                   RoundedRectangle(8).strokeBorder(c.accent, 2).frame(160, 30),
                   Text("Over a bordered layer").accessibilityLabel("over-bordered"))
                .accessibilityLabel("bordered-stack"),
            VStack({.alignment = HorizontalAlignment::leading, .spacing = -10},
                   Text("Pulled up to")
                       .padding(4)
                       .background(c.accentSoft)
                       .overlay(RoundedRectangle(4).strokeBorder(c.accent, 1)),
                   Text("Over the line above").accessibilityLabel("pulled-second"))
                .accessibilityLabel("pulled-stack"),
            // An icon on a shape of its own keeps its colour.
            Icon("ph-lock")
                .font(Font::system(12))
                .foregroundColor(c.error)
                .frame(32, 32)
                .background(Circle().fill(Color::white))
                .overlay(Circle().strokeBorder(c.accent, 1))
                .accessibilityLabel("icon-on-circle"),
            // Texts that shrink start from their own size and stop at their smallest; the level
            // picker changes the size of two of them.
            Text("Fits")
                .font(display(24 + 2.0 * m.level))
                .lineLimit(1)
                .minimumScaleFactor(0.5)
                .accessibilityLabel("fit-fits"),
            Text("Shrinks to fit its frame")
                .font(display(26))
                .lineLimit(1)
                .minimumScaleFactor(0.6)
                .frame({.maxWidth = 200, .alignment = Alignment::leading})
                .accessibilityLabel("fit-shrinks"),
            Text("Never smaller than nine tenths")
                .font(display(24 + 2.0 * m.level))
                .lineLimit(1)
                .minimumScaleFactor(0.9)
                .frame({.maxWidth = 120, .alignment = Alignment::leading})
                .accessibilityLabel("fit-floor"),
            Text("Shrinks onto its two lines rather than three")
                .font(display(26))
                .lineLimit(2)
                .minimumScaleFactor(0.5)
                .frame({.maxWidth = 200, .alignment = Alignment::leading})
                .accessibilityLabel("fit-lines"))
            .accessibilityLabel("sizes-stack")};
}

// Draws a ribbon of seven days and a few extra shapes, all placed from the measured size, so it
// follows the width of the card. Later strokes and fills cover earlier ones, so the order of the
// calls matters. The drawing callback can run after this function has returned, hence the copy of
// the palette.
Node canvasCard(ScreenModel& m) {
    auto const c = colorsFor(m.dark);
    return Card{"Canvas", Canvas([c](CanvasContext& ctx) {
                              double const w = ctx.size().width;
                              double const h = ctx.size().height;
                              // Without a width the seven marks would fall on one point and the
                              // arc would lie left of the edge, so nothing is drawn.
                              if (w <= 0)
                                  return;
                              // The width is split into seven equal cells with a mark in the
                              // middle of each. At a width of 350 a cell is 50 wide and the
                              // centres lie at 25, 75, 125 and so on up to 325.
                              int const days = 7;
                              StrokeStyle bar;
                              bar.width = 11;
                              bar.cap = LineCap::round;
                              // The bar runs from the centre of the first cell to that of the
                              // fourth, 25 to 175 at a width of 350. It is drawn before the marks,
                              // which then cover its round ends: these reach 5.5 past the centres,
                              // the marks 14.
                              Path joins;
                              joins.moveTo({w / days * 0.5, h / 2});
                              joins.lineTo({w / days * 3.5, h / 2});
                              ctx.stroke(joins, c.accent.opacity(0.32), bar);
                              // The first four marks, d from 0 to 3, are in the accent colour and
                              // the other three in the line colour. The 4 here and the 3.5 in the
                              // bar above belong together: change one and the bar no longer ends
                              // on the last coloured mark.
                              for (int d = 0; d < days; ++d) {
                                  Path mark;
                                  // The half step moves from the cell's edge to its centre, and
                                  // the circle's box then starts 14 before it and is 28 wide.
                                  // Dividing the double w by days keeps the fraction.
                                  double const cx = w / days * (d + 0.5);
                                  mark.addEllipse({cx - 14, h / 2 - 14, 28, 28});
                                  ctx.fill(mark, d < 4 ? ShapeStyle(c.accent) : ShapeStyle(c.line));
                              }
                              // Hung on the right edge: the centre stays 30 away from it at any
                              // width, so the radius of 14 and half the stroke still fit.
                              Path arc;
                              arc.addArc({w - 30, 20}, 14, -90, 180);
                              StrokeStyle round;
                              round.width = 3;
                              round.cap = LineCap::round;
                              ctx.stroke(arc, c.success, round);
                              // The move, the turn and the opacity belong to the layer, so the
                              // glow drawn afterwards uses the untouched coordinates. The piece is
                              // centred on the origin, from -7 to 7 and -3 to 3, so it turns about
                              // its own middle and that middle ends up at 30, 20.
                              ctx.drawLayer([&](CanvasContext& layer) {
                                  layer.translate(30, 20);
                                  layer.rotate(30);
                                  layer.setOpacity(0.8);
                                  Path piece;
                                  piece.addRoundedRect({-7, -3, 14, 6}, 3);
                                  layer.fill(piece, Color::rgb(0x7B4AC8));
                              });
                              // A strip of 8 along the bottom edge, from y = 52 at the height of
                              // 60. The gradient starts at the middle of that edge and fades out
                              // over half the width, so it reaches clear at both sides.
                              Path glow;
                              glow.addRect({0, h - 8, w, 8});
                              ctx.fill(glow,
                                       RadialGradient::of({c.accent.opacity(0.4), Color::clear},
                                                          UnitPoint{0.5, 1}, 0, w / 2));
                          })
                              .frame({.height = 60, .maxWidth = infinity})
                              .id("ribbon")};
}

// Each gesture writes its outcome into the model as text, and the line under the target prints it,
// so a test can check the coordinates without looking into the page's events. All three results
// are in the card's Memo key.
Node gestureCard(ScreenModel& m) {
    auto const c = colorsFor(m.dark);
    return Card{
        "Gestures",
        VStack(
            {.alignment = HorizontalAlignment::leading},
            Text("Tap a cell")
                .frame(240, 96)
                .background(RoundedRectangle(10).fill(c.accentSoft))
                .onTapGestureAt([&m](Point p) {
                    // The 240 by 96 area is read as four columns of 60 and three rows of 32. A tap
                    // at 130, 40 gives "2,1". A tap exactly on the right edge would give column 4,
                    // and one slightly outside could be negative; the clamp brings both back to a
                    // real cell.
                    int const column = std::clamp(static_cast<int>(p.x / 60), 0, 3);
                    int const row = std::clamp(static_cast<int>(p.y / 32), 0, 2);
                    m.tapped = std::to_string(column) + "," + std::to_string(row);
                }),
            Text("Cell: " + m.tapped),
            Text("Drag me")
                .frame(240, 72)
                .background(RoundedRectangle(10).fill(c.successSoft))
                .onDrag(
                    [&m](const DragValue& v) {
                        // While the drag goes on the distance is merely cut to whole numbers, so a
                        // move of 39.7 reads "moving 39". The first word keeps this text apart
                        // from the final one.
                        m.dragged = "moving " +
                                    std::to_string(static_cast<int>(v.translation().x)) + "," +
                                    std::to_string(static_cast<int>(v.translation().y));
                    },
                    [&m](const DragValue& v) {
                        // The end result is rounded instead, so 39.7 reads "ended 40". A test that
                        // drags by a whole distance gets that number even when the page reports it
                        // a little short.
                        m.dragged =
                            "ended " +
                            std::to_string(static_cast<int>(std::round(v.translation().x))) + "," +
                            std::to_string(static_cast<int>(std::round(v.translation().y)));
                    }),
            Text("Drag: " + m.dragged),
            HStack({},
                   Button(Text("Save (Ctrl+S)").foregroundColor(Color::tint), [&m] { ++m.saved; })
                       .keyboardShortcut("s", KeyModifiers::control),
                   Text("Saved: " + std::to_string(m.saved))))};
}

// The buttons open nothing themselves: they set a flag, the detail text or the path, and
// testScreen and its navigation stack are bound to those fields. The lines below print the
// outcome, including how often the sheet was dismissed. The proxy is copied into the handler
// because the parameter is a reference, and "bottom" must match the id of the last text in
// homePage.
Node presentationsCard(ScreenModel& m, const ScrollProxy& proxy) {
    return Card{
        "Presentations",
        VStack({.alignment = HorizontalAlignment::leading},
               Flow(8, ActionButton{"Open sheet", [&m] { m.sheetOpen = true; }},
                    ActionButton{"Open detail", [&m] { m.detail = "Notes"; }, true},
                    ActionButton{"Show alert", [&m] { m.alertOpen = true; }, true},
                    ActionButton{"Show dialog", [&m] { m.dialogOpen = true; }, true},
                    ActionButton{"Open lesson", [&m] { m.path.push_back("1"); }},
                    ActionButton{"Scroll to end",
                                 [proxy] { proxy.scrollTo("bottom", UnitPoint::bottom); }, true}),
               Text(std::string("Sheet: ") + (m.sheetOpen ? "open" : "closed")).id("sheet-status"),
               Text("Sheet dismissals: " + std::to_string(m.sheetDismissals)),
               Text("Detail: " + m.detail.value_or("none")),
               Text("Alert answer: " + m.alertAnswer))};
}

Node motionCard(ScreenModel& m) {
    auto const c = colorsFor(m.dark);
    // Two animations are kept apart by the value each one watches: the spring runs when the
    // feedback comes or goes, the ease-out when the level changes the width of the bar. That width
    // is 60, 130 or 200 for the levels 0, 1 and 2.
    auto const feedback = Animation::spring(0.32, 0.82);
    return Card{
        "Motion",
        VStack({.alignment = HorizontalAlignment::leading},
               ActionButton{m.feedbackShown ? "Hide feedback" : "Show feedback",
                            [&m] { m.feedbackShown = !m.feedbackShown; }, true},
               If(m.feedbackShown,
                  HStack({}, Icon("ph-check-circle").frame(16, 16), Text("Correct, well done"))
                      .font(Font::system(TextStyle::subheadline).weight(FontWeight::semibold))
                      .foregroundColor(c.success)
                      .padding(Edges::horizontal, 14)
                      .padding(Edges::vertical, 10)
                      .frame({.maxWidth = infinity, .alignment = Alignment::leading})
                      .background(RoundedRectangle(12).fill(c.successSoft))
                      .transition(Transition::scaledAndFaded(0.96, UnitPoint::leading))
                      .id("feedback")),
               Capsule()
                   .fill(c.accent)
                   .frame(60.0 + 70.0 * m.level, 8)
                   .animation(Animation::easeOut(0.28), m.level)
                   .id("progress-fill"))
            .animation(feedback, m.feedbackShown)};
}

// Both strings are ordinary text that happens to look like markup, and they should be readable on
// the page as written. If the page took them as markup, window.__pwned would be set, to 1 by the
// first and to 2 by the second, so a test can see which one ran.
Node xssCard() {
    return Card{"Texts from outside", VStack({.alignment = HorizontalAlignment::leading},
                                             Text("<script>window.__pwned = 1</script>"),
                                             Text("<img src=x onerror=\"window.__pwned = 2\">"))};
}

// The pager and the button share m.page, so a swipe updates the text and a press moves the pager.
// Pages count from 0 in the model and from 1 on screen. The number 3 appears in the loop, in the
// text and in the button's modulo, and the three must change together; the modulo leads from page
// 2 back to 0.
Node pagerCard(ScreenModel& m) {
    auto const c = colorsFor(m.dark);
    std::vector<Node> pages;
    // The middle slide has another colour, so a picture of the pager shows which way it moved. The
    // horizontal padding lies outside the background and leaves a gap between neighbours.
    for (int p = 0; p < 3; ++p)
        pages.push_back(Text("Slide " + std::to_string(p + 1))
                            .font(display(24))
                            .foregroundColor(c.onAccent)
                            .frame({.maxWidth = infinity, .maxHeight = infinity})
                            .background(RoundedRectangle(14).fill(p == 1 ? c.success : c.accent))
                            .padding(Edges::horizontal, 4));
    return Card{
        "Pages",
        VStack(
            {.alignment = HorizontalAlignment::leading},
            PagedView(bind(m.page), std::move(pages)).frame({.height = 110, .maxWidth = infinity}),
            HStack({}, Text("Page " + std::to_string(m.page + 1) + " of 3"), Spacer(),
                   Button(Text("Next page").foregroundColor(Color::tint),
                          [&m] { m.page = (m.page + 1) % 3; })))};
}

// Rows kept by identity while their siblings come and go: the last letter typed into a row's
// note inserts a row at the top (+), removes the last other row (-) or moves the row to the
// top (^), so a focused field stays in a list that changes around it.
void noteRow(ScreenModel& m, const std::string& key, std::string note) {
    // Read before the note is moved away. An empty note has no last letter, and back() on it would
    // be undefined, so a zero character stands in and matches none of the cases.
    char const last = note.empty() ? '\0' : note.back();
    m.rowNotes[key] = std::move(note);
    auto& rows = m.rows;
    if (last == '+') {
        // The counter only goes up, so a name such as "n2" is not given out again after its row
        // was removed. The names serve as identities and have to be unique.
        rows.insert(rows.begin(), "n" + std::to_string(++m.rowsAdded));
    } else if (last == '-') {
        // Searches from the end for a row other than the one being typed in, so the focused field
        // is not removed. If it is the only row left, nothing happens.
        auto other = std::find_if(rows.rbegin(), rows.rend(), [&](auto& r) { return r != key; });
        // A reverse iterator's base lies one element further on, so the iterator is advanced
        // first. With rows a, b, c and the key c, the search stops at b; its own base is c, the
        // base after the step is b, and b is erased.
        if (other != rows.rend())
            rows.erase(std::next(other).base());
    } else if (last == '^') {
        // Erased before it is inserted, so the key is in the list once at any time and the row
        // keeps its identity. With rows a, b, c and the key c the result is c, a, b.
        std::erase(rows, key);
        rows.insert(rows.begin(), key);
    }
}

// The row's name is also its identity, so the ui layer can match a moved row with its old field
// instead of making a new one. Each binding captures the name by value: the list it came from
// changes while the binding is in use.
Node reorderCard(ScreenModel& m) {
    return Card{"Reordering",
                VStack({.alignment = HorizontalAlignment::leading},
                       ForEach(
                           m.rows,
                           [&m](const std::string& key) {
                               return HStack(
                                   {}, Text("Row " + key),
                                   TextField("Note " + key, Binding<std::string>(
                                                                [&m, key] {
                                                                    // A lookup with find and not with the index
                                                                    // operator, which would add an empty note. Merely
                                                                    // drawing the row would then change m.rowNotes, and
                                                                    // with it the card's Memo key.
                                                                    auto it = m.rowNotes.find(key);
                                                                    return it == m.rowNotes.end()
                                                                               ? std::string()
                                                                               : it->second;
                                                                },
                                                                [&m, key](std::string v) {
                                                                    noteRow(m, key, std::move(v));
                                                                })));
                           },
                           [](const std::string& key) { return key; }))
                    .accessibilityIdentifier("reordering")};
}

// Gives the media cards the same Card and ActionButton as the rest of the screen without exposing
// these types, which are local to this file. All their buttons take the quiet form, hence the
// fixed true. Title, content and action are moved on, since each call uses its arguments once.
CardLook cardLook() {
    return {[](std::string title, Node content) {
                return Node(Card{std::move(title), std::move(content)});
            },
            [](std::string label, std::function<void()> action) {
                return Node(ActionButton{std::move(label), std::move(action), true});
            }};
}

// Puts the cards into a scroll view with a bar fixed at the bottom. Each Memo lists the model
// fields its card reads, and the two must stay in step: a card that starts to read a field missing
// from its tuple would go on showing the old value. The speech and tone cards have no Memo,
// because what they show lives in their own demo objects and not in the model. The bar's Check
// button raises the same count as the Add button of the counter card.
Node homePage(ScreenModel& m, Window& window) {
    auto const c = colorsFor(m.dark);
    // The reader supplies the proxy that the presentations card needs for scrolling to the end.
    // The palette is copied into the callback, as it is a local, while the model and the window
    // are taken by reference and must outlive the page.
    return ScrollViewReader([&m, &window, c](ScrollProxy proxy) {
               return ScrollView(
                   VStack({.alignment = HorizontalAlignment::leading, .spacing = 16},
                          Text("Every primitive of the ui layer on one screen.")
                              .foregroundColor(c.ink2),
                          // Each card is built again only when what it shows changes, as
                          // the app's screens do.
                          Memo{std::tuple{m.taps}, [&m] { return counterCard(m); }},
                          Memo{std::tuple{m.ticking, m.ticks}, [&m] { return tickerCard(m); }},
                          Memo{std::tuple{m.typed, m.secret}, [&m] { return fieldsCard(m); }},
                          Memo{std::tuple{m.sheetOpen, m.sheetDismissals, m.detail, m.alertAnswer},
                               [&m, proxy] { return presentationsCard(m, proxy); }},
                          Memo{std::tuple{m.dark, m.appReducesMotion, m.volume, m.level},
                               [&m, &window] { return controlsCard(m, window); }},
                          Memo{std::tuple{m.dark, m.feedbackShown, m.level},
                               [&m] { return motionCard(m); }},
                          Memo{std::tuple{m.dark}, [&m] { return shapesCard(m); }},
                          Memo{std::tuple{m.dark}, [&m] { return textCard(m); }},
                          Memo{std::tuple{m.dark, m.level}, [&m] { return layoutCard(m); }},
                          Memo{std::tuple{m.dark, m.level}, [&m] { return sizesCard(m); }},
                          Memo{std::tuple{m.dark}, [&m] { return canvasCard(m); }},
                          Memo{std::tuple{m.dark, m.tapped, m.dragged, m.saved},
                               [&m] { return gestureCard(m); }},
                          Memo{std::tuple{m.dark, m.page}, [&m] { return pagerCard(m); }},
                          Memo{std::tuple{m.rows, m.rowNotes}, [&m] { return reorderCard(m); }},
                          speechCard(cardLook(), m.speakOnOpen), toneCard(cardLook()),
                          Memo{std::tuple<>{}, [] { return xssCard(); }},
                          Text("End of the screen").id("bottom"))
                       .padding(16)
                       .frame({.maxWidth = infinity, .alignment = Alignment::leading}));
           })
        .safeAreaBar(Edges::bottom,
                     HStack({}, Text("Taps " + std::to_string(m.taps)).foregroundColor(c.ink2),
                            ActionButton{"Check", [&m] { ++m.taps; }})
                         .padding(Edges::horizontal, 16)
                         .padding(Edges::top, 8)
                         .padding(Edges::bottom, 4)
                         .background(c.paper.opacity(0.92)),
                     8)
        .navigationTitle("Quillbrook UI")
        .background(c.paper);
}

// Built for one entry of m.path. Next lesson pushes a further entry instead of replacing this one,
// so from lesson 1 the path becomes "1", "2", and going back returns to lesson 1. The page has a
// LocalCounter, whose count belongs to the page's own view state.
Node lessonPage(ScreenModel& m, const std::string& route) {
    auto const c = colorsFor(m.dark);
    // The route must start with a number, as std::stoi throws on anything else. The first route is
    // the "1" of the Open lesson button, and later ones are made from number + 1.
    int const number = std::stoi(route);
    std::vector<Node> rows;
    // The first of the four slides has a check mark and the others a circle, whatever the lesson,
    // so the rows are the same on every page.
    for (int s = 1; s <= 4; ++s)
        rows.push_back(HStack(
            {}, Icon(s == 1 ? "ph-check" : "ph-circle").frame(20, 20).foregroundColor(c.accent),
            Text("Slide " + std::to_string(s))));
    return List(ListStyle::insetGrouped, Section(Text("Slides"), std::move(rows)),
                Section(Text("More"), LocalCounter{},
                        Text("Locked row").foregroundColor(c.ink3).disabled(true)))
        .listRowBackground(c.surface)
        .background(c.paper)
        .navigationTitle("Lesson " + route)
        .navigationSubtitle("Networking, year " + std::to_string(number))
        .navigationTitleInline()
        .tabBarHidden()
        .toolbarItem(ToolbarPlacement::primaryAction,
                     Button(Text("Next lesson").foregroundColor(Color::tint),
                            [&m, number] { m.path.push_back(std::to_string(number + 1)); }));
}

// A second tab with a navigation stack of its own, so it has a title bar like the first. It prints
// the shared tap count, which shows that both tabs read one model.
Node statsTab(ScreenModel& m) {
    auto const c = colorsFor(m.dark);
    // The path is a constant empty list, so this stack stays on its root and its destination
    // builder has no route to show; an empty Node is enough there.
    return NavigationStack<std::string>(
        Binding<std::vector<std::string>>::constant({}),
        VStack({}, Text("Statistics").font(display(28)),
               Text("Taps so far: " + std::to_string(m.taps)))
            .frame({.maxWidth = infinity, .maxHeight = infinity})
            .background(c.paper)
            .navigationTitle("Stats"),
        [](const std::string&) { return Node(); }, [](const std::string& r) { return r; });
}

} // namespace

// Called again to describe the screen from the model as it is now. The pages of both tabs are
// built on each call, whichever is selected, and the Memos in homePage keep that cheap. The
// palette, text colour, tint and colour scheme are set last, so they wrap the tabs and everything
// attached to them. Closing a sheet, the alert or the dialog goes through the same bound fields
// that opened it.
Node testScreen(ScreenModel& m, Window& window) {
    auto const c = colorsFor(m.dark);
    // Turns a path entry into its page. It captures the model by reference, so a page built later
    // reads the current values.
    std::function<Node(const std::string&)> destination = [&m](const std::string& route) {
        return lessonPage(m, route);
    };
    // The route itself is the identity of a page, so lessons "1" and "2" are different pages with
    // separate state.
    std::function<std::string(const std::string&)> key = [](const std::string& route) {
        return route;
    };
    // The tab ids "home" and "stats" are the values that m.tab takes, so the model's starting
    // value has to be one of them. The path is bound as well, which lets any handler navigate by
    // changing the vector.
    return TabView(bind(m.tab), {Tab{"home", "Subjects", "ph-squares-four",
                                     NavigationStack<std::string>(bind(m.path), homePage(m, window),
                                                                  destination, key)},
                                 Tab{"stats", "Stats", "ph-chart-bar", statsTab(m)}})
        .sheet(
            bind(m.sheetOpen),
            [&m] {
                // Worked out from the model when the sheet's content is built, so the sheet
                // follows a change of m.dark. The palette is also put into the sheet's
                // environment, where the Close button looks for its colours. That button only
                // clears the flag; the dismissal callback does the counting.
                auto const s = colorsFor(m.dark);
                return VStack({.spacing = 16}, Text("In the sheet").font(display(24)),
                              Text("Swipe down, press Escape, click outside or close."),
                              ActionButton{"Close", [&m] { m.sheetOpen = false; }})
                    .padding(24)
                    .frame(
                        {.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::top})
                    .background(s.paper)
                    .foregroundColor(s.ink)
                    .environment<ColorsKey>(s)
                    .preferredColorScheme(m.dark ? ColorScheme::dark : ColorScheme::light);
            },
            SheetOptions{{SheetDetent::medium, SheetDetent::large}, true},
            [&m] { ++m.sheetDismissals; })
        .sheet<std::string>(
            bind(m.detail), [](const std::string& d) { return d; },
            [&m](const std::string& d) {
                // This sheet is bound to the text in m.detail and not to a flag: it is open while
                // there is a text, and the text is both its content and its identity. The
                // LocalCounter inside has a count separate from those on the pages.
                auto const s = colorsFor(m.dark);
                return VStack({}, Text("Detail: " + d).font(display(22)), LocalCounter{})
                    .padding(24)
                    .frame(
                        {.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::top})
                    .background(s.paper)
                    .foregroundColor(s.ink)
                    .environment<ColorsKey>(s);
            })
        .alert(
            "Delete your notes?", bind(m.alertOpen),
            {AlertButton{"Keep", ButtonRole::cancel, [&m] { m.alertAnswer = "kept"; }},
             AlertButton{"Delete", ButtonRole::destructive, [&m] { m.alertAnswer = "deleted"; }}},
            "This cannot be undone.")
        .confirmationDialog("Export the notes", bind(m.dialogOpen),
                            {AlertButton{"Download as text", ButtonRole::none,
                                         [&window] {
                                             // The page hands the browser a small text file. Its
                                             // content has letters beyond ASCII, so a test that
                                             // reads the download also sees whether the encoding
                                             // survived.
                                             window.page().download("notes.txt", "text/plain",
                                                                    "Síť a hardware\n");
                                         }},
                             AlertButton{"Cancel", ButtonRole::cancel, {}}})
        .environment<ColorsKey>(c)
        .foregroundColor(c.ink)
        .tint(c.accent)
        .preferredColorScheme(m.dark ? ColorScheme::dark : ColorScheme::light);
}

} // namespace qb::e2e

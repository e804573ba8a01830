/*
 * Builds a demo screen that shows the kit's widgets in their various states. kitScreen picks one
 * of four sections by the model's section number, puts a row of switches above it and wraps the
 * result in a navigation stack that can open a sample exercise page. Widgets keep no demo state
 * here: their callbacks and bindings write to the KitModel, and the next build of the screen reads
 * it again. The model is held by reference throughout, so it has to outlive the nodes.
 */
#include "KitScreen.h"

#include "platform/MainQueue.h"
#include "theme/Subject.h"
#include "theme/kit/Badge.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/ConfettiBurst.h"
#include "theme/kit/ExercisePage.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/FlowLayout.h"
#include "theme/kit/IndexVisuals.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/ProgressBar.h"
#include "theme/kit/QuestionWidgets.h"
#include "theme/kit/SectionTitle.h"
#include "theme/kit/StepRow.h"
#include "theme/kit/Surface.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Navigation.h"
#include "ui/Text.h"

namespace qb::kitscreen {

namespace {

using namespace ui;

// Both closures refer to the caller's variable, so it must live as long as the binding. Reading
// gives a copy and writing replaces the whole value. Two fields bound to the same variable share
// their text: the wide "Right" field and the compact "a" field both edit typedRight.
template <typename T>
Binding<T> bind(T& value) {
    return Binding<T>([&value] { return value; }, [&value](T v) { value = std::move(v); });
}

// A labelled group of widgets.
Node group(std::string title, std::vector<Node> children) {
    // The title becomes the first child, so a group of n widgets yields n + 1 nodes in one column.
    // The children are taken by value, which lets the loop move them out without touching anything
    // of the caller's.
    std::vector<Node> all;
    all.push_back(SectionTitle{std::move(title)});
    for (Node& child : children) {
        all.push_back(std::move(child));
    }
    return VStack({.alignment = HorizontalAlignment::leading, .spacing = 10}, std::move(all));
}

Node controls(KitModel& m) {
    // Every copy of this closure raises the same counter, so the "Taps" line shows whether a
    // widget passed its tap on, whichever one was pressed. The disabled buttons get it too, so a
    // tap that slips through them would show in the count.
    auto tap = [&m] { ++m.taps; };
    // The samples include the limits of each widget. The progress bars go from 0 over 0.01 and 0.5
    // to 1.7, which lies beyond a full bar, and ProgressLine{0, 0} has a total of zero. The badges
    // end with one that has neither text nor icon. StepRow takes its number and icon as optionals,
    // so the "With symbol" row passes no number.
    return VStack(
        {.alignment = HorizontalAlignment::leading, .spacing = 22},
        group(
            "Buttons",
            {PrimaryButton{"Primary", tap},
             styledButton(Text("Quiet"), tap, SolidButtonStyle{.wide = true, .quiet = true}),
             styledButton(Text("Disabled"), tap, SolidButtonStyle{.wide = true, .quiet = false})
                 .disabled(true),
             Text("Taps: " + std::to_string(m.taps)),
             FlowLayout{8}(
                 {PillButton{"Pill", tap},
                  styledButton(Text("Selected"), tap,
                               ChipStyle{.selected = true, .compact = false, .tone = std::nullopt}),
                  styledButton(
                      Text("Toned"), tap,
                      ChipStyle{.selected = false, .compact = false, .tone = Rgb{0x12908A}}),
                  styledButton(
                      Text("Toned on"), tap,
                      ChipStyle{.selected = true, .compact = false, .tone = Rgb{0x12908A}}),
                  styledButton(Text("Off"), tap, ChipStyle{}).disabled(true),
                  SegChip{"Seg on", true, tap}, SegChip{"Seg off", false, tap},
                  WordChip{"word", tap},
                  styledButton(
                      Text("Compact on"), tap,
                      ChipStyle{.selected = true, .compact = true, .tone = std::nullopt})})}),
        group("Card and surfaces", {GlassCard{Text("A glass card holds page content.")},
                                    softSurface(Text("Soft surface, radius 14").padding(12), 14)}),
        group("Step rows",
              {softSurface(
                  VStack({.alignment = HorizontalAlignment::leading, .spacing = 6},
                         StepRow{1, "Done", true, false, false, std::nullopt},
                         StepRow{2, "Current", false, true, false, std::nullopt},
                         StepRow{3, "Open", false, false, false, std::nullopt},
                         StepRow{std::nullopt, "With symbol", false, false, false, PhIcon::play},
                         StepRow{5, "Locked", false, false, true, std::nullopt})
                      .padding(12),
                  14)}),
        group("Progress", {ProgressBar{0, 8, std::nullopt, std::nullopt},
                           ProgressBar{0.01, 8, std::nullopt, std::nullopt},
                           ProgressBar{0.5, 8, std::nullopt, std::nullopt},
                           ProgressBar{1.7, 8, std::nullopt, std::nullopt}, ProgressLine{3, 10},
                           ProgressLine{0, 0}}),
        group("Badges", {HStack({.spacing = 10}, Badge{"7", std::nullopt, 34, true},
                                Badge{"7", std::nullopt, 34, false},
                                Badge{std::nullopt, PhIcon::check, 34, true},
                                Badge{std::nullopt, PhIcon::lock, 34, false},
                                Badge{"Long text", std::nullopt, 44, true},
                                Badge{std::nullopt, std::nullopt, 34, true})}));
}

// The optional flag on cards, chips and fields has three values: nullopt for not yet checked, true
// for right and false for wrong. For chips it is independent of the selection, so "Plzeň" is right
// without being selected. The palette is passed on explicitly to the feedback widgets, while the
// cards and fields are built without it.
Node questions(KitModel& m, const Palette& palette) {
    auto tap = [&m] { ++m.taps; };
    return VStack(
        {.alignment = HorizontalAlignment::leading, .spacing = 22},
        group(
            "Question cards",
            {QuestionCard{1, "Which is the capital of the Czech Republic?", std::nullopt,
                          [tap] {
                              // The card receives a function that builds its content rather than
                              // the content itself. That function holds its own copy of tap, so it
                              // does not depend on this function's local variable still existing
                              // when it runs.
                              return VStack(
                                  {.spacing = 8},
                                  OptionChip{"Brno (unchecked)", false, std::nullopt, tap},
                                  OptionChip{"Praha (selected)", true, std::nullopt, tap},
                                  OptionChip{"Praha (right)", true, true, tap},
                                  OptionChip{"Ostrava (wrong)", true, false, tap},
                                  OptionChip{"Plzeň (right, not selected)", false, true, tap});
                          }},
             QuestionCard{2, "Marked right", true, [] { return Text("Content of a right card"); }},
             QuestionCard{0, std::nullopt, false,
                          [] { return Text("Number 0 alone, marked wrong"); }},
             QuestionCard{std::nullopt, std::nullopt, std::nullopt,
                          [] { return Text("No header at all"); }}}),
        group("Word fields", {WordField{bind(m.typed), "Type the answer", std::nullopt,
                                        std::nullopt, false, false, PhIcon::magnifyingGlass},
                              WordField{bind(m.typedRight), "Right", true, std::nullopt, false,
                                        false, std::nullopt},
                              WordField{bind(m.typedWrong), "Wrong", false, std::nullopt, false,
                                        false, std::nullopt},
                              WordField{bind(m.secret), "Secure", std::nullopt, std::nullopt, false,
                                        true, PhIcon::lock},
                              HStack({.spacing = 8}, Text("Compact:"),
                                     WordField{bind(m.typedRight), "a", true, std::nullopt, true,
                                               false, PhIcon::lock},
                                     WordField{bind(m.typedWrong), "b", false, std::nullopt, true,
                                               false, std::nullopt})}),
        group("Word slots", {WordSlot{true, [] { return Text("Drop a word here"); }},
                             WordSlot{false,
                                      [tap] {
                                          return Node(WordChip{"placed", tap});
                                      }}}),
        group("Feedback",
              {FeedbackLine{"Correct, well done.", "ok", palette},
               FeedbackLine{"Almost: check the accents.", "warn", palette},
               FeedbackLine{"Not quite, try again.", "err", palette},
               Meaning{"pes = dog", palette, true}, Hint{"Hint: the answer has five letters."}}));
}

// Takes the dark flag besides the palette because accents and subject icons are worked out from a
// ColorMode, which the palette argument is not used to supply.
Node index(const Palette& palette, bool dark) {
    ColorMode mode = dark ? ColorMode::dark : ColorMode::light;
    // The style is dereferenced without a test, so the ids used here and for "cz" below must be
    // ones subjectStyle knows. The id "unknown" is therefore handed only to SubjectIcon, which
    // does its own lookup.
    Accent wifi = makeAccent(subjectStyle("wifi")->hex, toneFor(mode));
    Accent mat = makeAccent(subjectStyle("function")->hex, toneFor(mode));
    Accent de = makeAccent(subjectStyle("de")->hex, toneFor(mode));
    // The pairs of numbers are done and total. The covers show a part (4 of 10), an empty subject
    // (0 of 0), a finished one (12 of 12) and a bare start (1 of 30). The spectrum bar gets three
    // such pairs, 16 of 42 together, one of them with nothing done.
    return VStack(
        {.alignment = HorizontalAlignment::leading, .spacing = 22},
        group("Index cards", {IndexCard{"Networks and protocols", "Year 1 · 12 lessons", "1",
                                        std::nullopt, IndexProgress{3, 12}},
                              IndexCard{"Without progress or subtitle", std::nullopt, std::nullopt,
                                        PhIcon::books, std::nullopt}}),
        group("Subject covers",
              {HStack({.spacing = 12},
                      SubjectCover{"Computer networks", PhIcon::wifiHigh, "PS", wifi, 4, 10},
                      SubjectCover{"Mathematics", PhIcon::function, "MAT", mat, 0, 0}),
               HStack({.spacing = 12}, SubjectCover{"German", PhIcon::translate, "NJ", de, 12, 12},
                      SubjectCover{"Czech", PhIcon::bookOpenText, "ČJ",
                                   makeAccent(subjectStyle("cz")->hex, toneFor(mode)), 1, 30})}),
        group(
            "Spectrum bar",
            {SpectrumBar{{{wifi, 4, 10}, {mat, 0, 20}, {de, 12, 12}}, 8, uiColor(palette.sunken)}}),
        group("Subject icons",
              {HStack({.spacing = 10}, SubjectIcon{"wifi", true, 40, mode},
                      SubjectIcon{"de", true, 40, mode}, SubjectIcon{"function", true, 40, mode},
                      SubjectIcon{"wifi", false, 40, mode},
                      SubjectIcon{"unknown", true, 40, mode})}));
}

Node iconsAndFlow(KitModel& m, ui::Color accentText) {
    std::vector<Node> all;
    // New icons appear here by themselves, since the list comes from allPhIcons(). The number in
    // the group title below is plain text and has to be kept in step by hand.
    for (PhIcon icon : allPhIcons()) {
        all.push_back(PhIconView{icon, 24});
    }
    // Fixed-size boxes to compare the page's flow layout with `arrange`.
    auto box = [](const char* id, double w, double h) {
        // The id becomes the accessibility label, which gives each otherwise identical box a name
        // to be found by.
        return RoundedRectangle(4)
            .fill(Color::rgb(0x8F8577, 0.45))
            .frame(w, h)
            .accessibilityLabel(id);
    };
    // With a gap of 8 in a width of 250, boxes a and b take 100 + 8 + 100 = 208; c would need 316
    // and so goes to a second row. Boxes d and e take only 128 and share a row, where their
    // heights of 20 and 40 show how unequal items line up. The confetti appears only once m.burst
    // holds a start time; each press replaces that time, and nothing here clears it.
    return VStack(
        {.alignment = HorizontalAlignment::leading, .spacing = 22},
        group("All 66 icons", {Node(FlowLayout{10}(std::move(all))).foregroundColor(accentText)}),
        group("Label", {PhLabel{"Settings", PhIcon::gearSix, 20}}),
        group(
            "Flow layout",
            {FlowLayout{8}({box("flow-a", 100, 30), box("flow-b", 100, 30), box("flow-c", 100, 30)})
                 .frame(FrameSpec{.width = 250, .alignment = Alignment::topLeading}),
             FlowLayout{8}({box("flow-d", 60, 20), box("flow-e", 60, 40)})
                 .frame(FrameSpec{.width = 250, .alignment = Alignment::topLeading})}),
        group("Confetti",
              {PrimaryButton{"Burst", [&m] { m.burst = std::chrono::steady_clock::now(); }},
               ZStack({},
                      softSurface(
                          Text("Celebration").frame(FrameSpec{.height = 260, .maxWidth = infinity}),
                          20),
                      m.burst ? Node(ConfettiBurst{*m.burst, 2.4}) : Empty())
                   .frame(FrameSpec{.height = 260})}));
}

// The page body and the bottom bar are separate arguments: the question scrolls with the page
// content, while the "Check" action and its feedback belong to the bar. The sample is fixed, so
// tapping an option or "Check" only raises the tap counter and changes neither the selection nor
// the feedback.
Node exercisePage(KitModel& m, const Palette& palette) {
    return glassBottomBar(
        ExercisePage{"Capitals", "Pick the capital, then check.", true,
                     [&m] {
                         return VStack(
                             {.alignment = HorizontalAlignment::leading, .spacing = 12},
                             QuestionCard{1, "Capital of Slovakia?", std::nullopt,
                                          [&m] {
                                              return VStack(
                                                  {.spacing = 8},
                                                  OptionChip{"Bratislava", true, std::nullopt,
                                                             [&m] { ++m.taps; }},
                                                  OptionChip{"Košice", false, std::nullopt,
                                                             [&m] { ++m.taps; }});
                                          }},
                             Hint{"Tap an option."});
                     }},
        BottomAction{"Check", [&m] { ++m.taps; },
                     [palette] {
                         // The palette is captured by copy because the parameter is a reference,
                         // and this function may run after the caller's palette is gone.
                         return FeedbackLine{"Correct, well done.", "ok", palette};
                     }});
}

} // namespace

Node kitScreen(KitModel& m, Window&) {
    // Worked out anew at each build, so a change of m.dark reaches the colours with the next one.
    Palette palette = themePalette(m.dark ? ColorMode::dark : ColorMode::light);
    // The order of these names, the loop bound of 4 and the switch below belong together: a name's
    // index is the section number it selects. A new section needs a change in all three.
    const char* names[] = {"Controls", "Questions", "Index", "Icons"};
    std::vector<Node> tabs;
    for (int i = 0; i < 4; ++i) {
        // The index is captured by value, since each chip needs its own number and the loop
        // variable is gone by the time of a tap.
        tabs.push_back(SegChip{names[i], m.section == i, [&m, i] { m.section = i; }});
    }
    // The label names the mode a tap leads to, not the current one. This chip and the next are
    // actions rather than sections, so they are never drawn as selected.
    tabs.push_back(SegChip{m.dark ? "Light" : "Dark", false, [&m] { m.dark = !m.dark; }});
    // Replaces the whole path, so the stack holds exactly one pushed page whatever it held before.
    tabs.push_back(SegChip{"Exercise page", false, [&m] { m.path = {"exercise"}; }});
    Node body;
    switch (m.section) {
    case 0:
        body = controls(m);
        break;
    case 1:
        body = questions(m, palette);
        break;
    case 2:
        body = index(palette, m.dark);
        break;
    // Takes section 3, the icons, and also any number out of range, so the body is always filled.
    default:
        body = iconsAndFlow(m, uiColor(palette.accent.text));
        break;
    }
    // The chips and the body are moved into the page here and must not be used afterwards.
    Node home =
        Node(Paper{ScrollView(VStack({.alignment = HorizontalAlignment::leading, .spacing = 18},
                                     FlowLayout{8}(std::move(tabs)), std::move(body))
                                  .padding(16))})
            .navigationTitle("UI kit");
    // The route's text is ignored, so any entry in the path opens the same exercise page. The
    // palette is copied into the closure because it is a local variable of this function.
    std::function<Node(const std::string&)> destination = [&m, palette](const std::string&) {
        return Node(Paper{exercisePage(m, palette)});
    };
    // A route serves as its own key, so two equal strings in the path would have the same key.
    std::function<std::string(const std::string&)> key = [](const std::string& r) { return r; };
    // The path is bound both ways, so going back in the stack also updates m.path. Colours,
    // palette and accent are set on the stack and not on the home page, so that the pushed
    // exercise page gets them as well.
    return NavigationStack<std::string>(bind(m.path), std::move(home), destination, key)
        .foregroundColor(uiColor(palette.ink))
        .environment<PaletteKey>(palette)
        .environment<AccentKey>(palette.accent)
        .preferredColorScheme(m.dark ? ColorScheme::dark : ColorScheme::light);
}

} // namespace qb::kitscreen

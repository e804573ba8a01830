#include "home/SettingsScreen.h"

#include "core/content/AppConfig.h"
#include "core/content/TextTemplate.h"
#include "home/HomeLook.h"
#include "model/AppModel.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/Kicker.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/Surface.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace qb {

namespace {

struct TypedBackend {
    std::string url;
    std::string key;
    bool operator==(const TypedBackend&) const = default;
};

} // namespace

ui::Node settingsCard(const Palette& palette, std::string title, ui::Node content) {
    return GlassCard{
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                   kicker(ui::Text(std::move(title))).foregroundColor(uiColor(palette.ink3)),
                   std::move(content))
            .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading})};
}

ui::Node SettingsScreen::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    AppModel& m = *vm;
    AppModel* mp = vm;
    auto typed = context.state<TypedBackend>({});
    const auto url = typed.binding().project<std::string>(
        [](const TypedBackend& t) { return t.url; },
        [](TypedBackend& t, std::string v) { t.url = std::move(v); });
    const auto key = typed.binding().project<std::string>(
        [](const TypedBackend& t) { return t.key; },
        [](TypedBackend& t, std::string v) { t.key = std::move(v); });

    std::vector<ui::Node> cards;
    cards.push_back(settingsCard(palette, tr(m, "account"), accountCard(m, palette, url, key)));
    cards.push_back(ui::If(!m.content().schoolTypes.empty(),
                           settingsCard(palette, tr(m, "school_section"), schoolCard(m, palette))));
    cards.push_back(settingsCard(palette, tr(m, "mode"), modeCard(m)));
    cards.push_back(settingsCard(palette, tr(m, "language"), languageCard(m)));
    cards.push_back(settingsCard(palette, tr(m, "tut_settings_section"), tutorialCard(m, palette)));
    cards.push_back(settingsCard(palette, tr(m, "updates"), updatesCard(m, palette)));
    cards.push_back(settingsCard(palette, tr(m, "legal_section"), legalCard(m, palette)));
    cards.push_back(
        ui::VStack(
            {.alignment = ui::HorizontalAlignment::leading, .spacing = 3},
            displayItalic(ui::Text("Quillbrook"), 24, ui::TextStyle::title2)
                .foregroundColor(uiColor(palette.ink)),
            styledText(fillTemplate(tr(m, "app_version"), {AppConfig::versionName()}),
                       ui::TextStyle::footnote, uiColor(palette.ink3))
                .monospacedDigit(),
            styledText(tr(m, "legal_copyright"), ui::TextStyle::caption, uiColor(palette.ink3)))
            .padding(ui::Edges::top, 12)
            .padding(ui::Edges::horizontal, 4));

    ui::Node column =
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 16}, std::move(cards))
            .padding(16)
            .frame(ui::FrameSpec{.maxWidth = 620, .alignment = ui::Alignment::leading})
            .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading});
    // What the learner typed is kept; an empty field takes the account's address or key.
    ui::State<TypedBackend> handle = typed;
    return ui::Node(Paper{ui::ScrollView(std::move(column))})
        .navigationTitle(tr(m, "settings_title"))
        .onAppear([handle, mp] {
            const AccountState& account = mp->account();
            handle.update([&](TypedBackend& t) {
                if (t.url.empty())
                    t.url = account.customUrl;
                if (t.key.empty())
                    t.key = account.customAnonKey;
            });
        });
}

} // namespace qb

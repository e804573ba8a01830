#include "core/content/AppConfig.h"
#include "core/content/TextTemplate.h"
#include "home/HomeLook.h"
#include "home/SettingsScreen.h"
#include "home/StatusTexts.h"
#include "model/AppModel.h"
#include "theme/kit/Badge.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/QuestionWidgets.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/Text.h"

namespace qb {

namespace {

ui::Node signInLabel(PhIcon icon, std::string title, ui::Color content, ui::Color fill,
                     std::optional<ui::Color> border) {
    ui::Shape shape = ui::RoundedRectangle(14);
    ui::Node label =
        ui::HStack({.spacing = 8}, PhIconView{icon, 18},
                   ui::Text(std::move(title))
                       .font(styleFont(ui::TextStyle::subheadline, ui::FontWeight::semibold))
                       .lineLimit(1))
            .frame(ui::FrameSpec{.maxWidth = ui::infinity})
            .padding(ui::Edges::horizontal, 18)
            .padding(ui::Edges::vertical, 12)
            .foregroundColor(content)
            .background(shape.fill(fill));
    if (border)
        label = std::move(label).overlay(shape.strokeBorder(*border, 1));
    return label;
}

ui::Node statusLine(const Palette& palette, const AccountState& account, std::string text) {
    return styledText(std::move(text), ui::TextStyle::subheadline,
                      uiColor(account.status == "error" ? palette.error : palette.ink2))
        .fixedSize(false, true);
}

} // namespace

ui::Node accountCard(AppModel& vm, const Palette& palette, ui::Binding<std::string> supabaseUrl,
                     ui::Binding<std::string> supabaseKey) {
    AppModel* m = &vm;
    const AccountState& account = vm.account();
    const std::string status = accountStatusText(vm.content(), vm.lang(), account);
    const bool busy = accountBusy(account);

    // A stored session being checked shows as the signed-in card it most likely is, its
    // buttons waiting for the answer.
    if (account.isSignedIn || account.isChecking()) {
        // The display name is an argument: a "%" in it is shown as it is.
        ui::Node header = ui::HStack(
            {.spacing = 14}, Badge{.symbol = PhIcon::userCircle, .size = 42, .filled = true},
            ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 3},
                       styledText(fillTemplate(tr(vm, "account_signed_in"), {account.userDisplay}),
                                  ui::TextStyle::subheadline, uiColor(palette.ink),
                                  ui::FontWeight::semibold)
                           .fixedSize(false, true),
                       ui::If(!status.empty(), statusLine(palette, account, status))));
        ui::Node buttons =
            ui::HStack({.spacing = 10},
                       styledButton(
                           PhLabel{tr(vm, "account_sync_now"), PhIcon::arrowsClockwise, 15},
                           [m] { m->syncAccount(true); }, ChipStyle{.selected = true})
                           .disabled(busy),
                       styledButton(
                           PhLabel{tr(vm, "account_signout"), PhIcon::signOut, 15},
                           [m] { m->signOutAccount(); }, ChipStyle{})
                           .disabled(busy));
        return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                          std::move(header), std::move(buttons));
    }

    std::vector<ui::Node> column;
    column.push_back(ui::HStack(
        {.spacing = 14}, Badge{.symbol = PhIcon::userCircle, .size = 42},
        styledText(tr(vm, "account_hint"), ui::TextStyle::subheadline, uiColor(palette.ink2))
            .fixedSize(false, true)));
    const bool showFields = !account.hasBuiltInConfig;
    column.push_back(
        ui::If(showFields,
               WordField{.value = supabaseUrl, .placeholder = tr(vm, "account_url_placeholder")}));
    column.push_back(
        ui::If(showFields,
               WordField{.value = supabaseKey, .placeholder = tr(vm, "account_key_placeholder")}));
    column.push_back(ui::If(!status.empty(), statusLine(palette, account, status)));

    // The texts go to the account service exactly as they stand.
    const auto signIn = [m, supabaseUrl, supabaseKey](std::string provider) {
        return [m, supabaseUrl, supabaseKey, provider] {
            m->signInWithOAuth(provider, supabaseUrl.get(), supabaseKey.get());
        };
    };
    ui::Node apple =
        pressScaleButton(signInLabel(PhIcon::appleLogo, tr(vm, "account_signin_apple"),
                                     uiColor(palette.paper), uiColor(palette.ink), std::nullopt),
                         signIn("apple"))
            .disabled(busy);
    ui::Node google =
        pressScaleButton(signInLabel(PhIcon::googleLogo, tr(vm, "account_signin_google"),
                                     uiColor(palette.ink), uiColor(palette.sunken),
                                     uiColor(palette.line)),
                         signIn("google"))
            .disabled(busy);
    ui::Node cancel = ui::If(busy, styledButton(
                                       ui::Text(tr(vm, "account_cancel_auth")),
                                       [m] { m->cancelAccountAuth(); }, ChipStyle{}));
    ui::Node legalNote =
        ui::VStack(
            {.spacing = 4},
            styledText(tr(vm, "legal_auth_note"), ui::TextStyle::caption, uiColor(palette.ink3))
                .multilineTextAlignment(ui::HorizontalAlignment::center)
                .fixedSize(false, true),
            ui::HStack({.spacing = 10},
                       ui::Link(ui::Text(tr(vm, "legal_terms")), AppConfig::termsUrl()),
                       ui::Text("·").foregroundColor(uiColor(palette.ink3)),
                       ui::Link(ui::Text(tr(vm, "legal_privacy")), AppConfig::privacyUrl()))
                .font(styleFont(ui::TextStyle::caption, ui::FontWeight::medium))
                .foregroundColor(uiColor(palette.accent.text)))
            .frame(ui::FrameSpec{.maxWidth = ui::infinity})
            .padding(ui::Edges::top, 2);
    column.push_back(ui::VStack({.spacing = 10}, std::move(apple), std::move(google),
                                std::move(cancel), std::move(legalNote)));
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                      std::move(column));
}

} // namespace qb

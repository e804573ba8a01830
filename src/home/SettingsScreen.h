#pragma once

#include "ui/State.h"
#include "ui/View.h"

#include <string>

namespace qb {

class AppModel;
struct Palette;

// The root of the settings tab: account, school, colour mode, language, tutorial, updates and
// legal pages, closed by the name, version and legal notice. The two backend texts the learner
// may type are its only state; they are filled from the account each time the screen shows.
struct SettingsScreen {
    AppModel* vm;
    ui::Node body(ui::ViewContext& context) const;
};

// One titled card of the settings column.
ui::Node settingsCard(const Palette& palette, std::string title, ui::Node content);

// The account card: sign-in, its progress and errors, sync and sign-out.
ui::Node accountCard(AppModel& vm, const Palette& palette, ui::Binding<std::string> supabaseUrl,
                     ui::Binding<std::string> supabaseKey);

// The cards after the account.
ui::Node schoolCard(AppModel& vm, const Palette& palette);
ui::Node modeCard(AppModel& vm);
ui::Node languageCard(AppModel& vm);
ui::Node tutorialCard(AppModel& vm, const Palette& palette);
ui::Node updatesCard(AppModel& vm, const Palette& palette);
ui::Node legalCard(AppModel& vm, const Palette& palette);

} // namespace qb

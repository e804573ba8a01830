#pragma once

#include "core/video/InteractiveVideo.h"
#include "model/StreakModal.h"
#include "ui/Node.h"

namespace qb {

class AppModel;

// The screens inside the root's tabs and sheets belong to their own feature areas. Until
// those land, each place shows a stand-in with its translated title and the model actions its
// real screen offers the rest of the app.
namespace standIn {

ui::Node practiceHome(AppModel& vm);
ui::Node stats(AppModel& vm);
ui::Node settings(AppModel& vm);
ui::Node search(AppModel& vm);

ui::Node streakSheet(AppModel& vm, const StreakModal& modal);
ui::Node leaderboardSheet(AppModel& vm);
ui::Node assistantSheet(AppModel& vm);
ui::Node schoolPickerSheet(AppModel& vm);
ui::Node videoSheet(AppModel& vm, const InteractiveVideo& video);

} // namespace standIn

} // namespace qb

#pragma once

#include "core/video/InteractiveVideo.h"
#include "ui/Node.h"

namespace qb {

class AppModel;

// The screens inside the root's tabs and sheets belong to their own feature areas. Until
// those land, each place shows a stand-in with its translated title and the model actions its
// real screen offers the rest of the app.
namespace standIn {

ui::Node tutorialSheet(AppModel& vm);

} // namespace standIn

} // namespace qb

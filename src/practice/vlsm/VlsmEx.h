#pragma once

#include "core/content/J.h"
#include "ui/View.h"

#include <string>

namespace qb {

class AppModel;

// Subnetting practice: every task of the networking content with one row per subnet to fill
// (prefix, network, broadcast, first and last host), a check and the worked solution per task.
// When every task is solved or revealed, the first networking lesson is marked done.
struct VlsmEx {
    AppModel* vm;
    J lesson;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb

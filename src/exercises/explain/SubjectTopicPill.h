#pragma once

#include "ui/View.h"

#include <string>

namespace qb {

class AppModel;

// A capsule in the subject's colours naming the subject of a question and, when there is
// one, its topic: "Sítě · Adresace".
struct SubjectTopicPill {
    AppModel* vm;
    std::string subjectKey;
    std::string topic;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb

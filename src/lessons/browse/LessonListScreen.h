#pragma once

#include "lessons/browse/LessonRow.h"
#include "ui/View.h"

#include <string>
#include <vector>

namespace qb {

class AppModel;

// The lessons of one year (or one course year, the grammar topics): a progress line, then one
// numbered row per lesson with its done mark; the first open lesson is the current one. Each
// row opens its destination. Translates and reads nothing itself: the rows come ready.
struct LessonListScreen {
    AppModel* vm;
    std::string title;
    std::string subtitle;
    std::vector<LessonRow> rows;

    ui::Node body(ui::ViewContext& context) const;
};

// The identities of the rows: their ids, a repeated id told apart by its occurrence, so two
// rows that share an id still show as two rows with nothing shared.
std::vector<std::string> distinctRowKeys(const std::vector<std::string>& ids);

} // namespace qb

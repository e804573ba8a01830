#include "lessons/browse/LessonListScreen.h"

#include "lessons/browse/RouteLink.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/StepRow.h"
#include "ui/Layout.h"

#include <map>

namespace qb {

std::vector<std::string> distinctRowKeys(const std::vector<std::string>& ids) {
    std::vector<std::string> keys;
    keys.reserve(ids.size());
    std::map<std::string, int, std::less<>> seen;
    for (const std::string& id : ids) {
        const int before = seen[id]++;
        keys.push_back(before == 0 ? id : id + "#" + std::to_string(before + 1));
    }
    return keys;
}

ui::Node LessonListScreen::body(ui::ViewContext&) const {
    const ListProgress progress = listProgress(rows);
    std::vector<std::string> ids;
    ids.reserve(rows.size());
    for (const LessonRow& row : rows)
        ids.push_back(row.id);
    const std::vector<std::string> keys = distinctRowKeys(ids);

    std::vector<ui::Node> items;
    items.reserve(rows.size());
    for (size_t p = 0; p < rows.size(); ++p) {
        const LessonRow& row = rows[p];
        StepRow step{static_cast<long long>(p) + 1, row.title, row.done,
                     progress.current == p,         false,     std::nullopt};
        items.push_back(routeLink(*vm, row.destination, step).id(keys[p]));
    }
    ui::Node header = ui::Node(ProgressLine{progress.done, static_cast<long long>(rows.size())})
                          .textCase(ui::TextCase::none)
                          .padding(ui::Edges::bottom, 6);
    return ui::List(ui::ListStyle::insetGrouped,
                    stepRows(ui::Section(std::move(header), std::move(items))))
        .navigationTitle(title)
        .navigationSubtitle(subtitle);
}

} // namespace qb

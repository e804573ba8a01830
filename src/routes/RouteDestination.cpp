#include "routes/RouteDestination.h"

#include "model/AppModel.h"
#include "routes/RouteContent.h"
#include "routes/RoutePresentation.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/Surface.h"
#include "theme/kit/ThemeEnvironment.h"

namespace qb {

ui::Node RouteDestination::body(ui::ViewContext&) const {
    // Computed on every evaluation: the colour mode and the language may have changed.
    RoutePresentation presentation = routePresentation(*vm, route);
    ui::Node screen = ui::Node(RouteContent{vm, route})
                          .environment<AccentKey>(presentation.accent)
                          .tint(uiColor(presentation.accent.text))
                          .environment<PageKickerKey>(std::move(presentation.kicker))
                          .environment<StudySubjectKey>(std::move(presentation.studySubjectKey));
    AppModel* model = vm;
    return ui::Node(Paper{std::move(screen)}).onAppear([model, shown = route] {
        model->activeRoute = shown;
    });
}

} // namespace qb

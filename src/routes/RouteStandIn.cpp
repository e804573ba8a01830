#include "routes/RouteStandIn.h"

#include "theme/kit/KitStyle.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/View.h"

#include <string>

namespace qb {

namespace {

struct RouteStandInScreen {
    std::string page;

    ui::Node body(ui::ViewContext& context) const {
        using namespace ui;
        const Palette& palette = context.env<PaletteKey>();
        return ScrollView(Text(page)
                              .font(Font::system(TextStyle::body))
                              .foregroundColor(uiColor(palette.ink2))
                              .padding(20)
                              .frame({.maxWidth = infinity, .alignment = Alignment::topLeading}))
            .navigationTitle(page)
            .accessibilityIdentifier(routeStandInIdentifier);
    }
};

} // namespace

ui::Node routeStandIn(const AppModel&, const Route& route) {
    return RouteStandInScreen{route.page()};
}

} // namespace qb

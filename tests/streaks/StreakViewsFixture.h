#pragma once

#include "model/BackendFixture.h"
#include "streaks/StreaksFixture.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/testing/TestHost.h"

#include <functional>

namespace qb::test {

// The streak texts over a scripted backend, and a test host that redraws when the model
// changes. The palette is the dark one unless a test sets another.
class StreakViewsFixture : public BackendFixture {
protected:
    ui::TestHost host;
    ObserverToken token;
    Palette palette = themePalette(ColorMode::dark);

    StreakViewsFixture() {
        contentText = R"({"supabase": {"url": ")" + server.baseUrl() +
                      R"(", "anonKey": "anon-key"},)" + std::string(streaksContent).substr(1);
    }

    void show(std::function<ui::Node(AppModel&)> build) {
        if (!model)
            start();
        token = model->observers().subscribe([this] { host.window().setNeedsUpdate(); });
        model->mode.set(ColorMode::dark);
        host.setEnvironment<PaletteKey>(palette);
        AppModel* m = model.get();
        host.show([m, build] { return build(*m); });
        host.update();
    }

    // Runs the model's queue and the host's until `done` holds.
    bool settleUntil(const std::function<bool()>& done) {
        const bool reached = drainUntil([&] {
            host.update();
            return done();
        });
        host.update();
        return reached;
    }

    void setDays(const std::vector<int>& done, const std::vector<int>& frozen = {}) {
        const auto join = [](const std::vector<int>& offsets) {
            std::string joined;
            for (int offset : offsets)
                joined += (joined.empty() ? "" : ",") + StreaksFixture::dayAt(offset);
            return joined;
        };
        defaults->setText(StreakStore::daysKey, join(done));
        defaults->setText(StreakStore::frozenKey, join(frozen));
    }

    ui::Color color(Rgb c, double alpha = 1) const { return uiColor(c, alpha); }
};

} // namespace qb::test

#pragma once

#include "model/AppModelFixture.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/View.h"
#include "ui/testing/TestHost.h"
#include "video/player/FakeNarration.h"
#include "video/player/PlayerFixture.h"
#include "video/views/InteractiveVideoPlayerView.h"

#include <memory>
#include <string>

namespace qb::test {

// The player view on the test host with fake speech and a recording that never comes; the
// test keeps the player the view made.
class PlayerViewFixture : public AppModelFixture {
protected:
    ui::TestHost host;
    std::shared_ptr<FakeSpeechNarration> speech = std::make_shared<FakeSpeechNarration>();
    std::shared_ptr<FakeRecordedNarration> recording = std::make_shared<FakeRecordedNarration>();
    std::shared_ptr<VideoPlayer> player;

    void SetUp() override {
        start();
        host.setEnvironment<VideoPlayerMakerKey>(
            [this](AppModel& vm, ui::ViewContext& context,
                   std::shared_ptr<const InteractiveVideo> video, bool autoPlay) {
                player = std::make_shared<VideoPlayer>(vm, context.localQueue(), std::move(video),
                                                       autoPlay, speech, recording);
                return player;
            });
    }

    // Shows the player over `video`, paused unless `autoPlay`, with speech narration.
    void show(InteractiveVideo video, bool autoPlay = false,
              std::optional<std::function<void()>> onGoToExercise = std::nullopt,
              std::optional<std::function<void()>> onClose = std::nullopt) {
        auto shared = std::make_shared<const InteractiveVideo>(std::move(video));
        // A fresh player: the last one leaves the screen first.
        host.show([] { return ui::Node(ui::Text("")); });
        host.update();
        host.show([this, shared, autoPlay, onGoToExercise, onClose] {
            return ui::Node(
                InteractiveVideoPlayerView{model.get(), shared, autoPlay, onGoToExercise, onClose});
        });
        recording->becomeUnavailable();
        host.update();
    }

    // Redraws after the test changed the player directly (the page's events and the clock
    // redraw by themselves).
    void refresh() {
        host.window().setNeedsUpdate();
        host.update();
    }

    ui::TestNode byIdentifier(const std::string& id) { return host.find(ui::byIdentifier(id)); }
    bool watched(const std::string& id) { return model->progress().isVideoWatched(id); }
};

} // namespace qb::test

#pragma once

namespace qb {

// Moving between the steps of the tutorial, which has `total` steps counted from 0.
struct TutorialSteps {
    int total = 5;

    bool offersBack(int step) const { return step >= 1; }
    // Next and the skip text are offered on every step but the last; finish only there.
    bool isLast(int step) const { return step >= total - 1; }

    int back(int step) const { return step - 1 > 0 ? step - 1 : 0; }
    int next(int step) const { return step + 1 < total - 1 ? step + 1 : total - 1; }
};

// How a step's capsule in the progress row is drawn.
enum class CapsuleLook { current, passed, ahead };

constexpr CapsuleLook capsuleLook(int index, int step) {
    if (index == step)
        return CapsuleLook::current;
    return index < step ? CapsuleLook::passed : CapsuleLook::ahead;
}

} // namespace qb

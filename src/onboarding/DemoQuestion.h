#pragma once

#include <optional>

namespace qb {

// How one option of the tutorial's demonstration question is shown, given the pick.
enum class DemoOptionLook { plain, shownRight, pickedWrong };

// The right option is revealed as soon as any option is picked; a wrong pick is marked.
constexpr DemoOptionLook demoOptionLook(int option, std::optional<int> picked, int correct) {
    if (!picked)
        return DemoOptionLook::plain;
    if (option == correct)
        return DemoOptionLook::shownRight;
    return option == *picked ? DemoOptionLook::pickedWrong : DemoOptionLook::plain;
}

} // namespace qb

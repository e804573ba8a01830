#pragma once

#include "core/content/ColorMode.h"
#include "core/content/J.h"
#include "core/content/UiLang.h"
#include "ui/View.h"

#include <string>
#include <tuple>

namespace qb {

class AppModel;

// The choices of the school picker, each a view whose inputs name what it shows, so that a tap
// builds again only the choices it changed. The content never changes, so a choice's id or key
// stands for its content object in the inputs.

// One school type: its badge, title, subject count and description; tapping picks it.
struct SchoolTypeChoice {
    AppModel* vm = nullptr;
    J type;
    std::string id;
    bool selected = false;
    ColorMode mode = ColorMode::light;
    UiLang lang = UiLang::cs;

    auto inputs() const { return std::tie(vm, id, selected, mode, lang); }
    ui::Node body(ui::ViewContext& context) const;
};

// One open subject's chip: tapping adds it to the learner's own set or takes it out.
struct SubjectChoiceChip {
    AppModel* vm = nullptr;
    J subject;
    std::string key; // the subject's "icon"
    bool on = false;
    ColorMode mode = ColorMode::light;
    UiLang lang = UiLang::cs;

    auto inputs() const { return std::tie(vm, key, on, mode, lang); }
    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb

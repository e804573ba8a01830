#pragma once

#include "theme/AnswerLooks.h"
#include "theme/Palette.h"
#include "theme/PhIcon.h"
#include "ui/Modifiers.h"
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>

namespace qb {

// The card that frames one question: its number and prompt over the answer area.
struct QuestionCard {
    std::optional<long long> number = {};
    std::optional<std::string> prompt = {};
    Mark mark = {};
    std::function<ui::Node()> content;

    ui::Node body(ui::ViewContext& context) const;
};

// A multiple-choice option; a set mark decides its look over the selection. It tells assistive
// technology whether it is picked: a radio button inside a radio group (the options of one
// question), else a pressed button.
struct OptionChip {
    std::string text;
    bool selected = false;
    Mark mark = {};
    std::function<void()> action;

    ui::Node body(ui::ViewContext& context) const;
};

// The text input of typed answers. It keeps its own keyboard focus. With `onSubmit` the return
// key runs it and is labelled done.
struct WordField {
    ui::Binding<std::string> value;
    std::string placeholder = {};
    Mark mark = {};
    std::optional<Palette> palette = {}; // accepted; the field draws with the environment palette
    bool compact = false;
    bool secure = false;
    std::optional<PhIcon> leadingIcon = {};
    std::function<void()> onSubmit = {};
    // What the field asks for, for assistive technology, where no placeholder says it.
    std::string name = {};
    ui::KeyboardType keyboard = ui::KeyboardType::text;

    ui::Node body(ui::ViewContext& context) const;
};

// The slot a chosen word goes into; dashed while empty.
struct WordSlot {
    bool empty = true;
    std::function<ui::Node()> content;

    ui::Node body(ui::ViewContext& context) const;
};

// The segmented-choice chip: picked or not, as an option chip is.
struct SegChip {
    std::string label;
    bool selected = false;
    std::function<void()> action;

    ui::Node body(ui::ViewContext& context) const;
};

// The word-bank chip: a compact chip.
struct WordChip {
    std::string text;
    std::function<void()> action;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb

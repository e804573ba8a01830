#pragma once

#include "ui/Node.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qb::ui {

class ButtonData final : public NodeData {
public:
    ButtonData(std::function<void()> a, ButtonRole r) : action(std::move(a)), role(r) {}
    std::function<void()> action;
    ButtonRole role;
};

// A button whose label is any view. Plain: the label as it is drawn; a custom look comes from
// the label's own modifiers and pressEffect().
Node Button(Node label, std::function<void()> action, ButtonRole role = ButtonRole::none);
Node Button(std::string title, std::function<void()> action, ButtonRole role = ButtonRole::none);

// What the keyboard's return key says: the browser's own choice, "done" or "search".
enum class SubmitLabel : std::uint8_t { automatic, done, search };

class TextFieldData final : public NodeData {
public:
    Binding<std::string> text;
    std::string placeholder;
    bool secure = false;
    bool multiline = false;
    SubmitLabel submitLabel = SubmitLabel::automatic;
    // A field of one paragraph that grows with its text from minLines to maxLines and then
    // scrolls; 0 for the fixed fields.
    int minLines = 0;
    int maxLines = 0;
};

// One line of text input, without automatic capitalisation or autocorrection.
Node TextField(std::string placeholder, Binding<std::string> text,
               SubmitLabel submitLabel = SubmitLabel::automatic);
// Hides the typed characters.
Node SecureField(std::string placeholder, Binding<std::string> text);
// Several lines.
Node TextEditor(Binding<std::string> text, std::string placeholder = {});
// Starts as high as `minLines` lines and grows with its text up to `maxLines`, then scrolls.
Node GrowingTextField(std::string placeholder, Binding<std::string> text, int minLines,
                      int maxLines);

class ToggleData final : public NodeData {
public:
    explicit ToggleData(Binding<bool> b) : isOn(std::move(b)) {}
    Binding<bool> isOn;
};
Node Toggle(Node label, Binding<bool> isOn);

class SliderData final : public NodeData {
public:
    Binding<double> value;
    double minimum = 0;
    double maximum = 1;
    double step = 0; // 0: continuous
    std::function<void(bool editing)> onEditingChanged;
};
Node Slider(Binding<double> value, double minimum = 0, double maximum = 1, double step = 0,
            std::function<void(bool editing)> onEditingChanged = {});

class PickerData final : public NodeData {
public:
    PickerData(std::vector<std::string> o, Binding<int> s)
        : options(std::move(o)), selection(std::move(s)) {}
    std::vector<std::string> options;
    Binding<int> selection;
};
// A segmented choice of one option by index.
Node SegmentedPicker(std::vector<std::string> options, Binding<int> selection);

class ProgressData final : public NodeData {
public:
    explicit ProgressData(std::optional<double> f) : fraction(f) {}
    std::optional<double> fraction;
};
// A spinner.
Node ProgressView();
// A bar at value / total.
Node ProgressView(double value, double total = 1);

class LinkData final : public NodeData {
public:
    explicit LinkData(std::string u) : url(std::move(u)) {}
    std::string url;
};
// Opens an http, https or mailto address in a new browser tab; any other address is shown
// as its label only.
Node Link(Node label, std::string url);

} // namespace qb::ui

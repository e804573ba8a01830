#include "ui/Controls.h"

#include "ui/Layout.h"
#include "ui/Text.h"

#include <algorithm>

namespace qb::ui {

Node Button(Node label, std::function<void()> action, ButtonRole role) {
    return Node(NodeKind::button, {}, nodes(std::move(label)),
                makeFrameShared<const ButtonData>(std::move(action), role));
}

Node Button(std::string title, std::function<void()> action, ButtonRole role) {
    return Button(Text(std::move(title)), std::move(action), role);
}

namespace {
Node field(std::string placeholder, Binding<std::string> text, bool secure, bool multiline,
           SubmitLabel submitLabel = SubmitLabel::automatic) {
    auto data = makeFrameShared<TextFieldData>();
    data->submitLabel = submitLabel;
    data->text = std::move(text);
    data->placeholder = std::move(placeholder);
    data->secure = secure;
    data->multiline = multiline;
    return Node(NodeKind::textField, {}, {}, std::move(data));
}
} // namespace

Node TextField(std::string placeholder, Binding<std::string> text, SubmitLabel submitLabel) {
    return field(std::move(placeholder), std::move(text), false, false, submitLabel);
}

Node SecureField(std::string placeholder, Binding<std::string> text) {
    return field(std::move(placeholder), std::move(text), true, false);
}

Node TextEditor(Binding<std::string> text, std::string placeholder) {
    return field(std::move(placeholder), std::move(text), false, true);
}

Node GrowingTextField(std::string placeholder, Binding<std::string> text, int minLines,
                      int maxLines) {
    auto data = makeFrameShared<TextFieldData>();
    data->text = std::move(text);
    data->placeholder = std::move(placeholder);
    data->multiline = true;
    data->minLines = std::max(1, minLines);
    data->maxLines = std::max(data->minLines, maxLines);
    return Node(NodeKind::textField, {}, {}, std::move(data));
}

Node Toggle(Node label, Binding<bool> isOn) {
    return Node(NodeKind::toggle, {}, nodes(std::move(label)),
                makeFrameShared<const ToggleData>(std::move(isOn)));
}

Node Slider(Binding<double> value, double minimum, double maximum, double step,
            std::function<void(bool editing)> onEditingChanged) {
    auto data = makeFrameShared<SliderData>();
    data->value = std::move(value);
    data->minimum = minimum;
    data->maximum = maximum > minimum ? maximum : minimum + 1;
    data->step = step > 0 ? step : 0;
    data->onEditingChanged = std::move(onEditingChanged);
    return Node(NodeKind::slider, {}, {}, std::move(data));
}

Node SegmentedPicker(std::vector<std::string> options, Binding<int> selection) {
    return Node(NodeKind::picker, {}, {},
                makeFrameShared<const PickerData>(std::move(options), std::move(selection)));
}

Node ProgressView() {
    return Node(NodeKind::progress, {}, {}, makeFrameShared<const ProgressData>(std::nullopt));
}

Node ProgressView(double value, double total) {
    double fraction = total > 0 ? value / total : 0;
    if (!(fraction > 0))
        fraction = 0;
    if (fraction > 1)
        fraction = 1;
    return Node(NodeKind::progress, {}, {}, makeFrameShared<const ProgressData>(fraction));
}

Node Link(Node label, std::string url) {
    return Node(NodeKind::link, {}, nodes(std::move(label)),
                makeFrameShared<const LinkData>(std::move(url)));
}

} // namespace qb::ui

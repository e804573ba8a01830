/*
 * Renders the nodes the user operates, such as buttons, fields and sliders, along with progress,
 * links and audio. Controls with a value read it while rendering and write it into the markup,
 * together with a target id in a data attribute that leads the page's events back to the node.
 * Buttons, toggles and picker segments lose that attribute when disabled, whereas fields and
 * sliders keep it and are marked disabled. The greediness returned mostly comes from the kind of
 * control; buttons and links pass on that of their children.
 */
#include "ui/Audio.h"
#include "ui/Controls.h"
#include "ui/Modifiers.h"
#include "ui/render/HtmlRenderer.h"
#include "ui/render/HtmlRendererParts.h"
#include "ui/render/Identity.h"

#include <cmath>
#include <cstdio>

namespace qb::ui {

using namespace htmlparts;
using namespace modifier;

namespace {

// Media times want milliseconds, which the renderer's four significant digits would lose.
std::string preciseNumber(double v) {
    // Infinity and NaN would be printed as words that the page cannot read as numbers, so they
    // become 0.
    if (!std::isfinite(v))
        v = 0;
    char buffer[32];
    // Three decimals keep the milliseconds of a time in seconds: 83.2514 becomes 83.251.
    std::snprintf(buffer, sizeof buffer, "%.3f", v);
    return buffer;
}

} // namespace

HtmlRenderer::Greedy HtmlRenderer::renderControl(const Node& node, const Context& context,
                                                 Layer& core) {
    std::uint64_t const identity = node.identity();
    std::string const target = targetAttr(targetId(identity));
    switch (node.kind()) {
    case NodeKind::button: {
        auto const& d = node.dataAs<ButtonData>();
        core.tag = "button";
        core.addClass(CssClass::button);
        if (d.role == ButtonRole::destructive)
            core.addClass(CssClass::destructive);
        // Without a type, a button inside a form would submit it.
        core.attrs = " type=\"button\"";
        if (context.enabled)
            core.attrs += " data-t=\"" + target + "\"";
        else
            core.attrs += " disabled aria-disabled=\"true\"";
        // The flag is set on a copy, so it reaches the button's content and not the views beside
        // it.
        Context inside = context;
        inside.phrasing = true;
        return renderChildren(node, inside, core.children);
    }
    case NodeKind::textField: {
        auto const& d = node.dataAs<TextFieldData>();
        std::string const value = d.text.get();
        std::string& a = core.attrs;
        // A field takes one of three forms: a multiline one with a positive maxLines grows between
        // its two limits, a multiline one without it is an editor, and the rest are single-line
        // inputs. A textarea holds its value as content, an input in an attribute and without a
        // closing tag.
        if (d.multiline && d.maxLines > 0) {
            core.tag = "textarea";
            core.addClass(CssClass::textField, CssClass::growingField);
            a += " rows=\"" + std::to_string(d.minLines) + "\"";
            core.addStyle("--qb-minl:" + std::to_string(d.minLines) +
                          ";--qb-maxl:" + std::to_string(d.maxLines) + ";");
            appendEscapedHtml(core.inner, value);
        } else if (d.multiline) {
            core.tag = "textarea";
            core.addClass(CssClass::textField, CssClass::editor);
            appendEscapedHtml(core.inner, value);
        } else {
            core.tag = "input";
            core.isVoid = true;
            core.addClass(CssClass::textField);
            a += d.secure ? " type=\"password\"" : " type=\"text\"";
            attr(a, "value", value);
        }
        if (!d.placeholder.empty())
            attr(a, "placeholder", d.placeholder);
        if (d.submitLabel == SubmitLabel::done)
            a += " enterkeyhint=\"done\"";
        else if (d.submitLabel == SubmitLabel::search)
            a += " enterkeyhint=\"search\"";
        if (auto const* keyboard = node.find<KeyboardTypeSet>()) {
            if (keyboard->type == KeyboardType::decimalPad)
                a += " inputmode=\"decimal\"";
            else if (keyboard->type == KeyboardType::numberPad)
                a += " inputmode=\"numeric\"";
        }
        a +=
            " autocapitalize=\"off\" autocomplete=\"off\" autocorrect=\"off\" spellcheck=\"false\"";
        a += " data-in=\"" + target + "\"";
        if (auto const* f = node.find<Focused>(); f && f->isFocused.get())
            a += " data-focus";
        // Whether a submit handler exists is known from the frame's targets and not from the
        // field's data. A field without an entry there is simply left unmarked.
        auto const it = m_frame.targets.find(targetId(identity));
        if (it != m_frame.targets.end() && it->second.submit)
            a += " data-submit";
        if (!context.enabled)
            a += " disabled";
        // An editor takes the height it is given; a field that grows with its lines is as tall
        // as its lines.
        bool const fillsHeight = d.multiline && d.maxLines == 0;
        // A field fills the width offered but may also shrink below its content, so it gives way
        // to texts beside it in a row.
        return {true, fillsHeight, false, false, true};
    }
    case NodeKind::toggle: {
        auto const& d = node.dataAs<ToggleData>();
        bool const on = d.isOn.get();
        core.tag = "button";
        core.addClass(CssClass::toggle);
        if (on)
            core.addClass(CssClass::toggleOn);
        // A toggle node is announced as a switch with its state in aria-checked, also while off.
        core.attrs = std::string(" type=\"button\" role=\"switch\" aria-checked=\"") +
                     (on ? "true" : "false") + "\"";
        if (context.enabled)
            core.attrs += " data-t=\"" + target + "\"";
        else
            core.attrs += " disabled";
        // The children form the label, which gets a layer of its own so that it stays apart from
        // the switch drawn after it.
        Layer label;
        label.tag = "span";
        label.addClass(CssClass::toggleLabel);
        Context inside = context;
        inside.phrasing = true;
        Greedy const inner = renderChildren(node, inside, label.children);
        // Both wrappers take their ids from the toggle's identity, each with its own number, so
        // the two differ and still belong to this toggle.
        core.children.push_back(label.finish(mixIdentity(identity, identityStep::layer + 4001)));
        Layer knob;
        knob.tag = "span";
        knob.addClass(CssClass::toggleSwitch);
        knob.attrs = " aria-hidden=\"true\"";
        core.children.push_back(knob.finish(mixIdentity(identity, identityStep::layer + 4002)));
        // The toggle spans the width, but whether it can narrow is decided by its label: one that
        // may be cut lets the whole toggle give way.
        return {true, false, false, inner.words, inner.gives};
    }
    case NodeKind::slider: {
        auto const& d = node.dataAs<SliderData>();
        core.tag = "input";
        core.isVoid = true;
        core.addClass(CssClass::slider);
        // A step of zero or less is written as "any", which lets the slider stop anywhere; leaving
        // the attribute out would mean steps of 1.
        core.attrs = " type=\"range\" min=\"" + num(d.minimum) + "\" max=\"" + num(d.maximum) +
                     "\" step=\"" + (d.step > 0 ? num(d.step) : std::string("any")) +
                     "\" value=\"" + num(d.value.get()) + "\" data-in=\"" + target + "\"";
        if (!context.enabled)
            core.attrs += " disabled";
        return {true, false, false, false, true};
    }
    case NodeKind::picker: {
        auto const& d = node.dataAs<PickerData>();
        int const selected = d.selection.get();
        core.addClass(CssClass::segmented);
        core.attrs = " role=\"radiogroup\"";
        for (size_t i = 0; i < d.options.size(); ++i) {
            Layer option;
            option.tag = "button";
            // A selection outside the options, such as -1, matches no index and leaves every
            // segment unchecked.
            bool const on = static_cast<int>(i) == selected;
            option.addClass(CssClass::segment);
            if (on)
                option.addClass(CssClass::selected);
            // The segments share the picker's target, and data-i says which of them was tapped.
            option.attrs = std::string(" type=\"button\" role=\"radio\" aria-checked=\"") +
                           (on ? "true" : "false") + "\" data-i=\"" + std::to_string(i) + "\"";
            if (context.enabled)
                option.attrs += " data-t=\"" + target + "\"";
            else
                option.attrs += " disabled";
            appendEscapedHtml(option.inner, d.options[i]);
            // The ids count up from 4100 by position, so the third option gets 4102, clear of the
            // numbers the toggle uses.
            core.children.push_back(
                option.finish(mixIdentity(identity, identityStep::layer + 4100 + i)));
        }
        // The labels keep the width of their longest word and nothing in the picker gives way.
        return {true, false, false, true, false};
    }
    case NodeKind::progress: {
        auto const& d = node.dataAs<ProgressData>();
        // Without a fraction the progress is unknown: a spinner is shown that reports itself busy
        // and gives no value.
        if (!d.fraction) {
            core.tag = "span";
            core.addClass(CssClass::spinner);
            core.attrs = " role=\"progressbar\" aria-busy=\"true\"";
            // This is false here and true at the end of the case: the spinner keeps its own size,
            // the bar stretches in width.
            return {d.fraction.has_value(), false};
        }
        core.addClass(CssClass::progressBar);
        // The announced value is a whole percent while the bar keeps the finer one: 0.456 is read
        // out as 46 and drawn 45.6% wide.
        int const percent = static_cast<int>(std::lround(*d.fraction * 100));
        core.attrs =
            " role=\"progressbar\" aria-valuemin=\"0\" aria-valuemax=\"100\" aria-valuenow=\"" +
            std::to_string(percent) + "\"";
        core.inner = "<span style=\"width:" + num(*d.fraction * 100) + "%\"></span>";
        return {d.fraction.has_value(), false};
    }
    case NodeKind::link: {
        auto const& d = node.dataAs<LinkData>();
        // An address that fails the check gives a span with the look of a link but no href, so its
        // content still shows and leads nowhere.
        if (isSafeExternalUrl(d.url)) {
            core.tag = "a";
            core.addClass(CssClass::link);
            attr(core.attrs, "href", d.url);
            // The link opens in a new tab, and rel keeps the opened page from getting a handle on
            // this one or seeing where the visit came from.
            core.attrs += " target=\"_blank\" rel=\"noopener noreferrer\"";
        } else {
            core.tag = "span";
            core.addClass(CssClass::link);
        }
        return renderChildren(node, context, core.children);
    }
    case NodeKind::audio: {
        // No controls: the element is unseen and plays as the program says. The page script
        // applies the data attributes and reports back to the target.
        auto const& s = node.dataAs<AudioData>().state;
        core.tag = "audio";
        std::string& a = core.attrs;
        a = " preload=\"auto\" data-media=\"" + target + "\" data-cmd=\"" +
            std::to_string(s.command) + "\" data-play=\"" + (s.playing ? "1" : "0") +
            "\" data-rate=\"" + preciseNumber(s.rate) + "\" data-vol=\"" + preciseNumber(s.volume) +
            "\"";
        // An empty src would make the element report an error, so the attribute is left out until
        // there is a source.
        if (!s.source.empty())
            attr(a, "src", s.source);
        // The position is written together with its number, so two seeks to the same place can
        // still differ in the markup.
        if (s.seek)
            a += " data-seek=\"" + preciseNumber(*s.seek) + "\" data-seek-cmd=\"" +
                 std::to_string(s.seekCommand) + "\"";
        return {false, false};
    }
    default:
        return renderChildren(node, context, core.children);
    }
}

} // namespace qb::ui

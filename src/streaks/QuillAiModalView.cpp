/*
 * Builds the assistant's chat sheet: a fixed header, an optional line about the question being
 * discussed, the scrolling conversation and a fixed input row. Messages, the waiting flag, errors
 * and the quota are read from the model on each build, and only the unsent draft is view state.
 * Text leaves through sendQuillAiMessage, either from the draft by way of sendDraft or straight
 * from a suggestion chip. When the message count changes, the view scrolls to the newest message
 * by its id.
 */
#include "streaks/QuillAiModalView.h"

#include "core/content/Trim.h"
#include "streaks/QuillAiHomeCard.h"
#include "streaks/QuillAiRules.h"
#include "streaks/StreakLook.h"
#include "theme/kit/Badge.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/FlowLayout.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Navigation.h"
#include "ui/PageActions.h"
#include "ui/Shape.h"

namespace qb {

using namespace streaklook;

namespace {

// The learner's draft, trimmed; sent only when not empty and no answer is awaited.
void sendDraft(AppModel& vm, const ui::State<std::string>& draft) {
    // An owned copy is needed, because the draft is cleared before the text is handed to the
    // model.
    const std::string trimmed(trimWhitespace(*draft));
    // The send button is disabled under the same two conditions, but submitting from the text
    // field comes here directly, so the check has to be repeated. A draft refused while an answer
    // is awaited stays in the field.
    if (trimmed.empty() || vm.quillAiThinking())
        return;
    draft.set(std::string());
    vm.sendQuillAiMessage(trimmed);
}

// Short-lived builder that lets the parts of the sheet share the model, palette and draft. It is
// used for a single build call, so tap handlers must not capture this; they copy the model
// pointer, the draft state or the question text instead.
class ChatSheet {
public:
    ChatSheet(AppModel& vm, const Palette& palette, ui::State<std::string> draft)
        : m_vm(vm), m_palette(palette), m_accent(palette.accent), m_draft(std::move(draft)) {}

    ui::Node build() const {
        AppModel* m = &m_vm;
        // The count for this build is the value that onChange compares with the one from the build
        // before, which is how a new message is noticed.
        const std::size_t count = m_vm.quillAiMessages().size();
        // The header and the input row stay put; the messages scroll between them.
        ui::Node top =
            ui::VStack({.spacing = 0}, header(),
                       ui::If(quillAiShowsContextLine(m_vm.quillAiContext()), contextLine()))
                .accessibilityIdentifier("quillai-sheet");
        // The paper fill gives the input row the same background as the scroll view, and the
        // divider marks where the messages end.
        ui::Node bottom =
            ui::VStack({.spacing = 0}, tintedDivider(uiColor(m_palette.line)), inputRow())
                .background(uiColor(m_palette.paper));
        const ui::Color paper = uiColor(m_palette.paper);
        // The finished nodes are captured by value, because the lambda may run after this builder
        // is gone. Only the model pointer reaches back to live data, so that the scroll handler
        // looks up the newest message when it fires.
        return ui::ScrollViewReader(
            [content = messages(), top, bottom, paper, m, count](ui::ScrollProxy proxy) {
                return ui::ScrollView(content)
                    .onChange<std::size_t>(count,
                                           [m, proxy](const std::size_t&, const std::size_t& now) {
                                               // Only a change of the message count scrolls, never
                                               // the first show, and never to an empty chat.
                                               if (now > 0 && !m->quillAiMessages().empty())
                                                   proxy.scrollTo(m->quillAiMessages().back().id,
                                                                  ui::UnitPoint::bottom);
                                           })
                    .background(paper)
                    .safeAreaBar(ui::Edges::top, top)
                    .safeAreaBar(ui::Edges::bottom, bottom);
            });
    }

private:
    ui::Color onGlow(double alpha = 1) const { return uiColor(m_palette.onGlow, alpha); }

    ui::Node header() const {
        AppModel* m = &m_vm;
        const std::int64_t remaining = quillAiRemainingToday(m_vm);
        // Decides whether the bin button is shown, so an empty chat offers nothing to clear.
        const bool hasMessages = !m_vm.quillAiMessages().empty();
        ui::Node titles = ui::VStack(
            {.alignment = ui::HorizontalAlignment::leading, .spacing = 2},
            ui::HStack({.spacing = 8},
                       displayItalic(ui::Text(tr(m_vm, "quillai_title")), 22, ui::TextStyle::title3)
                           .foregroundColor(onGlow())
                           .lineLimit(1)
                           .minimumScaleFactor(0.85)
                           .accessibilityAddTraits(ui::AccessibilityTrait::header),
                       text(tr(m_vm, "quillai_mode_live"), ui::TextStyle::caption2, onGlow(),
                            ui::FontWeight::semibold)
                           .lineLimit(1)
                           .fixedSize(true, false)
                           .padding(ui::Edges::horizontal, 8)
                           .padding(ui::Edges::vertical, 2)
                           .background(ui::Capsule().fill(onGlow(0.14)))),
            ui::Text(quillAiQuotaText(m_vm.content(), remaining, m_vm.lang()))
                .font(font(ui::TextStyle::caption2))
                .monospacedDigit()
                .foregroundColor(onGlow(0.78))
                .accessibilityIdentifier("quillai-quota"));
        // The flexible spacer pushes the buttons to the far edge. The close button only sets
        // quillAiOpen to false and does not clear the messages; that is left to the bin button.
        return ui::HStack(
                   {.spacing = 12}, quillAiMark(m_accent, 40), std::move(titles), ui::Spacer(),
                   ui::If(hasMessages, ui::Button(icon(PhIcon::trash, 17, onGlow(0.85)).padding(6),
                                                  [m] { m->clearQuillAiChat(); })
                                           .accessibilityLabel(tr(m_vm, "quillai_clear"))),
                   ui::Button(icon(PhIcon::x, 18, onGlow()).padding(6),
                              [m] { m->quillAiOpen.set(false); })
                       .accessibilityLabel(tr(m_vm, "back")))
            .padding(ui::Edges::horizontal, 20)
            .padding(ui::Edges::vertical, 16)
            .background(glow(m_palette, {0.25, 0.25}, 460));
    }

    ui::Node contextLine() const {
        const auto& context = m_vm.quillAiContext();
        // The caller passes this node to ui::If as an argument, so the method runs even when the
        // line is not to be shown. Without this check, the context and its question would be
        // dereferenced below while absent.
        if (!quillAiShowsContextLine(context))
            return ui::Empty();
        return ui::HStack(
                   {.spacing = 8}, icon(PhIcon::lightbulb, 16, uiColor(m_accent.text)),
                   ui::VStack(
                       {.alignment = ui::HorizontalAlignment::leading, .spacing = 2},
                       text(quillAiContextLabel(*context, tr(m_vm, "quillai_context_label")),
                            ui::TextStyle::caption2, uiColor(m_accent.text),
                            ui::FontWeight::semibold),
                       text(*context->question, ui::TextStyle::caption, uiColor(m_palette.ink))
                           .lineLimit(2)),
                   ui::Spacer(0))
            .padding(ui::Edges::horizontal, 16)
            .padding(ui::Edges::vertical, 10)
            .frame(ui::FrameSpec{.maxWidth = ui::infinity})
            .background(uiColor(m_accent.soft))
            .accessibilityIdentifier("quillai-context");
    }

    // Stacks the conversation from top to bottom: the welcome block or the bubbles, then the
    // waiting row, then the error and limit notices. The notices don't depend on there being
    // messages, so they can also appear under the welcome block, and both can show at once.
    ui::Node messages() const {
        std::vector<ui::Node> column;
        const auto& all = m_vm.quillAiMessages();
        if (all.empty()) {
            column.push_back(welcome());
        } else {
            // The id set on each bubble is the one build() passes to scrollTo. If the two
            // differed, new messages would no longer be scrolled into view.
            for (const QuillAiMessage& message : all)
                column.push_back(bubble(message).id(message.id));
            // The waiting row belongs to the branch with messages, so it follows the last bubble
            // and never appears beside the welcome block.
            if (m_vm.quillAiThinking())
                column.push_back(
                    ui::HStack({.spacing = 8}, ui::ProgressView(),
                               text(tr(m_vm, "quillai_thinking"), ui::TextStyle::caption,
                                    uiColor(m_palette.ink2)))
                        .padding(ui::Edges::horizontal, 14)
                        .padding(ui::Edges::vertical, 10)
                        .background(ui::RoundedRectangle(16).fill(uiColor(m_palette.sunken)))
                        .id("thinking"));
        }
        // The model holds a translation key rather than finished text, so the error is shown in
        // the current language even if that changes after the failure.
        if (const auto& key = m_vm.quillAiErrorKey())
            column.push_back(
                notice(tr(m_vm, *key), uiColor(m_palette.error), uiColor(m_palette.errorSoft))
                    .id("error")
                    .accessibilityIdentifier("quillai-error"));
        if (m_vm.quillAiLimitReached())
            column.push_back(notice(tr(m_vm, "quillai_limit_reached"), uiColor(m_accent.text),
                                    uiColor(m_accent.soft))
                                 .id("limit")
                                 .accessibilityIdentifier("quillai-limit"));
        return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                          std::move(column))
            .padding(16)
            .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::topLeading});
    }

    // The text wraps to as many lines as it needs, since its vertical size is fixed to the
    // content. Widening the frame before the padding and fill makes the coloured box span the
    // column even for a short message.
    static ui::Node notice(std::string message, ui::Color ink, ui::Color fill) {
        return text(std::move(message), ui::TextStyle::caption, ink)
            .fixedSize(false, true)
            .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading})
            .padding(12)
            .background(ui::RoundedRectangle(14).fill(fill));
    }

    // Shown in place of the bubbles while the chat is empty. Its chips send their question at once
    // and bypass the draft, so anything already typed stays in the field.
    ui::Node welcome() const {
        AppModel* m = &m_vm;
        std::vector<ui::Node> chips;
        // The suggestions depend on the context, so a chat opened about a particular question can
        // offer different ones from a general chat.
        for (std::string_view key : quillAiSuggestionKeys(m_vm.quillAiContext())) {
            const std::string question = tr(m_vm, key);
            chips.push_back(
                ui::Button(
                    text(question, ui::TextStyle::caption, uiColor(m_palette.ink),
                         ui::FontWeight::medium)
                        .padding(ui::Edges::horizontal, 12)
                        .padding(ui::Edges::vertical, 8)
                        .background(ui::RoundedRectangle(14).fill(uiColor(m_palette.sunken)))
                        .overlay(ui::RoundedRectangle(14).strokeBorder(uiColor(m_palette.line), 1)),
                    [m, question] { m->sendQuillAiMessage(question); })
                    .id(std::string(key)));
        }
        // The badge is not given a colour directly; the accent reaches it through the environment
        // value set on its node.
        return ui::VStack(
                   {.spacing = 12},
                   ui::Node(Badge{.symbol = PhIcon::sparkle, .size = 50, .filled = true})
                       .environment<AccentKey>(m_accent),
                   display(ui::Text(tr(m_vm, "quillai_welcome_title")), 20, ui::TextStyle::headline)
                       .foregroundColor(uiColor(m_palette.ink))
                       .multilineTextAlignment(ui::HorizontalAlignment::center),
                   text(tr(m_vm, "quillai_welcome_sub"), ui::TextStyle::subheadline,
                        uiColor(m_palette.ink2))
                       .multilineTextAlignment(ui::HorizontalAlignment::center),
                   FlowLayout{8}(std::move(chips)).padding(ui::Edges::top, 4))
            .frame(ui::FrameSpec{.maxWidth = ui::infinity})
            .padding(ui::Edges::vertical, 18)
            .id("welcome")
            .accessibilityIdentifier("quillai-welcome");
    }

    ui::Node bubble(const QuillAiMessage& message) const {
        std::vector<ui::Node> inside;
        // Only answers carry a caption with the assistant's name. The learner's own messages are
        // told apart by side and colour.
        if (!message.isUser) {
            std::vector<ui::Node> caption;
            caption.push_back(icon(PhIcon::sparkle, 12, uiColor(m_accent.text)));
            caption.push_back(text(tr(m_vm, "quillai_title"), ui::TextStyle::caption2,
                                   uiColor(m_accent.text), ui::FontWeight::semibold));
            // An absent source and an empty one are treated alike, so the separating dot never
            // stands without a name after it. A long source is held to one line and does not make
            // the caption taller.
            if (message.source && !message.source->empty())
                caption.push_back(
                    text("· " + *message.source, ui::TextStyle::caption2, uiColor(m_palette.ink3))
                        .lineLimit(1));
            inside.push_back(ui::HStack({.spacing = 5}, std::move(caption)));
        }
        // Plain text: only "**" pairs are dropped, nothing is read as markup, nothing is cut.
        inside.push_back(text(quillAiDisplayText(message.text), ui::TextStyle::subheadline,
                              message.isUser ? uiColor(m_accent.onSolid) : uiColor(m_palette.ink))
                             .lineLimit(std::nullopt)
                             .fixedSize(false, true));
        ui::Node body =
            ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 5},
                       std::move(inside))
                .padding(ui::Edges::horizontal, 14)
                .padding(ui::Edges::vertical, 10)
                .background(ui::RoundedRectangle(18).fill(
                    message.isUser ? uiColor(m_accent.solid) : uiColor(m_palette.sunken)));
        // Answers use the sunken fill and get an outline in the line colour; the learner's bubbles
        // have the solid accent fill and no outline. The radius has to match the fill's 18 for the
        // outline to follow its edge.
        if (!message.isUser)
            body = std::move(body).overlay(
                ui::RoundedRectangle(18).strokeBorder(uiColor(m_palette.line), 1));
        body = std::move(body).accessibilityIdentifier(message.isUser ? "quillai-user"
                                                                      : "quillai-answer");
        // The spacer sits on the side opposite the speaker: it pushes the learner's bubble to the
        // trailing edge and an answer to the leading one. Its minimum of 40 keeps a long message
        // from filling the whole width.
        if (message.isUser)
            return ui::HStack({}, ui::Spacer(40), std::move(body));
        return ui::HStack({}, std::move(body), ui::Spacer(40));
    }

    ui::Node inputRow() const {
        AppModel* m = &m_vm;
        // Both handlers take a copy of this state object and read the text when they fire, not
        // when the row is built. They rely on copies sharing one stored value, so that clearing
        // the draft in sendDraft also empties the field.
        const ui::State<std::string> draft = m_draft;
        // Mirrors the test in sendDraft, so the two must change together. A draft of spaces alone
        // counts as empty: the button is disabled and its fill drops to 0.4 opacity. The text
        // field stays enabled, so the next question can be typed while an answer is awaited.
        const bool disabled = trimWhitespace(*draft).empty() || m_vm.quillAiThinking();
        return ui::HStack({.spacing = 8},
                          ui::TextField(tr(m_vm, "quillai_input_placeholder"), draft.binding())
                              .onSubmit([m, draft] { sendDraft(*m, draft); })
                              .accessibilityIdentifier("quillai-input"),
                          ui::Button(icon(PhIcon::arrowUpRight, 18, uiColor(m_accent.onSolid))
                                         .padding(ui::Edges::horizontal, 14)
                                         .padding(ui::Edges::vertical, 9)
                                         .background(ui::RoundedRectangle(12).fill(
                                             uiColor(m_accent.solid, disabled ? 0.4 : 1))),
                                     [m, draft] { sendDraft(*m, draft); })
                              .disabled(disabled)
                              .accessibilityLabel(tr(m_vm, "quillai_send"))
                              .accessibilityIdentifier("quillai-send"))
            .padding(ui::Edges::horizontal, 14)
            .padding(ui::Edges::vertical, 10);
    }

    // These are references, so the model and the palette must outlive the builder. The accent is a
    // part of the palette and is bound after it in the constructor, which follows the order of
    // these declarations.
    AppModel& m_vm;
    const Palette& m_palette;
    const Accent& m_accent;
    ui::State<std::string> m_draft;
};

} // namespace

ui::Node QuillAiModalView::body(ui::ViewContext& context) const {
    (void)vm->tick();
    // The draft is requested from the view context, starting as an empty string, because ChatSheet
    // is rebuilt on each call and could not keep typed text itself.
    const ui::State<std::string> draft = context.state<std::string>({});
    // The builder is a temporary that is destroyed at the end of this statement, so the returned
    // node must hold copies and not references to its members.
    return ChatSheet(*vm, context.env<PaletteKey>(), draft).build();
}

} // namespace qb

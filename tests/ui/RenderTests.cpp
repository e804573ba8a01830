/*
 * Checks the strings the UI renderer puts into a page, from single escaped values up to whole view
 * trees. The escaping and id tests call free functions directly and compare exact output. The
 * others give TestHost a closure that builds a view tree, take the resulting html and search it
 * for tags, classes and attributes. Such a search usually starts at a visible text and walks back
 * to the tag that opens before it, so the texts within one tree have to differ.
 */
#include "support/Utf8Cases.h"
#include "ui/Controls.h"
#include "ui/Image.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/View.h"
#include "ui/render/Html.h"
#include "ui/render/HtmlRenderer.h"
#include "ui/render/RenderCache.h"
#include "ui/testing/TestHost.h"

#include <functional>
#include <gtest/gtest.h>

using namespace qb::ui;

namespace {

// The search resumes one character after each hit, so overlapping matches count separately: "aa"
// is found twice in "aaa".
int count(const std::string& haystack, const std::string& needle) {
    int n = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(HtmlEscaping, TextIsNeverReadAsMarkup) {
    struct Case {
        std::string input;
        std::string expected;
    };
    // The two ill-formed cases differ in how much is replaced. C3 opens a two-byte letter but 28
    // is a plain "(", so only C3 is replaced and the bracket stays. After E0, 80 is not an allowed
    // second byte, so E0, 80 and AF each become a replacement character of their own.
    std::vector<Case> cases{
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"<img src=x onerror=\"alert(1)\">", "&lt;img src=x onerror=&quot;alert(1)&quot;&gt;"},
        {"Tom & Jerry's", "Tom &amp; Jerry&#39;s"},
        {"Příliš žluťoučký kůň", "Příliš žluťoučký kůň"},
        {std::string("bad \xC3\x28 byte"),
         "bad \xEF\xBF\xBD( byte"}, // invalid UTF-8 becomes U+FFFD
        {std::string("over\xE0\x80\xAFlong"), "over\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDlong"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(escapeHtml(c.input), c.expected) << c.input;
}

TEST(HtmlEscaping, EveryPlaceATextReachesThePageIsEscaped) {
    TestHost host;
    std::string evil = "<img src=x onerror=alert(1)>";
    std::string field = evil;
    host.show([&] {
        // The string goes in at nine places, the text field taking it twice, as its first argument
        // and as its bound value. The link target is a separate hazard, tested on its own below.
        return VStack({}, Text(evil), Button(evil, [] {}),
                      TextField(evil, Binding<std::string>::constant(field)),
                      StyledText({TextRun{evil, Color::rgb(0xFF0000)}}),
                      Link(Text(evil), "javascript:alert(1)"))
            .accessibilityLabel(evil)
            .accessibilityIdentifier(evil)
            .navigationTitle(evil);
    });
    std::string const html = host.html();
    // No view here is an image, so a "<img" in the page could only come from the string.
    EXPECT_EQ(html.find("<img"), std::string::npos);
    // Escaping would not change this target, since it has no character that escapeHtml replaces.
    // The check passes only if the renderer leaves the target out.
    EXPECT_EQ(html.find("javascript:"), std::string::npos);
    EXPECT_GE(count(html, "&lt;img src=x onerror=alert(1)&gt;"), 7);
}

TEST(JsonStrings, EscapeQuotesControlsAndLineSeparators) {
    std::string out;
    // The spaces also end the hex escapes: C++ reads every hex digit after \x, so a letter such as
    // "b" placed there would become part of the number.
    appendJsonString(out, std::string("a\"b\\c\n\x01 \xE2\x80\xA8 \xE2\x80\xA9 \xFF"));
    EXPECT_EQ(out, "\"a\\\"b\\\\c\\n\\u0001 \\u2028 \\u2029 \xEF\xBF\xBD\"");
}

// Text is copied in runs between the bytes that need escaping, and JSON in blocks of room: the
// cases put escapes and multi-byte letters at the ends of runs and across the blocks.
TEST(JsonStrings, RunsOfLettersAndEscapesSurviveEveryPosition) {
    // After 1023 letters, the next character starts at offset 1023 and its remaining bytes fall at
    // 1024 and beyond, so "ž" or an emoji straddles that boundary.
    std::string const a1023(1023, 'a');
    std::string const a5000(5000, 'a');
    std::string const quotes(3000, '"');
    std::string escapedQuotes;
    for (int i = 0; i < 3000; ++i)
        escapedQuotes += "\\\"";
    // Growth is the point of this input: 2000 bytes become 12000, where the quotes above only
    // double from 3000 to 6000. Room reckoned from the input's length alone would be too small.
    std::string controls(2000, '\x1f');
    std::string escapedControls;
    for (int i = 0; i < 2000; ++i)
        escapedControls += "\\u001f";
    struct Case {
        std::string what;
        std::string text;
        std::string json; // without the quotes around it
    };
    // The "controls" text gives its length because it holds a zero byte; without it the string
    // would end after \r\t. Its 7F passes through unescaped, as JSON requires escapes only for
    // controls below 20 hex.
    std::vector<Case> const cases{
        {"empty", "", ""},
        {"Czech", "Příliš žluťoučký kůň", "Příliš žluťoučký kůň"},
        {"emoji and letters beside quotes", "\"😀\"ž\\é", "\\\"😀\\\"ž\\\\é"},
        {"controls", std::string("\r\t\x00\x7f\x1f", 5), "\\r\\t\\u0000\x7f\\u001f"},
        {"line separators among letters", "č\u2028ř\u2029", "č\\u2028ř\\u2029"},
        {"the replacement character itself", "\uFFFD", "\uFFFD"},
        {"a letter cut at the end", "ž\xC5", "ž\uFFFD"},
        {"a letter across the first block's end", a1023 + "ž", a1023 + "ž"},
        {"an emoji across the first block's end", a1023 + "😀b", a1023 + "😀b"},
        {"a quote at the first block's end", a1023 + "\"", a1023 + "\\\""},
        {"a long plain run", a5000, a5000},
        {"only quotes", quotes, escapedQuotes},
        {"only controls, six bytes each", controls, escapedControls},
    };
    for (auto const& c : cases) {
        // Starting from text that is already there shows that appendJsonString adds to the string
        // and leaves earlier content in place.
        std::string out = "prefix";
        appendJsonString(out, c.text);
        EXPECT_EQ(out, "prefix\"" + c.json + '"') << c.what;
    }
}

TEST(HtmlEscaping, LettersBesideMarkupAndLongRunsAreKept) {
    std::string const run(3000, 'x');
    struct Case {
        std::string text;
        std::string html;
    };
    // HTML differs from JSON in two of these cases: U+2028 stays as it is, and a zero byte is
    // dropped, so the three bytes "a\0b" give "ab".
    std::vector<Case> const cases{
        {"ž<ř>&\"'😀", "ž&lt;ř&gt;&amp;&quot;&#39;😀"},
        {"\u2028\uFFFD", "\u2028\uFFFD"},
        {"ž\xC5", "ž\uFFFD"},
        {std::string("a\0b", 3), "ab"},
        {run + "<" + run, run + "&lt;" + run},
    };
    for (auto const& c : cases)
        EXPECT_EQ(escapeHtml(c.text), c.html) << c.text;
}

// Plain text is passed over a word of eight bytes at a time: a byte that needs escaping is found
// at every position of a word, and a letter of two bytes across two words is kept.
TEST(HtmlEscaping, AnEscapeIsFoundAtEveryPositionOfAWord) {
    // One input with its expected form in each format, because the two escape different
    // characters: "<" changes only in HTML, a backslash or newline only in JSON. Despite its name,
    // byte may hold a letter of two bytes.
    struct Special {
        std::string byte;
        std::string html;
        std::string json;
    };
    std::vector<Special> const specials{
        {"<", "&lt;", "<"},   {"'", "&#39;", "'"}, {"\"", "&quot;", "\\\""},
        {"\\", "\\", "\\\\"}, {"\n", "\n", "\\n"}, {"\x1f", "\x1f", "\\u001f"},
        {"ž", "ž", "ž"},
    };
    for (auto const& special : specials) {
        // Seventeen letters surround the special one, so the text spans two full words and a
        // remainder wherever it sits. At 7, "ž" takes bytes 7 and 8, the last of the first word
        // and the first of the second.
        for (size_t at = 0; at <= 17; ++at) {
            std::string const before(at, 'a');
            std::string const after(17 - at, 'b');
            std::string json;
            appendJsonString(json, before + special.byte + after);
            EXPECT_EQ(json, '"' + before + special.json + after + '"') << special.byte << at;
            EXPECT_EQ(escapeHtml(before + special.byte + after), before + special.html + after)
                << special.byte << at;
        }
    }
}

TEST(HtmlEscaping, IllFormedBytesReachThePageAsTheReplacementCharacter) {
    // Both escapers are held to the same readsAs, so an entry in the shared table must not expect
    // a character that either of them would escape, such as a quote.
    for (auto const& c : qb::test::utf8Cases()) {
        EXPECT_EQ(escapeHtml(c.bytes), c.readsAs) << c.what;
        std::string json;
        appendJsonString(json, c.bytes);
        EXPECT_EQ(json, '"' + c.readsAs + '"') << c.what;
    }
}

TEST(ElementIds, RoundTripAndRejectForeignText) {
    // Zero and the largest 64-bit value are the ends of the range; 35 and 36 are where a base 36
    // number goes from one digit to two.
    for (std::uint64_t id :
         {std::uint64_t{0}, std::uint64_t{35}, std::uint64_t{36}, ~std::uint64_t{0}}) {
        // Starts at 1 so that the round trip of 0 passes only if the parser really writes its
        // result.
        std::uint64_t back = 1;
        ASSERT_TRUE(parseElementId(elementId(id), back));
        EXPECT_EQ(back, id);
    }
    std::uint64_t ignored = 0;
    // In order: nothing at all, the prefix without digits, a wrong prefix, a sign, capital
    // letters, and more digits than 64 bits can hold.
    for (auto bad : {"", "q", "x12", "q-1", "qZZ", "q3w5e11264sgsgq3w5e1"})
        EXPECT_FALSE(parseElementId(bad, ignored)) << bad;
}

TEST(Layout, ModifiersWrapOnlyWhereTheirOrderNeedsIt) {
    TestHost host;
    host.show([] {
        return VStack({},
                      // padding inside the background: one element
                      Text("one").padding(4).background(Color::rgb(0x112233)).id("one"),
                      // padding outside the background: two elements
                      Text("two").background(Color::rgb(0x112233)).padding(4).id("two"),
                      // a fixed frame on an icon sizes the icon itself
                      Icon("ph-lock").frame(20, 20).id("icon"));
    });
    std::string const html = host.html();
    // Returns the start tag directly around a text, without its closing ">". Styles on an outer
    // wrapper are not in it, which is how the checks tell one element from two.
    auto elementOf = [&](const char* text) {
        auto const at = html.find(std::string(">") + text + "<");
        return html.substr(html.rfind("<span", at), at - html.rfind("<span", at));
    };
    EXPECT_NE(elementOf("one").find("padding:4px 4px 4px 4px;"), std::string::npos);
    EXPECT_NE(elementOf("one").find("background:#112233"), std::string::npos);
    // Padding applied after the background belongs to a wrapper, so the tag next to the text must
    // not carry it.
    EXPECT_EQ(elementOf("two").find("padding"), std::string::npos);
    EXPECT_NE(html.find("class=\"img tpl fxw fxh\" "
                        "style=\"--src:url(/icons.svg#ph-lock);width:20px;height:20px;\""),
              std::string::npos);
}

TEST(Layout, FixedSizeMarksOnlyTheAxesItFixes) {
    struct Case {
        const char* text;
        bool horizontal, vertical;
        // The whole start tag expected, less its id. Fixing the width also turns off wrapping
        // through white-space:pre; fixing only the height does not.
        const char* element;
    };
    // The style sheet stops shrinking along the parent's axis from these classes; an inline
    // flex-shrink would also stop a view fixed in height from narrowing in a row.
    std::vector<Case> const cases{
        {"width", true, false, "<span class=\"t idw kw\" style=\"white-space:pre;\">"},
        {"height", false, true, "<span class=\"t idh kw\">"},
        {"both", true, true, "<span class=\"t idw idh kw\" style=\"white-space:pre;\">"},
    };
    TestHost host;
    host.show([&] {
        std::vector<Node> texts;
        for (auto const& c : cases)
            texts.push_back(Text(c.text).fixedSize(c.horizontal, c.vertical));
        return HStack({}, std::move(texts));
    });
    std::string const html = host.html();
    EXPECT_EQ(html.find("flex-shrink"), std::string::npos);
    for (auto const& c : cases) {
        auto const end = html.find(std::string(">") + c.text + "<");
        ASSERT_NE(end, std::string::npos) << c.text;
        auto const start = html.rfind("<span", end);
        // Without the id, a hash of the element's place in the tree.
        std::string element = html.substr(start, end + 1 - start);
        auto const id = element.find(" id=\"");
        // The 5 skips the characters of ` id="`, so the search finds the closing quote and the
        // erase takes the attribute with its leading space. For `<span id="q1" class=`, id is 5
        // and the quote is at 12, so 8 characters go. Each element must therefore have an id.
        element.erase(id, element.find('"', id + 5) + 1 - id);
        EXPECT_EQ(element, c.element) << c.text;
    }
}

TEST(Layout, ViewsThatFillShrinkBelowTheirContentOnlyWhereTheyScroll) {
    // The style sheet keeps a view that fills (fh) at least as tall as its content unless it
    // is marked as scrolling (shr): then it may shrink to the share a stack gives it.
    struct Case {
        const char* label;
        // A function rather than a stored Node, since the closure given to the host builds the
        // tree anew for each update.
        std::function<Node()> view;
        bool scrolls;
    };
    // Scrolling is expected to pass outwards: a stack holding a scroll view counts as scrolling
    // itself, as does a scroll view wrapped in a frame and padding.
    std::vector<Case> const cases{
        {"row with a bar",
         [] { return HStack({}, Capsule().fill(Color::black).frame({.width = 3}), Text("bar")); },
         false},
        {"text framed to fill", [] { return Text("tall").frame({.maxHeight = infinity}); }, false},
        {"scroll view", [] { return ScrollView(Text("scrolled")); }, true},
        {"framed scroll view",
         [] { return ScrollView(Text("scrolled")).frame({.maxWidth = infinity}).padding(4); },
         true},
        {"scroll view below a text",
         [] { return VStack({}, Text("above"), ScrollView(Text("scrolled"))); }, true},
        {"row beside a scroll view",
         [] {
             return HStack({}, Capsule().fill(Color::black).frame({.width = 3}),
                           ScrollView(Text("scrolled")));
         },
         true},
        {"list", [] { return List(ListStyle::plain, Text("row")); }, true},
    };
    // Read by reference when the tree is built, so raising it changes the first text and leaves
    // the case views as they were.
    int counter = 0;
    TestHost host;
    host.show([&] {
        std::vector<Node> views{Text("Updates " + std::to_string(counter))};
        for (auto const& c : cases)
            views.push_back(VStack({}, Text(c.label), c.view()));
        return VStack({}, std::move(views));
    });
    // Used for both the fresh and the cached page. A failed ASSERT returns from this lambda only,
    // so the test carries on after it.
    auto check = [&](const std::string& html, const char* when) {
        for (auto const& c : cases) {
            auto const label = html.find(std::string(">") + c.label + "</span>");
            ASSERT_NE(label, std::string::npos) << c.label;
            // The view's outermost element follows its label.
            auto const open = html.find('<', html.find("</span>", label) + 1);
            auto const classes = html.find("class=\"", open);
            // Proves that the class attribute belongs to this tag and not to a later element; a
            // missing attribute fails here too, because npos is larger than any position.
            ASSERT_LT(classes, html.find('>', open)) << c.label;
            // The added spaces let a name be matched whole, also when it is first or last: "t fh"
            // becomes " t fh ". The 7 is the length of `class="`.
            std::string const names =
                " " + html.substr(classes + 7, html.find('"', classes + 7) - classes - 7) + " ";
            EXPECT_NE(names.find(" fh "), std::string::npos) << c.label << " " << when;
            EXPECT_EQ(names.find(" shr ") != std::string::npos, c.scrolls)
                << c.label << " " << when;
        }
    };
    check(host.html(), "fresh");
    // Rendered again after a change elsewhere, the unchanged views come from the cache and
    // must still tell their stacks that they scroll.
    RenderCache cache;
    // The result is dropped; this pass only fills the cache. It has to come before the counter
    // changes, or the second pass would have nothing to reuse.
    HtmlRenderer(host.frame(), &cache).render();
    ++counter;
    host.window().update();
    std::string const again = HtmlRenderer(host.frame(), &cache).render()->html();
    // Reuse must not show in the output: the page rendered through the cache has to equal the
    // host's own, byte for byte.
    EXPECT_EQ(again, host.html());
    check(again, "cached");
}

TEST(TextFields, TheReturnKeyIsLabelledOnlyWhenAsked) {
    struct Case {
        SubmitLabel label;
        const char* hint;
    };
    for (Case const c : {Case{SubmitLabel::automatic, ""}, Case{SubmitLabel::done, "done"},
                         Case{SubmitLabel::search, "search"}}) {
        // A new host for each label keeps the page to one field, so the first enterkeyhint found
        // belongs to the case being tested.
        TestHost host;
        host.show([&] {
            return TextField("answer", Binding<std::string>::constant(""), c.label).onSubmit([] {});
        });
        std::string const html = host.html();
        size_t const at = html.find("enterkeyhint=\"");
        // A missing attribute reads as an empty hint, which is what automatic expects. The 14 is
        // the length of `enterkeyhint="`, so the substring holds just the value.
        EXPECT_EQ(at == std::string::npos ? std::string()
                                          : html.substr(at + 14, html.find('"', at + 14) - at - 14),
                  c.hint);
        EXPECT_NE(html.find("data-submit"), std::string::npos);
    }
}

TEST(Text, ARollingNumberMarksTheElementHoldingItsText) {
    // The page rolls the digits of the element's own text, so the mark must sit on the element
    // whose content is the text, also when padding wraps it.
    TestHost host;
    host.show([] {
        return VStack({}, Text("12 dní").contentTransitionNumeric().padding(4),
                      Text("7 dní").padding(4));
    });
    std::string const html = host.html();
    // Exactly one mark: the second text has none, and the padding around the first does not repeat
    // it on a wrapper.
    EXPECT_EQ(count(html, "qb-num"), 1);
    auto const text = html.find(">12 dní<");
    ASSERT_NE(text, std::string::npos);
    auto const start = html.rfind("<span", text);
    std::string const openingTag = html.substr(start, text + 1 - start);
    EXPECT_NE(openingTag.find("qb-num"), std::string::npos) << openingTag;
}

TEST(TapTargets, OnlyATapThatReadsItsPlaceAsksThePageToMeasure) {
    TestHost host;
    host.show([] {
        return VStack({}, Text("plain").onTapGesture([] {}),
                      Text("placed").onTapGestureAt([](Point) {}));
    });
    std::string const html = host.html();
    auto const plain = html.find(">plain<");
    auto const placed = html.find(">placed<");
    ASSERT_NE(plain, std::string::npos);
    ASSERT_NE(placed, std::string::npos);
    // The attribute sits on the element's start tag, before its text.
    auto const tagOf = [&](size_t at) {
        // Cuts from the nearest "<" before the position, giving the start tag that directly
        // encloses the text, so an attribute on a parent would not count.
        return html.substr(html.rfind('<', at), at - html.rfind('<', at));
    };
    EXPECT_EQ(tagOf(plain).find("data-at"), std::string::npos) << tagOf(plain);
    EXPECT_NE(tagOf(placed).find("data-at"), std::string::npos) << tagOf(placed);
    EXPECT_NE(tagOf(placed).find("data-t="), std::string::npos) << tagOf(placed);
}

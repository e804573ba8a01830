/*
 * Checks that the operations sent for a changed list turn the old markup into exactly what a fresh
 * render would give, and that they stay small. Frames of keyed rows go through a Window, whose
 * first update carries whole markup and whose second carries patch operations; Page replays these
 * on the first markup as a browser would. The result is compared with the new list rendered in a
 * window of its own. The last test calls diffElements on hand-built elements, where ids and sizes
 * can be chosen freely.
 */
#include "platform/ManualMainQueue.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/Window.h"
#include "ui/render/FrameDiff.h"
#include "ui/render/Html.h"

#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace qb::ui;

namespace {

// The page's markup with the update's ops applied as the page script applies them, found by
// the elements' ids in the markup alone.
class Page {
public:
    explicit Page(std::string html) : html_(std::move(html)) {}
    const std::string& html() const { return html_; }

    // Operations must be applied in the order sent, since each one is located in the markup that
    // the earlier ones left.
    void apply(const PatchOp& op) {
        // Looked up for the child operations too, so a missing or doubled parent id fails the test
        // there as well.
        auto const [start, end] = span(op.id);
        switch (op.kind) {
        case PatchOp::Kind::replace:
            html_.replace(start, end - start, op.html);
            break;
        case PatchOp::Kind::attributes:
            // The op's html is a complete start tag here; the children and the closing tag stay as
            // they are.
            html_.replace(start, startTagEnd(start) - start, op.html);
            break;
        case PatchOp::Kind::content: {
            auto const open = startTagEnd(start);
            // Replaces what lies between the two tags and keeps the tags themselves.
            html_.replace(open, closeTagStart(start, end) - open, op.html);
            break;
        }
        case PatchOp::Kind::removeChild: {
            auto const [from, to] = childSpan(op.id, op.child);
            html_.erase(from, to - from);
            break;
        }
        case PatchOp::Kind::insertChild:
            html_.insert(insertionPoint(op), op.html);
            break;
        case PatchOp::Kind::moveChild: {
            auto const [from, to] = childSpan(op.id, op.child);
            std::string const moved = html_.substr(from, to - from);
            html_.erase(from, to - from);
            // The insertion point is computed only after the erase, because removing the child
            // shifts every offset behind it.
            html_.insert(insertionPoint(op), moved);
            break;
        }
        }
    }

private:
    std::string html_;

    // Gives the half-open range from the element's '<' to just past its closing tag. A missing id
    // records a failure and yields an empty range at 0, so the test runs on and can report more.
    std::pair<std::size_t, std::size_t> span(std::uint64_t id) const {
        // The leading space keeps attributes that merely end in id from matching, and the closing
        // quote keeps an id from matching a longer one that begins with it.
        std::string const needle = " id=\"" + elementId(id) + "\"";
        auto const at = html_.find(needle);
        if (at == std::string::npos) {
            ADD_FAILURE() << "no element " << elementId(id) << " in " << html_;
            return {0, 0};
        }
        EXPECT_EQ(html_.find(needle, at + 1), std::string::npos) << "two of " << needle;
        auto const start = html_.rfind('<', at);
        return {start, elementEnd(start)};
    }

    // A child of the element `parent`, and nowhere else.
    std::pair<std::size_t, std::size_t> childSpan(std::uint64_t parent, std::uint64_t child) const {
        auto const outer = span(parent);
        auto const inner = span(child);
        // The strict comparison on the start stops an element from counting as its own child.
        EXPECT_TRUE(outer.first < inner.first && inner.second <= outer.second)
            << elementId(child) << " is not inside " << elementId(parent);
        return inner;
    }

    // Without a sibling in before, the new child goes last, just ahead of the parent's closing
    // tag.
    std::size_t insertionPoint(const PatchOp& op) const {
        if (op.before)
            return childSpan(op.id, *op.before).first;
        auto const [start, end] = span(op.id);
        return closeTagStart(start, end);
    }

    // The first '>' is taken as the end of the tag, so attribute values must not contain a bare
    // one.
    std::size_t startTagEnd(std::size_t start) const { return html_.find('>', start) + 1; }

    std::size_t closeTagStart(std::size_t start, std::size_t end) const {
        // The last "</" inside the element is its own closing tag: for "<p>hi</p>" at 0 to 9 it is
        // found at 5. A void element has none, so the search lands before its start or nowhere.
        auto const close = html_.rfind("</", end - 1);
        EXPECT_TRUE(close != std::string::npos && close > start) << "a void element has no inside";
        return close;
    }

    static bool isVoid(std::string_view name) {
        for (std::string_view v : {"area", "br", "col", "embed", "hr", "img", "input", "link",
                                   "meta", "source", "track", "wbr"})
            if (name == v)
                return true;
        return false;
    }

    // Walks tag by tag and counts open elements. In "<div><br></div>" the depth goes to 1, stays 1
    // at the void br, and drops to 0 at the closing tag, whose end is returned. If the first tag
    // is void or self-closing, the depth is still 0 after it and the range is that one tag.
    std::size_t elementEnd(std::size_t start) const {
        int depth = 0;
        std::size_t at = start;
        while (true) {
            at = html_.find('<', at);
            if (at == std::string::npos) {
                ADD_FAILURE() << "unclosed element at " << start;
                return html_.size();
            }
            auto const close = html_.find('>', at);
            if (html_[at + 1] == '/') {
                --depth;
            } else {
                auto const nameEnd = html_.find_first_of(" />", at + 1);
                bool const opens =
                    html_[close - 1] != '/' &&
                    !isVoid(std::string_view(html_).substr(at + 1, nameEnd - at - 1));
                if (opens)
                    ++depth;
            }
            at = close + 1;
            if (depth == 0)
                return at;
        }
    }
};

struct Item {
    std::string key;
    std::string text;
};

// The heading and footer sit outside the inner stack, so a test can tell an update of the list
// from one of the whole screen. The second function gives ForEach the key as the row's identity.
Node screen(const std::vector<Item>& items) {
    return VStack({}, Text("Heading"),
                  VStack({}, ForEach(
                                 items,
                                 [](const Item& item) {
                                     return HStack({}, Text(item.key), Spacer(), Text(item.text));
                                 },
                                 [](const Item& item) { return item.key; })),
                  Text("Footer"));
}

// One row per character: "ab" gives keys a and b with the texts "row a" and "row b", and an empty
// string gives an empty list. A repeated character makes a repeated identity.
std::vector<Item> rows(std::string_view keys) {
    std::vector<Item> items;
    for (char k : keys)
        items.push_back({std::string(1, k), "row " + std::string(1, k)});
    return items;
}

// Shows the frames one after another in a single window and returns the updates it reported.
std::vector<WindowUpdate> render(const std::vector<std::vector<Item>>& frames) {
    qb::ManualMainQueue queue;
    std::size_t shown = 0;
    Window window(queue, [&] { return screen(frames[shown]); });
    std::vector<WindowUpdate> updates;
    window.onUpdate([&](const WindowUpdate& u) { updates.push_back(u); });
    // The loop advances the outer variable, not one of its own, because the window's body reads it
    // by reference to pick the frame.
    for (shown = 0; shown < frames.size(); ++shown)
        window.update();
    return updates;
}

std::string sentBytes(const WindowUpdate& u) {
    std::string all;
    for (auto const& op : u.ops)
        all += op.html;
    return all;
}

} // namespace

// Each change of a list, applied to the page the first frame gave, ends with the page a fresh
// render of the second frame gives; a long list is changed with child operations, not sent
// whole.
TEST(ChildListDiff, OpsTurnTheOldPageIntoTheNewOne) {
    // Rows as usual, except that the one with the given key gets another text while keeping its
    // identity.
    auto changed = [](std::string_view keys, char key, std::string text) {
        auto items = rows(keys);
        for (auto& item : items)
            if (item.key[0] == key)
                item.text = std::move(text);
        return items;
    };
    struct Case {
        const char* name;
        std::vector<Item> before;
        std::vector<Item> after;
        bool childOps; // a long list changed in place rather than sent whole
    };
    const std::vector<Case> cases{
        {"insert at the front", rows("bcdefghijklm"), rows("abcdefghijklm"), true},
        {"insert in the middle", rows("abcdefhijklm"), rows("abcdefghijklm"), true},
        {"insert at the end", rows("abcdefghijkl"), rows("abcdefghijklm"), true},
        {"remove", rows("abcdefghijklm"), rows("abcdfghijklm"), true},
        {"remove the last", rows("abcdefghijklm"), rows("abcdefghijkl"), true},
        {"move forward", rows("abcdefghijklm"), rows("abcdgefhijklm"), true},
        {"move to the end", rows("abcdefghijklm"), rows("bcdefghijklma"), true},
        {"swap the ends", rows("abcdefghijklm"), rows("mbcdefghijkla"), true},
        {"reversed", rows("abcdef"), rows("fedcba"), false},
        {"insert and remove together", rows("abcdefghijklm"), rows("abxdefghijkyl"), true},
        {"one replaced at the same length", rows("abcdefghijklm"), rows("abcdefxhijklm"), true},
        {"changed and moved", rows("abcdefghijklm"), changed("abcdefhijklmg", 'g', "moved"), true},
        {"changed in place beside an insert", rows("abcdefghijklm"),
         changed("abcdefghijklmn", 'c', "new text"), true},
        {"duplicate identity", rows("abcdefghijklm"), rows("abcdefghijklmma"), false},
        {"empty to full", rows(""), rows("abcdefghijklm"), false},
        {"full to empty", rows("abcdefghijklm"), rows(""), false},
        {"all new", rows("abcdef"), rows("uvwxyz"), false},
    };
    for (const auto& c : cases) {
        auto const updates = render({c.before, c.after});
        // Comparing with a separate window works only if element ids do not depend on earlier
        // frames.
        auto const fresh = render({c.after});
        ASSERT_EQ(updates.size(), 2u) << c.name;
        Page page(updates[0].html);
        for (auto const& op : updates[1].ops)
            page.apply(op);
        EXPECT_EQ(page.html(), fresh.at(0).html) << c.name;

        bool sentWhole = false;
        // A replace holding row text but no heading is the list itself. A single changed row does
        // not count, as its new texts lack "row ". A replace of the whole screen is caught by the
        // footer check below.
        for (auto const& op : updates[1].ops)
            sentWhole |= op.kind == PatchOp::Kind::replace &&
                         op.html.find("row ") != std::string::npos &&
                         op.html.find("Heading") == std::string::npos;
        // False makes no demand either way: the list may be sent whole or by its children.
        if (c.childOps) {
            EXPECT_FALSE(sentWhole) << c.name << " sent the list whole";
        }
        // The heading and footer outside the list are never sent again.
        EXPECT_EQ(sentBytes(updates[1]).find("Footer"), std::string::npos) << c.name;
    }
}

// An inserted row sends that row, not its kept neighbours.
TEST(ChildListDiff, AnInsertedRowSendsOnlyItself) {
    auto const updates = render({rows("abcdefghijklm"), rows("abcdefgXhijklm")});
    ASSERT_EQ(updates.size(), 2u);
    std::vector<PatchOp::Kind> kinds;
    for (auto const& op : updates[1].ops)
        kinds.push_back(op.kind);
    // This must be an ASSERT, since the first op is read next.
    ASSERT_EQ(kinds, std::vector<PatchOp::Kind>{PatchOp::Kind::insertChild});
    auto const& op = updates[1].ops[0];
    EXPECT_NE(op.html.find("row X"), std::string::npos);
    EXPECT_EQ(op.html.find("row g"), std::string::npos);
    EXPECT_EQ(op.html.find("row h"), std::string::npos);
    // X lands between g and h, so the op has to name a sibling to stand before.
    EXPECT_TRUE(op.before.has_value());
}

namespace {

// Builds a div by hand, so a test can give two elements the same id. Sealing comes last, once
// every field is set.
std::shared_ptr<const Element> element(std::uint64_t id, std::string text,
                                       std::vector<std::shared_ptr<const Element>> children = {}) {
    auto e = std::make_shared<Element>();
    e->id = id;
    e->open = "<div id=\"" + elementId(id) + "\">";
    e->inner = std::move(text);
    e->close = "</div>";
    e->children = std::move(children);
    e->seal();
    return e;
}

} // namespace

// Where child operations cannot say the change, or would say it in more bytes, the list is
// sent whole.
TEST(ChildListDiff, AListIsSentWholeWhenAnIdentityRepeatsOrTheOpsWouldBeLarger) {
    // Long rows make resending the list costly, so in the first two cases the repeated id 3, not
    // the size, is what forces a replace. The third case has unique ids but one-character
    // children, where three inserts outweigh one replace.
    std::string const row(200, 'x');
    auto const a = element(2, row), b = element(3, row), c = element(4, row);
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<const Element>> before;
        std::vector<std::shared_ptr<const Element>> after;
    };
    const std::vector<Case> cases{
        {"a repeated identity", {a, b, c}, {a, b, element(3, "other"), c}},
        {"a repeated identity before", {a, b, element(3, "other")}, {a, c}},
        {"small new children", {}, {element(5, "1"), element(6, "2"), element(7, "3")}},
    };
    for (const auto& test : cases) {
        auto const before = element(1, "", test.before);
        auto const after = element(1, "", test.after);
        auto const ops = diffElements(*before, *after);
        ASSERT_EQ(ops.size(), 1u) << test.name;
        EXPECT_EQ(ops[0].kind, PatchOp::Kind::replace) << test.name;
        EXPECT_EQ(ops[0].html, after->html()) << test.name;
    }
    // The same lists without the repeat change by their children.
    auto const ops = diffElements(*element(1, "", {a, b, c}), *element(1, "", {c, a}));
    std::vector<PatchOp::Kind> kinds;
    for (auto const& op : ops)
        kinds.push_back(op.kind);
    // Removing b leaves a, c, and a single move then gives c, a; neither kept row is sent again.
    EXPECT_EQ(kinds,
              (std::vector<PatchOp::Kind>{PatchOp::Kind::removeChild, PatchOp::Kind::moveChild}));
}

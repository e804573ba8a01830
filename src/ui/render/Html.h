#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qb::ui {

// Appends text with every character that HTML could read as markup replaced by an entity, and
// ill-formed UTF-8 replaced by U+FFFD (the rule of platform/Utf8.h), so any text reaches the
// page as text.
void appendEscapedHtml(std::string& out, std::string_view text);
std::string escapeHtml(std::string_view text);

// Appends a JSON string literal (quotes included) of valid UTF-8 text.
void appendJsonString(std::string& out, std::string_view text);

// A fast 64-bit hash of bytes, for comparing frames.
std::uint64_t hashBytes(std::string_view bytes, std::uint64_t seed = 0);

// A number as CSS and SVG want it: at most four significant digits, no exponent for the
// sizes views use.
void appendNumber(std::string& out, double v);
std::string numberText(double v);

// Element ids on the page: "q" and the identity in base 32 (digits 0-9 and a-v).
std::string elementId(std::uint64_t identity);
void appendElementId(std::string& out, std::uint64_t identity);
// Writes the id at `to`, which has room for `kElementIdMax` bytes; returns where it ends.
constexpr std::size_t kElementIdMax = 14; // "q" and at most 13 digits of 5 bits
char* writeElementId(char* to, std::uint64_t identity);
bool parseElementId(std::string_view text, std::uint64_t& identity);

// One element of the page as the renderer produced it, with hashes to compare it with the
// element of the same identity in the last frame. What the diff reads of each element on the
// path to a change (the id, the hashes, the children) comes first and together, the id and the
// tree hash in one cache line: the last frame's elements are cold when an event comes, and
// their markup is read only where it is sent.
struct Element {
    std::uint64_t id = 0;
    std::uint64_t treeHash = 0; // all of it over the whole subtree
    std::uint64_t tagHash = 0;  // the start tag with its attributes
    std::uint64_t bodyHash = 0; // the text, the end tag and the ids of the children
    std::vector<std::shared_ptr<const Element>>
        children;           // shared with the last frame where unchanged
    std::string open;       // the start tag with its attributes
    std::string inner;      // escaped text (or SVG markup) before the children
    const char* close = ""; // the end tag; empty for a void element

    void seal(); // computes the hashes once the children are final
    // Computes the hashes again after children were replaced, with the start tag as it was.
    void resealChildren();
    void appendHtml(std::string& out) const;
    std::string html() const;
};

} // namespace qb::ui

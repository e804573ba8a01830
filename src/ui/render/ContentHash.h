#pragma once

#include "ui/Node.h"
#include "ui/render/Identity.h"

#include <bit>
#include <cstdint>
#include <string_view>

namespace qb::ui {

// Accumulates what the page shows of a node into one 64-bit value.
class ContentHasher {
public:
    void add(std::uint64_t v) { m_hash = mixIdentity(m_hash, v); }
    void add(double v) { add(std::bit_cast<std::uint64_t>(v == 0 ? 0.0 : v)); }
    void add(bool v) { add(static_cast<std::uint64_t>(v ? 0x9E37 : 0x51ED)); }
    void add(int v) { add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    void add(std::string_view text);
    void add(const char* text) { add(std::string_view(text)); }
    void add(const Color& c);
    void add(const Font& f);
    void add(const Shape& s);
    void add(const ShapeStyle& s);
    void add(const StrokeStyle& s);
    void add(const Animation& a);
    void add(const Transition& t);
    void add(const EdgeInsets& e);
    void add(const Alignment& a);
    void add(UnitPoint p);
    template <typename T>
    void add(const std::optional<T>& v) {
        add(v.has_value());
        if (v)
            add(*v);
    }
    std::uint64_t value() const { return m_hash; }

private:
    std::uint64_t m_hash = 0x243F6A8885A308D3ull;
};

// The node's own part: kind, text, payload and modifiers. Views held by modifiers contribute
// their content hash, which they must already have; children are not included.
void addOwnContent(ContentHasher& h, const Node& node);

} // namespace qb::ui

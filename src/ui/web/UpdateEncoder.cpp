#include "ui/web/UpdateEncoder.h"

#include "ui/render/Html.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>

namespace qb::ui {

namespace {

void number(std::string& out, double v) {
    if (!std::isfinite(v))
        v = 0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", v);
    out += buffer;
}

// Writes `"q…"` at `to`, which has room for `kQuotedIdMax` bytes; returns where it ends.
constexpr std::size_t kQuotedIdMax = kElementIdMax + 2;
char* quotedId(char* to, std::uint64_t identity) {
    *to = '"';
    char* const end = writeElementId(to + 1, identity);
    *end = '"';
    return end + 1;
}

void id(std::string& out, std::uint64_t identity) {
    char buffer[kQuotedIdMax];
    out.append(buffer, quotedId(buffer, identity));
}

// Appends an op but for its markup: each part of a few bytes is written into a buffer and the
// buffer appended once, as appending them one by one costs a call and a size check each.
void appendOp(std::string& out, const PatchOp& op, bool first) {
    // ",[", the kind, ",", the id, ",", the child id, ",", the sibling id, "]"
    char buffer[2 + 11 + 1 + kQuotedIdMax + 1 + kQuotedIdMax + 1 + kQuotedIdMax + 1];
    char* p = buffer;
    if (!first)
        *p++ = ',';
    *p++ = '[';
    p = std::to_chars(p, p + 11, static_cast<int>(op.kind)).ptr;
    *p++ = ',';
    p = quotedId(p, op.id);
    *p++ = ',';
    if (op.kind == PatchOp::Kind::removeChild || op.kind == PatchOp::Kind::moveChild) {
        p = quotedId(p, op.child);
    } else {
        out.append(buffer, p);
        appendJsonString(out, op.html);
        p = buffer;
    }
    if (op.before) {
        *p++ = ',';
        p = quotedId(p, *op.before);
    }
    *p++ = ']';
    out.append(buffer, p);
}

const char* block(const std::optional<UnitPoint>& anchor) {
    if (!anchor)
        return "nearest";
    if (anchor->y <= 0.25)
        return "start";
    if (anchor->y >= 0.75)
        return "end";
    return "center";
}

} // namespace

std::string encodeUpdate(const WindowUpdate& u, const std::vector<DownloadLink>& downloads) {
    std::string out;
    size_t size = 64 + u.html.size();
    for (auto const& op : u.ops)
        size += op.html.size() + 32;
    // Markup grows by its escaped quotes, and a JSON string is given room for a quarter more than
    // its text: enough that the message is not moved while it is written.
    out.reserve(size + size / 4 + 64);
    out += "{\"t\":\"u\",\"ack\":";
    out += std::to_string(u.acknowledged);
    out += ",\"depth\":";
    out += std::to_string(u.historyDepth);
    if (u.reset) {
        out += ",\"reset\":";
        appendJsonString(out, u.html);
    }
    if (!u.ops.empty()) {
        out += ",\"ops\":[";
        for (size_t i = 0; i < u.ops.size(); ++i)
            appendOp(out, u.ops[i], i == 0);
        out += ']';
    }
    if (!u.exits.empty()) {
        out += ",\"exits\":[";
        for (size_t i = 0; i < u.exits.size(); ++i) {
            auto const& e = u.exits[i];
            if (i)
                out += ',';
            out += '[';
            id(out, e.element);
            for (double v : {e.transition.opacity, e.transition.scale, e.transition.offsetX * 100,
                             e.transition.offsetY * 100, e.transition.anchor.x * 100,
                             e.transition.anchor.y * 100}) {
                out += ',';
                number(out, v);
            }
            out += ',';
            appendJsonString(out, e.timing);
            out += ']';
        }
        out += ']';
    }
    if (!u.scrolls.empty()) {
        out += ",\"scroll\":[";
        for (size_t i = 0; i < u.scrolls.size(); ++i) {
            if (i)
                out += ',';
            out += '[';
            id(out, u.scrolls[i].element);
            out += ",\"";
            out += block(u.scrolls[i].anchor);
            out += u.scrolls[i].animated ? "\",1]" : "\",0]";
        }
        out += ']';
    }
    if (!u.returning.empty()) {
        out += ",\"back\":[";
        for (size_t i = 0; i < u.returning.size(); ++i) {
            if (i)
                out += ',';
            id(out, u.returning[i]);
        }
        out += ']';
    }
    if (!u.opens.empty()) {
        out += ",\"open\":[";
        for (size_t i = 0; i < u.opens.size(); ++i) {
            if (i)
                out += ',';
            appendJsonString(out, u.opens[i]);
        }
        out += ']';
    }
    if (!downloads.empty()) {
        out += ",\"dl\":[";
        for (size_t i = 0; i < downloads.size(); ++i) {
            if (i)
                out += ',';
            out += '[';
            appendJsonString(out, downloads[i].url);
            out += ',';
            appendJsonString(out, downloads[i].fileName);
            out += ']';
        }
        out += ']';
    }
    if (!u.transaction.empty()) {
        out += ",\"tr\":";
        appendJsonString(out, u.transaction);
    }
    out += '}';
    return out;
}

} // namespace qb::ui

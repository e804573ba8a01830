#include "ui/web/ClientMessage.h"

#include "platform/audio/MediaEvent.h"
#include "ui/render/Html.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace qb::ui {

namespace {

using Json = nlohmann::json;

double number(const Json& message, const char* key) {
    auto it = message.find(key);
    if (it == message.end() || !it->is_number())
        return 0;
    double const v = it->get<double>();
    return std::isfinite(v) ? v : 0;
}

std::string text(const Json& message, const char* key) {
    auto it = message.find(key);
    if (it == message.end() || !it->is_string())
        return {};
    return it->get<std::string>();
}

bool flag(const Json& message, const char* key) {
    auto it = message.find(key);
    return it != message.end() && it->is_boolean() && it->get<bool>();
}

int index(const Json& message) {
    auto it = message.find("i");
    if (it == message.end() || !it->is_number_integer())
        return -1;
    auto const v = it->get<std::int64_t>();
    return v < 0 || v > 100000 ? -1 : static_cast<int>(v);
}

} // namespace

std::optional<ClientMessage> parseClientMessage(std::string_view raw) {
    if (raw.size() > (1u << 20))
        return std::nullopt;
    Json const message = Json::parse(raw.begin(), raw.end(), nullptr, false);
    if (!message.is_object())
        return std::nullopt;
    std::string const type = text(message, "t");
    ClientMessage out;
    PageEvent& e = out.event;
    if (type == "resync") {
        out.kind = ClientMessage::Kind::resync;
        return out;
    }
    using Type = PageEvent::Type;
    if (type == "tap")
        e.type = Type::tap;
    else if (type == "drag")
        e.type = Type::drag;
    else if (type == "input")
        e.type = Type::input;
    else if (type == "edit")
        e.type = Type::edit;
    else if (type == "focus")
        e.type = Type::focus;
    else if (type == "submit")
        e.type = Type::submit;
    else if (type == "editing")
        e.type = Type::editing;
    else if (type == "select")
        e.type = Type::select;
    else if (type == "key")
        e.type = Type::key;
    else if (type == "dismiss")
        e.type = Type::dismiss;
    else if (type == "detent")
        e.type = Type::detent;
    else if (type == "back")
        e.type = Type::back;
    else if (type == "resize")
        e.type = Type::resize;
    else if (type == "prefs")
        e.type = Type::preferences;
    else if (type == "media")
        e.type = Type::media;
    else if (type == "scroll")
        e.type = Type::scroll;
    else
        return std::nullopt;

    bool const needsTarget =
        e.type != Type::key && e.type != Type::back && e.type != Type::preferences;
    std::string const id = text(message, "id");
    if (needsTarget && !parseElementId(id, e.target))
        return std::nullopt;
    if (auto it = message.find("s"); it != message.end() && it->is_number_unsigned())
        e.sequence = it->get<std::uint64_t>();
    if (auto it = message.find("a"); it != message.end() && it->is_number_unsigned())
        e.seen = it->get<std::uint64_t>();
    e.location = {number(message, "x"), number(message, "y")};
    e.start = {number(message, "sx"), number(message, "sy")};
    std::string const phase = text(message, "p");
    e.phase = phase == "start" ? PageEvent::Phase::began
              : phase == "end" ? PageEvent::Phase::ended
                               : PageEvent::Phase::changed;
    if (auto it = message.find("v"); it != message.end()) {
        if (it->is_string())
            e.text = it->get<std::string>();
        else if (it->is_number())
            e.number = number(message, "v");
    }
    e.flag = flag(message, "on");
    e.index = index(message);
    e.key = text(message, "k");
    if (e.key.size() > 32)
        return std::nullopt;
    if (auto it = message.find("m"); it != message.end() && it->is_number_unsigned())
        e.modifiers = static_cast<KeyModifiers>(it->get<std::uint64_t>() & 0xF);
    if (e.type == Type::media) {
        if (!mediaEventKind(e.key))
            return std::nullopt;
        e.duration = number(message, "d");
        if (auto it = message.find("c"); it != message.end() && it->is_number_unsigned())
            e.command = it->get<std::uint64_t>();
        e.text = text(message, "e").substr(0, 200);
    }
    if (e.type == Type::edit) {
        // Offsets in UTF-16 units; a message holds at most a mebibyte, so no count is larger.
        auto const count = [&](const char* key) -> std::optional<std::size_t> {
            auto it = message.find(key);
            if (it == message.end() || !it->is_number_unsigned())
                return std::nullopt;
            auto const v = it->get<std::uint64_t>();
            return v > (1u << 30) ? std::nullopt : std::optional<std::size_t>(v);
        };
        auto const at = count("at");
        auto const removed = count("del");
        auto const base = count("n");
        if (!at || !removed || !base)
            return std::nullopt;
        e.edit = {*at, *removed, *base, std::move(e.text)};
        e.text.clear();
    }
    if (e.type == Type::scroll) {
        e.number = std::clamp(number(message, "y"), 0.0, 10'000'000.0);
        e.location = {std::clamp(number(message, "w"), 0.0, 100000.0),
                      std::clamp(number(message, "h"), 0.0, 100000.0)};
    }
    if (e.type == Type::resize) {
        e.location = {std::clamp(number(message, "w"), 0.0, 100000.0),
                      std::clamp(number(message, "h"), 0.0, 100000.0)};
    }
    return out;
}

} // namespace qb::ui

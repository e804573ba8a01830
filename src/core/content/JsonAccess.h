#pragma once

// For the few files that build J values from nlohmann values or must see one behind a J.
// Everyone else reads content through J alone. Documents are parsed by simdjson; the nlohmann
// values handed out here are copies of the part asked for, made on the first request and kept
// as long as the document, so each has one address for that document's life.

#include "core/content/J.h"

#include <nlohmann/json.hpp>

namespace qb {

// Wraps a parsed value: an object becomes a J, any other kind an empty J.
J toJ(nlohmann::json value);

// A J viewing `node`, an object inside the document `owner` was taken from; it keeps that
// document alive like `owner` does. Any other kind of node gives an empty J.
J nestedJ(const J& owner, const nlohmann::json& node);

// The object a J views; an empty object for an empty J.
const nlohmann::json& jsonOf(const J& value);

// The value under `key`, or nothing when the key is missing (a JSON null is returned).
const nlohmann::json* jsonAt(const J& value, std::string_view key);

} // namespace qb

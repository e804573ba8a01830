#pragma once

#include "account/AccountState.h"
#include "account/UpdateState.h"
#include "core/content/Content.h"

#include <string>
#include <vector>

namespace qb {

// The account card's status line: empty without a message, the message's text, or the text
// filled with the count.
std::string accountStatusText(const Content& content, UiLang lang, const AccountState& account);
// A sign-in or sync is under way: the card's buttons wait for it.
bool accountBusy(const AccountState& account);
// The updates card's line: the message's text, filled with its argument when it has one.
std::string updateText(const Content& content, UiLang lang, const UpdateState& update);

// The lines of one changelog entry in the language, or its Czech lines when it has none there.
std::vector<std::string> changelogLines(const J& entry, UiLang lang);

} // namespace qb

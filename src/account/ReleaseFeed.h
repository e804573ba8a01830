#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qb {

// Reading what the release host says about its newest build.

// The newest commit id a commit feed names: the first "Commit/" followed by 40 hexadecimal
// digits, else the first "/commit/" followed by 7 to 40 (letter case ignored).
std::optional<std::string> atomTip(std::string_view feed);

// The id of the first "Build from " followed by 7 to 40 hexadecimal digits, in any letter
// case: the source commit a release commit was built from.
std::optional<std::string> buildFromId(std::string_view text);

// 7 to 40 hexadecimal digits: the only form of commit id that goes into an address.
bool isCommitId(std::string_view text);

// Two commit ids name the same build when the shorter has at least 7 characters and is, in
// any letter case, the start of the longer.
bool sameCommit(std::string_view remote, std::string_view local);

} // namespace qb

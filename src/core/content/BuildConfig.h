#pragma once

#include <string_view>

// Values the build writes into a generated, read-only source file.
namespace qb {

// The build's property list ("UPDATE_REPO", "UPDATE_BRANCH", "GITCommit",
// "CFBundleShortVersionString") as the text of one JSON object. A key the build could not
// fill (no git checkout, say) is left out.
std::string_view buildPropertiesJson();

// The resource folder the build was configured with.
std::string_view buildResourceDirectory();

// Scheme and host of the maker's web site, where the legal pages live.
std::string_view buildLegalSiteOrigin();

} // namespace qb

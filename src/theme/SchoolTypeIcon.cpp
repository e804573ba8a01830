/*
 * Maps an icon key to an icon by scanning a short fixed list.
 */
#include "theme/SchoolTypeIcon.h"

#include <utility>

namespace qb {

PhIcon schoolTypeIcon(std::string_view key) {
    // The keys are not the names that rawValue gives: "bolt" stands for lightning and "gear" for
    // gearSix.
    static constexpr std::pair<std::string_view, PhIcon> icons[] = {
        {"squares", PhIcon::squaresFour}, {"code", PhIcon::code},
        {"ruler", PhIcon::ruler},         {"brush", PhIcon::paintBrush},
        {"cap", PhIcon::graduationCap},   {"chart", PhIcon::chartBar},
        {"flask", PhIcon::flask},         {"gear", PhIcon::gearSix},
        {"bolt", PhIcon::lightning},      {"leaf", PhIcon::leaf},
        {"flame", PhIcon::flame},         {"book", PhIcon::bookBookmark},
    };
    for (const auto& [name, icon] : icons)
        if (name == key)
            return icon;
    // The same icon as for "cap", so a caller cannot tell an unknown key from that one.
    return PhIcon::graduationCap;
}

} // namespace qb

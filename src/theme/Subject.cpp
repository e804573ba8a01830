/*
 * Holds the table of subject styles and looks entries up by key. subjectStyles exposes the table
 * itself as a read-only view, and subjectStyle returns a copy of one entry. The table is static
 * and its text fields point at string literals, so both the view and the copies stay valid for the
 * whole run.
 */
#include "theme/Subject.h"

#include <array>

namespace qb {

namespace {

// Only the key identifies a row: lightning serves both "bolt" and "elk", and the label "CIV" both
// "people" and "stv". The size is written out, so a new row needs a higher count, and a count set
// too high would leave blank rows at the end.
constexpr std::array<Subject, 25> styles{{
    {"de", "NJ", "DE", PhIcon::translate, Rgb{0xE5A50A}},
    {"wifi", "PS", "NET", PhIcon::wifiHigh, Rgb{0x2E74DE}},
    {"chip", "HW", "HW", PhIcon::cpu, Rgb{0x56616F}},
    {"cz", "ČJ", "CZ", PhIcon::bookOpenText, Rgb{0x3848B8}},
    {"people", "ON", "CIV", PhIcon::usersThree, Rgb{0x9A3FA8}},
    {"uk", "AJ", "EN", PhIcon::chatsCircle, Rgb{0xC4314B}},
    {"function", "MAT", "MAT", PhIcon::function, Rgb{0x7345D8}},
    {"bolt", "FYZ", "PHY", PhIcon::lightning, Rgb{0xE2681A}},
    {"flask", "ZPV", "SCI", PhIcon::flask, Rgb{0x12908A}},
    {"ruler", "TG", "TG", PhIcon::ruler, Rgb{0x1787B5}},
    {"brush", "PG", "PG", PhIcon::paintBrush, Rgb{0xD03A80}},
    {"code", "PRG", "PRG", PhIcon::code, Rgb{0x1E8E5A}},
    {"apps", "PV", "SW", PhIcon::squaresFour, Rgb{0x7A9A1E}},
    {"dej", "DĚJ", "HIS", PhIcon::books, Rgb{0x9C5A25}},
    {"zem", "ZEM", "GEO", PhIcon::globeHemisphereWest, Rgb{0x1B8A6B}},
    {"eko", "EKO", "ECO", PhIcon::chartBar, Rgb{0x1E7B4F}},
    {"uct", "ÚČT", "ACC", PhIcon::listNumbers, Rgb{0x3E6B89}},
    {"elk", "ELK", "ELE", PhIcon::lightning, Rgb{0xD48806}},
    {"str", "STR", "MEC", PhIcon::gearSix, Rgb{0x4B5563}},
    {"stv", "STV", "CIV", PhIcon::ruler, Rgb{0xB45309}},
    {"zdr", "ZDR", "MED", PhIcon::leaf, Rgb{0xC8354B}},
    {"deu", "DĚU", "ART", PhIcon::paintBrush, Rgb{0xB83280}},
    {"ped", "PED", "EDU", PhIcon::graduationCap, Rgb{0x6D4AFF}},
    {"pra", "PRÁ", "LAW", PhIcon::bookBookmark, Rgb{0x2B4C7E}},
    {"gas", "GAS", "HOS", PhIcon::flame, Rgb{0xD94E2A}},
}};

} // namespace

std::span<const Subject> subjectStyles() {
    return styles;
}

std::optional<Subject> subjectStyle(std::string_view key) {
    for (const Subject& style : styles) {
        // Whole keys are compared, so "de" does not match "dej" or "deu".
        if (style.key == key) {
            return style;
        }
    }
    return std::nullopt;
}

} // namespace qb

#pragma once

#include "core/content/Content.h"
#include "core/content/UiLang.h"
#include "core/routes/Route.h"
#include "theme/PhIcon.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// One card of an index page: translated texts, where it leads, and a short badge text or, for
// cards without one, an icon.
struct IndexEntry {
    std::string title;
    std::string subtitle;
    Route route;
    std::optional<std::string> badge = {};
    std::optional<PhIcon> symbol = {};
};

// A card as the tables give it: translation keys and the route.
struct IndexItem {
    std::string titleKey;
    std::string subKey;
    Route route;
};

// The item at position k (from 1) becomes a card badged with k, its keys translated.
std::vector<IndexEntry> indexYears(const Content& content, UiLang lang,
                                   const std::vector<IndexItem>& items);

// An index page: its translated title and subtitle, and its cards in order.
struct IndexPage {
    std::string title;
    std::string subtitle;
    std::vector<IndexEntry> entries;
};

// The fixed index pages: the year pages of the subjects, the German home, and the science and
// Czech maps.
enum class SubjectIndex {
    net,
    hw,
    on,
    lit,
    mat,
    cs,
    sw,
    pg,
    tg,
    fyz,
    en,
    deHome,
    sciMap,
    czechMap,
};

IndexPage subjectIndexPage(SubjectIndex index, const Content& content, UiLang lang);

// The years of a content course as an index page; nothing when the content has no course with
// that code.
std::optional<IndexPage> courseYearsPage(const Content& content, UiLang lang,
                                         std::string_view code);

} // namespace qb

/*
 * Turns a SubjectIndex value or a course code into a finished index page. Year cards take two
 * steps: fourYears, languageYears or the course's own year list gives items with translation keys
 * and routes, then indexYears translates them and numbers them by position. Cards with an icon or
 * a special badge are made directly as entries and placed around the numbered ones. All texts are
 * translated while the page is built, so a change of language needs a new page.
 */
#include "lessons/browse/IndexPages.h"

#include <array>

namespace qb {

namespace {

// The four year maps of a subject, years 1 to 4.
struct SubjectYears {
    // The start of the translation keys of the year cards; the routes do not depend on it.
    std::string_view prefix;
    // Position 0 holds year 1, so year k is read from maps[k - 1].
    std::array<Route, 4> maps;
};

SubjectYears subjectYears(SubjectIndex index) {
    switch (index) {
    case SubjectIndex::net:
        return {"net", {Route::netMap(), Route::net2Map(), Route::net3Map(), Route::net4Map()}};
    case SubjectIndex::hw:
        return {"hw", {Route::hwMap(), Route::hw2Map(), Route::hw3Map(), Route::hw4Map()}};
    case SubjectIndex::on:
        return {"on", {Route::onMap(), Route::on2Map(), Route::on3Map(), Route::on4Map()}};
    case SubjectIndex::lit:
        return {"lit", {Route::litMap(), Route::lit2Map(), Route::lit3Map(), Route::lit4Map()}};
    case SubjectIndex::mat:
        return {"mat", {Route::matMap(), Route::mat2Map(), Route::mat3Map(), Route::mat4Map()}};
    case SubjectIndex::cs:
        return {"cs", {Route::csMap(), Route::cs2Map(), Route::cs3Map(), Route::cs4Map()}};
    case SubjectIndex::sw:
        return {"sw", {Route::swMap(), Route::sw2Map(), Route::sw3Map(), Route::sw4Map()}};
    case SubjectIndex::pg:
        return {"pg", {Route::pgMap(), Route::pg2Map(), Route::pg3Map(), Route::pg4Map()}};
    case SubjectIndex::tg:
        return {"tg", {Route::tgMap(), Route::tg2Map(), Route::tg3Map(), Route::tg4Map()}};
    // Physics has no case of its own, and every index not listed above lands here too. fourYears
    // must therefore be called only for subjects that have four year maps, as subjectIndexPage
    // does.
    default:
        return {"fyz", {Route::fyzMap(), Route::fyz2Map(), Route::fyz3Map(), Route::fyz4Map()}};
    }
}

// "net_year1" / "net_sub", then "net_year2" / "net2_sub" and so on.
std::vector<IndexItem> fourYears(SubjectIndex index) {
    const SubjectYears years = subjectYears(index);
    const std::string p(years.prefix);
    std::vector<IndexItem> items;
    for (int k = 1; k <= 4; ++k) {
        const std::string year = std::to_string(k);
        // Only the subtitle key drops the number for year 1: "hw" gives "hw_year1" with "hw_sub",
        // but "hw_year3" with "hw3_sub".
        items.push_back(IndexItem{p + "_year" + year, p + (k == 1 ? "" : year) + "_sub",
                                  years.maps[static_cast<size_t>(k - 1)]});
    }
    return items;
}

// Sets the icon and leaves the badge empty, the reverse of what indexYears does for its numbered
// cards.
IndexEntry iconEntry(const Content& content, UiLang lang, std::string_view titleKey,
                     std::string_view subKey, Route route, PhIcon symbol) {
    return IndexEntry{.title = content.tr(titleKey, lang),
                      .subtitle = content.tr(subKey, lang),
                      .route = std::move(route),
                      .symbol = symbol};
}

// "en_year1" / "en_y1_sub" (or "de_") leading to the year map of year y.
std::vector<IndexItem> languageYears(std::string_view prefix, Route (*map)(std::int64_t)) {
    const std::string p(prefix);
    std::vector<IndexItem> items;
    for (std::int64_t y = 1; y <= 4; ++y) {
        const std::string year = std::to_string(y);
        // The subtitle key carries the number for year 1 too, unlike in fourYears. The map
        // function gets the same year, so "de" with year 3 gives "de_year3", "de_y3_sub" and
        // deMap(3).
        items.push_back(IndexItem{p + "_year" + year, p + "_y" + year + "_sub", map(y)});
    }
    return items;
}

// Translates just the page's own title and subtitle; the entries must arrive already translated.
IndexPage page(const Content& content, UiLang lang, std::string_view titleKey,
               std::string_view subKey, std::vector<IndexEntry> entries) {
    return IndexPage{content.tr(titleKey, lang), content.tr(subKey, lang), std::move(entries)};
}

} // namespace

std::vector<IndexEntry> indexYears(const Content& content, UiLang lang,
                                   const std::vector<IndexItem>& items) {
    std::vector<IndexEntry> entries;
    entries.reserve(items.size());
    for (size_t k = 0; k < items.size(); ++k) {
        const IndexItem& item = items[k];
        // The badge counts positions and knows nothing of the item's year: a course that lists
        // years 2 and 3 gets the badges 1 and 2.
        entries.push_back(IndexEntry{.title = content.tr(item.titleKey, lang),
                                     .subtitle = content.tr(item.subKey, lang),
                                     .route = item.route,
                                     .badge = std::to_string(k + 1)});
    }
    return entries;
}

IndexPage subjectIndexPage(SubjectIndex index, const Content& c, UiLang lang) {
    // Serves the pages that consist of the four year cards and nothing else. The same index picks
    // the table, so a case has to supply only its two keys.
    const auto years = [&](std::string_view titleKey, std::string_view subKey) {
        return page(c, lang, titleKey, subKey, indexYears(c, lang, fourYears(index)));
    };
    switch (index) {
    case SubjectIndex::net:
        return years("net_years_title", "net_years_sub");
    case SubjectIndex::hw:
        // The Czech words are translation keys like "net_years_title" above and go through the
        // same lookup. Rewording one here changes the key that is looked up, not just the text.
        return years("Technické vybavení", "hw_years_sub");
    case SubjectIndex::on:
        return years("Občanská nauka", "on_years_sub");
    case SubjectIndex::lit:
        return years("Literatura", "lit_years_sub");
    case SubjectIndex::cs:
        return years("Programování", "cs_years_sub");
    case SubjectIndex::sw:
        return years("Programové vybavení", "sw_years_sub");
    case SubjectIndex::pg:
        return years("Prezentační grafika", "pg_years_sub");
    case SubjectIndex::tg:
        return years("Technická grafika", "tg_years_sub");
    case SubjectIndex::fyz:
        return years("Fyzika", "fyz_years_sub");
    case SubjectIndex::mat: {
        // This card is put in after the numbering, not before it, so the years keep their own
        // numbers: the page reads "ZŠ", 1, 2, 3, 4. Adding it to the items instead would shift
        // each year by one.
        std::vector<IndexEntry> entries{IndexEntry{.title = c.tr("mat0_year", lang),
                                                   .subtitle = c.tr("mat0_sub", lang),
                                                   .route = Route::mat0Map(),
                                                   .badge = "ZŠ"}};
        for (IndexEntry& e : indexYears(c, lang, fourYears(index)))
            entries.push_back(std::move(e));
        return page(c, lang, "Matematika", "mat_years_sub", std::move(entries));
    }
    case SubjectIndex::en:
        return page(c, lang, "English", "en_years_sub",
                    indexYears(c, lang, languageYears("en", &Route::enMap)));
    case SubjectIndex::deHome: {
        // As with mathematics, the extra card stays outside the numbering. It has an icon and no
        // badge, and the four years after it are badged 1 to 4.
        std::vector<IndexEntry> entries{
            iconEntry(c, lang, "de_book_title", "de_book_sub", Route::roadmap(), PhIcon::bookOpen)};
        for (IndexEntry& e : indexYears(c, lang, languageYears("de", &Route::deMap)))
            entries.push_back(std::move(e));
        return page(c, lang, "Deutsch", "de_home_sub", std::move(entries));
    }
    case SubjectIndex::sciMap:
        return page(c, lang, "Základy přírodních věd", "sci_sub",
                    {iconEntry(c, lang, "Chemie", "chem_sub", Route::chemMap(), PhIcon::flask),
                     iconEntry(c, lang, "Biologie", "bio_sub", Route::bioMap(), PhIcon::leaf)});
    case SubjectIndex::czechMap:
        // These cards use the same title and subtitle keys as the literature year page, the
        // grammar list and the reading list, so a key changed here should be changed there as
        // well.
        return page(c, lang, "Český jazyk a literatura", "czech_sub",
                    {iconEntry(c, lang, "Literatura", "lit_years_sub", Route::litYears(),
                               PhIcon::bookOpenText),
                     iconEntry(c, lang, "Mluvnice", "mluv_sub", Route::mluvnice(), PhIcon::textAa),
                     iconEntry(c, lang, "Maturitní četba", "reading_sub", Route::readingList(),
                               PhIcon::books)});
    }
    // Each enumerator has a case that returns, so only a value outside the enum gets here and
    // yields an empty page. Having no default lets compilers warn when a new enumerator is not
    // handled.
    return {};
}

std::optional<IndexPage> courseYearsPage(const Content& content, UiLang lang,
                                         std::string_view code) {
    const auto course = content.course(code);
    // An unknown code gives no page at all, whereas a known course without years gives a page with
    // its titles and no cards.
    if (!course)
        return std::nullopt;
    std::vector<IndexItem> items;
    for (const J& year : course->arr("years")) {
        // The route takes the year stored in the entry, while the badge comes later from the
        // position in the list, so the two may differ.
        items.push_back(IndexItem{year.str("titleKey"), year.str("subKey"),
                                  Route::courseMap(std::string(code), year.integer("year"))});
    }
    return page(content, lang, course->str("titleKey"), course->str("subKey"),
                indexYears(content, lang, items));
}

} // namespace qb

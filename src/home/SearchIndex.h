#pragma once

#include "core/content/Content.h"
#include "core/content/UiLang.h"
#include "home/Hit.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace qb {

class AppModel;

// Every page the search tab can find, in the order the results list them: the top pages, the
// subjects (the learner's first), the German units, then each subject's years, lessons and
// exercises, grammar, the reading list and its books, and the courses. Texts are in `lang`.
std::vector<Hit> buildSearch(const Content& content, UiLang lang,
                             const std::set<std::string>& activeKeys);
std::vector<Hit> buildSearch(const AppModel& vm);

// The index with each hay already normalised for matching. The content never changes, so
// one index serves every keystroke until the language or the school choice changes.
class SearchIndex {
public:
    SearchIndex(std::shared_ptr<const Content> content, UiLang lang,
                std::set<std::string> activeKeys);

    bool isFor(const std::shared_ptr<const Content>& content, UiLang lang,
               const std::set<std::string>& activeKeys) const {
        return content == m_content && lang == m_lang && activeKeys == m_activeKeys;
    }
    const std::vector<Hit>& hits() const { return m_hits; }

    // The positions of the hits whose normalised hay holds the normalised query, in index
    // order; every hit for a query that normalises to nothing.
    std::vector<std::size_t> filter(std::string_view query) const;

private:
    std::shared_ptr<const Content> m_content;
    UiLang m_lang;
    std::set<std::string> m_activeKeys;
    std::vector<Hit> m_hits;
    std::vector<std::string> m_normalHays;
};

// The filter without an index kept: normalises every hay afresh.
std::vector<Hit> filterHits(const std::vector<Hit>& hits, std::string_view query);

} // namespace qb

// The renderer's class table, the style sheet and the browser tests' list of classes name the
// same classes: a class renamed in one of them and not the others fails here, not as a style
// rule or a test selector that silently matches nothing.
#include "ui/render/CssClass.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace qb::ui;

namespace {

std::string readSourceFile(const std::string& relative) {
    std::ifstream in(std::string(QB_TEST_SOURCE_DIR) + "/" + relative);
    EXPECT_TRUE(in) << relative;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The `key: 'class',` rows of the frozen object `name` in the browser tests' list; a row of
// any other form is reported, so the list stays one that this test reads whole.
Pairs listedClasses(const std::string& script, const std::string& name,
                    std::vector<std::string>& unreadable) {
    std::string const opening = "export const " + name + " = Object.freeze({\n";
    auto const start = script.find(opening);
    if (start == std::string::npos) {
        unreadable.push_back("no " + name);
        return {};
    }
    std::regex const row(R"(^  (\w+): '([^']+)',( //.*)?$)");
    Pairs pairs;
    std::istringstream lines(script.substr(start + opening.size()));
    for (std::string line; std::getline(lines, line) && line != "});";) {
        std::smatch m;
        if (std::regex_match(line, m, row))
            pairs.emplace_back(m[1], m[2]);
        else
            unreadable.push_back(line);
    }
    return pairs;
}

// Every class a selector of the style sheet names (declarations, comments, strings and
// at-rule preludes left out).
std::set<std::string> sheetClasses(std::string sheet) {
    sheet = std::regex_replace(sheet, std::regex(R"(/\*[\s\S]*?\*/)"), " ");
    sheet = std::regex_replace(sheet, std::regex(R"("[^"]*"|'[^']*')"), "\"\"");
    std::set<std::string> classes;
    std::regex const prelude(R"(([^{};]*)\{)");
    std::regex const cls(R"(\.(-?[_a-zA-Z][\w-]*))");
    for (std::sregex_iterator it(sheet.begin(), sheet.end(), prelude), end; it != end; ++it) {
        std::string const selector = (*it)[1];
        if (selector.find('@') != std::string::npos)
            continue;
        for (std::sregex_iterator c(selector.begin(), selector.end(), cls); c != end; ++c)
            classes.insert((*c)[1]);
    }
    return classes;
}

} // namespace

TEST(CssClassTable, TheBrowserTestsListTheRenderersClassesByTheSameNames) {
    std::vector<std::string> unreadable;
    Pairs const listed =
        listedClasses(readSourceFile("tests/e2e/cssClasses.mjs"), "cssClass", unreadable);
    EXPECT_EQ(unreadable, std::vector<std::string>{});
    // Row by row, so that a failure names the rows that differ.
    std::vector<std::string> differences;
    for (size_t i = 0; i < std::max(listed.size(), cssClassTable.size()); ++i) {
        std::string const inTable = i < cssClassTable.size()
                                        ? std::string(cssClassTable[i].key) + ": '" +
                                              std::string(cssClassTable[i].name) + "'"
                                        : "nothing";
        std::string const inList =
            i < listed.size() ? listed[i].first + ": '" + listed[i].second + "'" : "nothing";
        if (inTable != inList)
            differences.push_back("row " + std::to_string(i + 1) + ": the table has " + inTable +
                                  ", the list " + inList);
    }
    EXPECT_EQ(differences, std::vector<std::string>{})
        << "tests/e2e/cssClasses.mjs differs from src/ui/render/CssClass.h";
}

TEST(CssClassTable, EveryClassOfTheStyleSheetIsTheRenderersOrThePageScripts) {
    std::vector<std::string> unreadable;
    std::set<std::string> known;
    for (auto const& entry : cssClassTable)
        known.emplace(entry.name);
    for (auto const& [key, name] :
         listedClasses(readSourceFile("tests/e2e/cssClasses.mjs"), "pageClass", unreadable))
        known.insert(name);
    EXPECT_EQ(unreadable, std::vector<std::string>{});

    std::set<std::string> const used = sheetClasses(readSourceFile("resources/web/app.css"));
    // The reading itself: rules in media queries, compound and nested selectors count.
    for (char const* sample : {"tabbar", "tpl", "qb-tabs-min", "shr", "qb-dg-in"})
        EXPECT_TRUE(used.contains(sample)) << sample;
    std::vector<std::string> unknown;
    for (auto const& name : used) {
        if (!known.contains(name))
            unknown.push_back(name);
    }
    EXPECT_EQ(unknown, std::vector<std::string>{});
}

TEST(CssClassTable, ReadsClassesFromSelectorsOnly) {
    std::set<std::string> const classes = sheetClasses(R"(/* .inComment */
.a > .b-c:not(.d), :is(.e) { width: 0.5px; content: ".inString"; }
@media (max-width: 767.98px) { .f .g { opacity: .5; } }
[data-x="y.z"] { }
)");
    EXPECT_EQ(classes, (std::set<std::string>{"a", "b-c", "d", "e", "f", "g"}));
}

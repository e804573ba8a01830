// What the page asks for at its start: its modules all at once, and its icons from one sprite.

#include "ui/IconSprite.h"
#include "ui/web/IconSpriteSvg.h"
#include "ui/web/ModuleBundle.h"
#include "ui/web/PageFiles.h"
#include "ui/web/PageHtml.h"
#include "ui/web/StaticAssets.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace qb::ui;

namespace {

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The modules the page's entry reaches through its static imports.
std::set<std::string> modulesTheEntryImports() {
    std::filesystem::path const folder = QB_TEST_SOURCE_DIR "/resources/web";
    std::regex const importFrom(R"(from\s+'\./([A-Za-z0-9_]+\.js)')");
    std::set<std::string> reached;
    std::vector<std::string> pending{std::string(PageFiles::entry)};
    while (!pending.empty()) {
        std::string const text = fileText(folder / pending.back());
        pending.pop_back();
        for (std::sregex_iterator it(text.begin(), text.end(), importFrom), end; it != end; ++it)
            if (reached.insert((*it)[1].str()).second)
                pending.push_back((*it)[1].str());
    }
    return reached;
}

} // namespace

// A module missing from the list stops the page's script from being joined.
TEST(PageFiles, ListExactlyTheModulesTheEntryImports) {
    std::set<std::string> const imported = modulesTheEntryImports();
    ASSERT_FALSE(imported.empty());
    std::set<std::string> const listed(PageFiles::modules.begin(), PageFiles::modules.end());
    EXPECT_EQ(listed, imported);
}

TEST(PageHtml, AsksAtOnceForItsStyleSheetItsOneScriptAndTheIconSprite) {
    std::string const page = pageHtml({.language = "cs"});
    EXPECT_NE(page.find("<link rel=\"stylesheet\" href=\"/app.css\">"), std::string::npos);
    EXPECT_NE(page.find("<script type=\"module\" src=\"/page.js\"></script>"), std::string::npos);
    EXPECT_NE(page.find("<link rel=\"preload\" as=\"image\" href=\"/icons.svg\" crossorigin>"),
              std::string::npos)
        << page;
    EXPECT_EQ(page.find("app.js"), std::string::npos) << "the modules come joined";
}

// The first screen sets the page's language; a page served without it would be styled twice.
// The socket key and a screen come only in what they are given for (the opening address's
// answer); a screen is inert until the page's socket brings the live one.
TEST(PageHtml, CarriesTheLanguageAndOnlyTheKeyAndScreenItIsGiven) {
    EXPECT_NE(pageHtml({.language = "cs"}).find("<html lang=\"cs\">"), std::string::npos);
    EXPECT_NE(pageHtml({}).find("<html>"), std::string::npos);
    EXPECT_NE(pageHtml({.language = "a\"b"}).find("<html lang=\"a&quot;b\">"), std::string::npos);

    std::string const key(64, 'e');
    std::string const screen = "<div class=\"app\" id=\"q1\">Ahoj</div>";
    std::string const opened =
        pageHtml({.language = "cs", .socketKey = key, .firstScreen = screen});
    EXPECT_NE(opened.find("<meta name=\"quillbrook-socket\" content=\"" + key + "\">"),
              std::string::npos);
    EXPECT_NE(
        opened.find("<div id=\"qb-root\" aria-live=\"off\" inert data-served>" + screen + "</div>"),
        std::string::npos)
        << opened;

    std::string const plain = pageHtml({.language = "cs"});
    EXPECT_EQ(plain.find("quillbrook-socket"), std::string::npos);
    EXPECT_NE(plain.find("<div id=\"qb-root\" aria-live=\"off\"></div>"), std::string::npos)
        << plain;
}

// Every icon a view names comes from the sprite; an icon left out of it still shows, but costs
// the page a request and a document of its own at the start.
TEST(IconSprite, HoldsExactlyTheIconsTheSourcesName) {
    std::regex const named("\"(ph-[a-z0-9-]+)\"");
    std::set<std::string> names;
    for (auto const& entry :
         std::filesystem::recursive_directory_iterator(QB_TEST_SOURCE_DIR "/src")) {
        auto const extension = entry.path().extension();
        if (extension != ".cpp" && extension != ".h")
            continue;
        std::string const text = fileText(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it)
            names.insert((*it)[1].str());
    }
    ASSERT_FALSE(names.empty());
    std::set<std::string> const sprite(spriteIcons().begin(), spriteIcons().end());
    EXPECT_EQ(sprite, names) << "list the icons the sources name in src/ui/IconSprite.cpp";
}

TEST(IconSprite, AnIconInItIsDrawnFromItsViewAnyOtherAssetFromItsFile) {
    EXPECT_EQ(assetAddress("ph-lock"), "/icons.svg#ph-lock");
    EXPECT_EQ(assetAddress("ph-book-open-text"), "/icons.svg#ph-book-open-text");
    EXPECT_EQ(assetAddress("ph-acorn"), "/assets/ph-acorn.svg");
    EXPECT_EQ(assetAddress("school-badge"), "/assets/school-badge.svg");
}

TEST(IconSprite, TheServedSpriteHasAViewOverEachIconDrawnAsItsFile) {
    StaticAssets assets(QB_TEST_SOURCE_DIR "/resources", QB_TEST_SOURCE_DIR "/node_modules");
    auto const sprite = assets.find(iconSpritePath);
    ASSERT_TRUE(sprite);
    EXPECT_STREQ(sprite->contentType, "image/svg+xml");
    std::regex const pathData("<path d=\"[^\"]+\"/>");
    for (std::string_view icon : spriteIcons()) {
        std::string const name(icon);
        auto const file = assets.find("/assets/" + name + ".svg");
        ASSERT_TRUE(file) << name;
        std::smatch drawn;
        ASSERT_TRUE(std::regex_search(file->body, drawn, pathData)) << name;
        auto const view = sprite->body.find("<view id=\"" + name + "\" viewBox=\"0 ");
        ASSERT_NE(view, std::string::npos) << name;
        // The icon's own drawing follows its view, before the next icon's.
        auto const next = sprite->body.find("<view ", view + 1);
        auto const drawing = sprite->body.find(drawn[0].str(), view);
        EXPECT_LT(drawing, next) << name;
    }
}

// Each icon keeps its own viewBox and paint in a cell of its size, placed by the sprite alone;
// an icon that cannot be placed is left out without moving the others.
TEST(IconSpriteSvg, StacksEachIconInACellOfItsOwnWithAViewOverIt) {
    std::map<std::string, std::string, std::less<>> const files{
        {"a",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256" fill="currentColor"><path d="M1"/></svg>)"},
        {"placed",
         R"(<?xml version="1.0"?><svg width="24" height="24" x="3" y="4" viewBox="0,0,24,12"><path d="M2"/></svg>)"},
        {"no-view-box", R"(<svg><path d="M3"/></svg>)"},
        {"empty-box", R"(<svg viewBox="0 0 0 10"><path d="M4"/></svg>)"},
        {"closed", R"(<svg viewBox="0 0 8 8"/>)"},
        {"broken", R"(<svg viewBox="0 0 8 8" fill=currentColor><path d="M5"/></svg>)"},
        {"last", R"(<svg viewBox="0 0 10 10"><g><path d="M6"/></g></svg>)"},
    };
    std::vector<std::string_view> const names{"a",         "missing", "placed", "no-view-box",
                                              "empty-box", "closed",  "broken", "last"};
    std::string const sprite =
        iconSpriteSvg(names, [&](std::string_view name) -> std::optional<std::string> {
            auto const it = files.find(name);
            return it == files.end() ? std::nullopt : std::optional(it->second);
        });
    EXPECT_EQ(sprite, "<svg xmlns=\"http://www.w3.org/2000/svg\">"
                      "<view id=\"a\" viewBox=\"0 0 256 256\"/>"
                      "<svg x=\"0\" y=\"0\" width=\"256\" height=\"256\" "
                      "xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 256 256\" "
                      "fill=\"currentColor\"><path d=\"M1\"/></svg>"
                      "<view id=\"placed\" viewBox=\"0 272 24 12\"/>"
                      "<svg x=\"0\" y=\"272\" width=\"24\" height=\"12\" viewBox=\"0,0,24,12\">"
                      "<path d=\"M2\"/></svg>"
                      "<view id=\"last\" viewBox=\"0 300 10 10\"/>"
                      "<svg x=\"0\" y=\"300\" width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">"
                      "<g><path d=\"M6\"/></g></svg>"
                      "</svg>\n");
}

// The shipped modules join: each after the modules it imports, its imports and exports turned
// into the scope's, nothing left that only a module may say.
TEST(ModuleBundle, JoinsThePagesModulesEachAfterItsImports) {
    StaticAssets assets(QB_TEST_SOURCE_DIR "/resources", QB_TEST_SOURCE_DIR "/node_modules");
    auto const script = assets.find(PageFiles::script);
    ASSERT_TRUE(script);
    EXPECT_STREQ(script->contentType, "text/javascript; charset=utf-8");
    std::string const& text = script->body;
    std::filesystem::path const folder = QB_TEST_SOURCE_DIR "/resources/web";
    std::regex const importFrom(R"(from\s+'\./([A-Za-z0-9_]+\.js)')");
    std::vector<std::string> all(PageFiles::modules.begin(), PageFiles::modules.end());
    all.emplace_back(PageFiles::entry);
    for (std::string const& module : all) {
        auto const at = text.find("\n// " + module + "\n");
        ASSERT_NE(at, std::string::npos) << module;
        std::string const source = fileText(folder / module);
        for (std::sregex_iterator it(source.begin(), source.end(), importFrom), end; it != end;
             ++it)
            EXPECT_LT(text.find("\n// " + (*it)[1].str() + "\n"), at)
                << module << " runs before its import " << (*it)[1];
    }
    std::regex const moduleOnly(R"((^|\n)(import|export)\b)");
    EXPECT_FALSE(std::regex_search(text, moduleOnly));
}

namespace {

ModuleBundle joined(std::map<std::string, std::string, std::less<>> const& files) {
    std::vector<std::string_view> modules;
    for (auto const& [name, text] : files)
        if (name != "main.js")
            modules.push_back(name);
    return bundleModules("main.js", modules, [&](std::string_view name) {
        auto const it = files.find(name);
        return it == files.end() ? std::nullopt : std::optional(it->second);
    });
}

} // namespace

TEST(ModuleBundle, TurnsImportsAndExportsIntoTheScopesOfOneScript) {
    auto const bundle = joined({
        {"main.js", "import { b, twice as double } from './b.js';\n"
                    "import {\n  a,\n} from './a.js'; // after b\n"
                    "double(a + b);\n"},
        {"a.js", "export const a = 1;\nfunction hidden() {}\n"},
        {"b.js", "import { a } from './a.js';\n"
                 "export const b = a + 1;\n"
                 "export function twice(x) {\n  return 2 * x;\n}\n"
                 "export async function later() {}\n"
                 "  export = 'not at a line start';\n"},
    });
    EXPECT_EQ(bundle.error, "");
    EXPECT_EQ(bundle.script,
              "// The page's modules, joined by the shell: each runs once in a scope of its own, "
              "after those it imports.\n"
              "// a.js\n"
              "const qbModule_a = (() => {\n"
              "const a = 1;\nfunction hidden() {}\n"
              "\nreturn { a };\n})();\n"
              "// b.js\n"
              "const qbModule_b = (() => {\n"
              "const { a } = qbModule_a;\n"
              "const b = a + 1;\n"
              "function twice(x) {\n  return 2 * x;\n}\n"
              "async function later() {}\n"
              "  export = 'not at a line start';\n"
              "\nreturn { b, twice, later };\n})();\n"
              "// main.js\n"
              "(() => {\n"
              "const { b, twice: double } = qbModule_b;\n"
              "const { a } = qbModule_a; // after b\n"
              "double(a + b);\n"
              "\n})();\n");
}

// What it cannot join as the browser would run it is refused with its reason, never half
// joined.
TEST(ModuleBundle, RefusesWhatItCannotJoinFaithfully) {
    struct Case {
        const char* label;
        std::string main;
        std::string other;
    };
    for (const Case& c : std::vector<Case>{
             {"a default import", "import x from './x.js';\n", "export const x = 1;\n"},
             {"a namespace import", "import * as x from './x.js';\n", "export const x = 1;\n"},
             {"an import of a package", "import { x } from 'x';\n", "export const x = 1;\n"},
             {"a bare import", "import './x.js';\n", "export const x = 1;\n"},
             {"an import without its semicolon", "import { x } from './x.js'\n",
              "export const x = 1;\n"},
             {"a renamed import to a non-name", "import { x as 1y } from './x.js';\n",
              "export const x = 1;\n"},
             {"a live binding", "import { x } from './x.js';\n", "export let x = 1;\n"},
             {"a default export", "import { x } from './x.js';\n", "export default 1;\n"},
             {"an export list", "import { x } from './x.js';\n", "const x = 1;\nexport { x };\n"},
             {"a destructured export", "import { x } from './x.js';\n",
              "export const { x } = {};\n"},
             {"a module not listed", "import { y } from './y.js';\n", "export const x = 1;\n"},
             {"a cycle", "import { x } from './x.js';\nexport const m = 1;\n",
              "import { m } from './main.js';\nexport const x = m;\n"},
         }) {
        auto const bundle = joined({{"main.js", c.main}, {"x.js", c.other}});
        EXPECT_EQ(bundle.script, "") << c.label;
        EXPECT_NE(bundle.error, "") << c.label;
    }
    auto const unread = bundleModules("main.js", {}, [](std::string_view) { return std::nullopt; });
    EXPECT_EQ(unread.script, "");
    EXPECT_NE(unread.error.find("main.js could not be read"), std::string::npos) << unread.error;
}

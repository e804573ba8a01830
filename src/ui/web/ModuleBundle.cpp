#include "ui/web/ModuleBundle.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace qb::ui {

namespace {

struct Import {
    std::string from;     // the module's name
    std::string bindings; // the names taken, as a destructuring pattern's inside
};

struct Module {
    std::string body; // the text with its imports and export keywords taken out
    std::vector<Import> imports;
    std::vector<std::string> exports;
};

bool isIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool isIdentifier(std::string_view text) {
    return !text.empty() && !(text.front() >= '0' && text.front() <= '9') &&
           std::all_of(text.begin(), text.end(), isIdentifierChar);
}

// "a, b as c" as "a, b: c"; nothing unless every binding is a name or a renamed one.
std::optional<std::string> destructured(std::string_view names) {
    std::string out;
    while (!trimmed(names).empty()) {
        auto const comma = names.find(',');
        std::string_view item = trimmed(names.substr(0, comma));
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
        if (item.empty())
            continue; // a trailing comma
        std::string_view alias;
        if (auto const as = item.find(" as "); as != std::string_view::npos) {
            alias = trimmed(item.substr(as + 4));
            item = trimmed(item.substr(0, as));
            if (!isIdentifier(alias))
                return std::nullopt;
        }
        if (!isIdentifier(item))
            return std::nullopt;
        out += out.empty() ? "" : ", ";
        out += item;
        if (!alias.empty())
            out += ": " + std::string(alias);
    }
    return out;
}

// The import statement at the start of `text` ("import {...} from './x.js';"), and its length.
std::optional<std::pair<Import, std::size_t>> readImport(std::string_view text) {
    constexpr std::string_view keyword = "import";
    std::size_t at = keyword.size();
    auto skipSpace = [&] {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\t'))
            ++at;
    };
    skipSpace();
    if (at >= text.size() || text[at] != '{')
        return std::nullopt;
    auto const close = text.find('}', at);
    if (close == std::string_view::npos)
        return std::nullopt;
    auto bindings = destructured(text.substr(at + 1, close - at - 1));
    at = close + 1;
    skipSpace();
    constexpr std::string_view from = "from";
    if (text.substr(at, from.size()) != from)
        return std::nullopt;
    at += from.size();
    skipSpace();
    constexpr std::string_view here = "'./";
    if (text.substr(at, here.size()) != here)
        return std::nullopt;
    auto const nameStart = at + here.size();
    auto const quote = text.find('\'', nameStart);
    if (quote == std::string_view::npos || quote + 1 >= text.size() || text[quote + 1] != ';' ||
        !bindings)
        return std::nullopt;
    std::string_view const name = text.substr(nameStart, quote - nameStart);
    if (name.size() < 4 || name.substr(name.size() - 3) != ".js" ||
        !isIdentifier(name.substr(0, name.size() - 3)))
        return std::nullopt;
    return std::pair{Import{std::string(name), std::move(*bindings)}, quote + 2};
}

// The name an export declaration at the start of `line` ("export function f(" ...) declares,
// and the length of its "export " keyword.
std::optional<std::string> exportedName(std::string_view line) {
    line.remove_prefix(std::string_view("export ").size());
    for (std::string_view kind : {"function ", "async function ", "const "}) {
        if (line.substr(0, kind.size()) != kind)
            continue;
        line.remove_prefix(kind.size());
        std::size_t end = 0;
        while (end < line.size() && isIdentifierChar(line[end]))
            ++end;
        if (!isIdentifier(line.substr(0, end)))
            return std::nullopt;
        return std::string(line.substr(0, end));
    }
    return std::nullopt;
}

bool startsWithWord(std::string_view text, std::string_view word) {
    return text.substr(0, word.size()) == word &&
           (text.size() == word.size() || !isIdentifierChar(text[word.size()]));
}

std::optional<Module> readModule(std::string_view text, std::string& error) {
    Module module;
    std::size_t at = 0;
    while (at < text.size()) {
        std::string_view rest = text.substr(at);
        if (startsWithWord(rest, "import")) {
            auto const read = readImport(rest);
            if (!read) {
                error = "an import not of the form import { ... } from './x.js';";
                return std::nullopt;
            }
            module.imports.push_back(read->first);
            module.body += "const { " + read->first.bindings + " } = " + "qbModule_" +
                           read->first.from.substr(0, read->first.from.size() - 3) + ";";
            at += read->second;
            continue;
        }
        auto const lineEnd = rest.find('\n');
        std::string_view line = rest.substr(0, lineEnd);
        if (startsWithWord(line, "export")) {
            auto name = exportedName(line);
            if (!name) {
                error = "an export that is not a function or a constant: " + std::string(line);
                return std::nullopt;
            }
            module.exports.push_back(std::move(*name));
            line.remove_prefix(std::string_view("export ").size());
        }
        module.body += line;
        if (lineEnd == std::string_view::npos)
            break;
        module.body += '\n';
        at += lineEnd + 1;
    }
    return module;
}

} // namespace

ModuleBundle
bundleModules(std::string_view entry, std::span<const std::string_view> modules,
              const std::function<std::optional<std::string>(std::string_view)>& read) {
    std::map<std::string, Module, std::less<>> parsed;
    std::vector<std::string> order;
    std::set<std::string, std::less<>> visiting;
    std::string error;
    // Depth first, each module after its imports in their order: the order the browser runs
    // the modules in.
    std::function<bool(std::string_view)> visit = [&](std::string_view name) {
        if (parsed.contains(name))
            return true;
        if (visiting.contains(name)) {
            error = "an import cycle through " + std::string(name);
            return false;
        }
        if (name != entry && std::find(modules.begin(), modules.end(), name) == modules.end()) {
            error = std::string(name) + " is not one of the page's modules";
            return false;
        }
        auto const text = read(name);
        if (!text) {
            error = std::string(name) + " could not be read";
            return false;
        }
        auto module = readModule(*text, error);
        if (!module) {
            error = std::string(name) + ": " + error;
            return false;
        }
        visiting.insert(std::string(name));
        for (const Import& import : module->imports)
            if (!visit(import.from))
                return false;
        visiting.erase(visiting.find(name));
        order.emplace_back(name);
        parsed.emplace(std::string(name), std::move(*module));
        return true;
    };
    if (!visit(entry))
        return {{}, std::move(error)};
    std::string script = "// The page's modules, joined by the shell: each runs once in a scope of "
                         "its own, after those it imports.\n";
    for (const std::string& name : order) {
        const Module& module = parsed.find(name)->second;
        bool const isEntry = name == entry;
        script += "// " + name + "\n";
        if (!isEntry)
            script += "const qbModule_" + name.substr(0, name.size() - 3) + " = ";
        script += "(() => {\n" + module.body;
        if (!isEntry) {
            script += "\nreturn { ";
            for (std::size_t i = 0; i < module.exports.size(); ++i)
                script += (i ? ", " : "") + module.exports[i];
            script += " };";
        }
        script += "\n})();\n";
    }
    return {std::move(script), {}};
}

} // namespace qb::ui

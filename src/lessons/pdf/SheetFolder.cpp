#include "lessons/pdf/SheetFolder.h"

#include "platform/PrivateFiles.h"

#include <map>
#include <mutex>

namespace qb {

namespace {

std::optional<std::filesystem::path> absoluteVariable(const EnvironmentLookup& environment,
                                                      std::string_view name) {
    auto value = environment(name);
    if (!value || value->empty())
        return std::nullopt;
    std::filesystem::path path(*value);
    if (!path.is_absolute())
        return std::nullopt;
    return path;
}

// The folders made in a temporary folder during this run, one per temporary folder.
std::optional<std::filesystem::path> runFolderIn(const std::filesystem::path& temporary) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::filesystem::path> made;
    std::lock_guard lock(mutex);
    if (auto it = made.find(temporary); it != made.end()) {
        // Still there and ours; else (a cleaner took it) another one is made, never the same
        // name again, which someone else may have taken meanwhile.
        if (!verifyOwnFolder(it->second))
            return it->second;
        made.erase(it);
    }
    auto folder = makeUniqueFolder(temporary, "quillbrook-sheets-");
    if (!folder || verifyOwnFolder(*folder))
        return std::nullopt;
    made.emplace(temporary, *folder);
    return folder;
}

} // namespace

std::optional<std::filesystem::path> sheetFolder(const EnvironmentLookup& environment) {
    if (auto runtime = absoluteVariable(environment, "XDG_RUNTIME_DIR")) {
        const std::filesystem::path app = *runtime / "quillbrook";
        const std::filesystem::path sheets = app / "sheets";
        if (ensureOwnFolder(app) || ensureOwnFolder(sheets))
            return std::nullopt;
        return sheets;
    }
    return runFolderIn(absoluteVariable(environment, "TMPDIR").value_or("/tmp"));
}

} // namespace qb

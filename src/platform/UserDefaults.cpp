#include "platform/UserDefaults.h"

namespace qb {

SqliteKeyValueStore::Opened openUserDefaults(const EnvironmentLookup& environment) {
    auto folder = dataFolder(environment);
    if (!folder)
        return {nullptr, "no data folder: set QUILLBROOK_DATA_DIR or HOME"};
    if (auto failed = createPrivateFolder(*folder))
        return {nullptr, *failed};
    return SqliteKeyValueStore::open(*folder / userDefaultsFileName);
}

} // namespace qb

#include "BenchModel.h"

#include "ContentGenerator.h"
#include "OfflineServices.h"
#include "core/stores/ProgressStore.h"
#include "platform/Clock.h"
#include "platform/LocalCalendar.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/SqliteKeyValueStore.h"

#include <fstream>
#include <map>

namespace qb::bench {

namespace {

// Kept for the program's life: a benchmark function runs more than once, and each run would
// otherwise generate the document again.
const std::string& generatedJson(std::size_t megabytes) {
    static std::map<std::size_t, std::string> made;
    auto [found, added] = made.try_emplace(megabytes);
    if (added)
        found->second = generateContentJson(megabytes * 1000 * 1000);
    return found->second;
}

std::shared_ptr<KeyValueStore> openSavedState(SavedState kind,
                                              const std::filesystem::path& folder) {
    if (kind == SavedState::memory)
        return std::make_shared<MemoryKeyValueStore>();
    return SqliteKeyValueStore::open(folder / "defaults.sqlite3").store;
}

} // namespace

BenchModel::BenchModel(std::size_t megabytes, BenchModelOptions options)
    : BenchModel(std::string_view(generatedJson(megabytes)), std::move(options)) {
}

BenchModel::BenchModel(std::string_view contentJson, BenchModelOptions options) {
    const std::filesystem::path file = m_folder.path() / "content.json";
    std::ofstream(file, std::ios::binary) << contentJson;
    std::shared_ptr<KeyValueStore> defaults = openSavedState(options.savedState, m_folder.path());
    if (!defaults)
        return;
    if (options.tutorialSeen)
        defaults->setBool(ProgressStore::tutorialSeenKey, true);
    AppModelSetup setup{options.clock ? options.clock : std::make_shared<SystemClock>(),
                        std::make_shared<LocalCalendar>(),
                        file,
                        {},
                        offlineServices(m_queue, std::move(defaults))};
    setup.updater.commit = std::move(options.updaterCommit);
    m_model = std::make_unique<AppModel>(std::move(setup));
}

bool BenchModel::loaded() const {
    return m_model && !m_model->content().hw.empty();
}

} // namespace qb::bench

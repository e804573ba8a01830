#pragma once

// The program's model over a content document in a temporary folder, as the benchmarks that
// time screens and publishes over a large content make it.

#include "model/AppModel.h"
#include "platform/ManualMainQueue.h"
#include "platform/TemporaryFolder.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace qb::bench {

// Where the model keeps its saved state.
enum class SavedState {
    memory, // as the unit tests keep it
    sqlite, // in a database in the fixture's folder, as the program keeps it
};

// What the benchmarks' models differ in; the rest is the same for all of them.
struct BenchModelOptions {
    SavedState savedState = SavedState::memory;
    // The system clock when none is given.
    std::shared_ptr<const Clock> clock = nullptr;
    // Marked seen in the saved state, the tutorial does not open over the first screen.
    bool tutorialSeen = false;
    // The build's commit for the updater: a development build ("dev") checks for no update.
    std::string updaterCommit = "dev";
};

// A model over a content document written into a fresh temporary folder, with no network (see
// OfflineServices.h) and a main queue the benchmark runs by hand. The folder goes with the
// fixture; making one throws when no temporary folder can be made.
class BenchModel {
public:
    // Over a generated document of `megabytes` million bytes; each size is generated once in a
    // program, however many fixtures are made over it.
    explicit BenchModel(std::size_t megabytes, BenchModelOptions options = {});
    // Over the document `contentJson`.
    explicit BenchModel(std::string_view contentJson, BenchModelOptions options = {});

    // Null when the saved state could not be opened.
    AppModel* model() const { return m_model.get(); }
    // The model is made and its content has lessons: the document was written and read.
    bool loaded() const;
    ManualMainQueue& queue() { return m_queue; }

private:
    ManualMainQueue m_queue;
    TemporaryFolder m_folder;
    std::unique_ptr<AppModel> m_model; // goes before the folder it reads from
};

} // namespace qb::bench

/*
 * Creates the document work queue on first use and returns the same one afterwards.
 */
#include "model/AppModel.h"
#include "platform/WorkQueue.h"

namespace qb {

WorkQueue& AppModel::documentQueue() {
    if (!m_documentQueue)
        m_documentQueue = std::make_unique<WorkQueue>("quillbrook.documents", 1);
    return *m_documentQueue;
}

} // namespace qb

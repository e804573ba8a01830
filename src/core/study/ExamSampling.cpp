#include "core/study/StudyBank.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace qb::StudyBank {

namespace {

using Picks = std::vector<const StudyQuestion*>;

// Entries of `items` grouped by a key, the groups in the order their first entry appears.
template <typename Key>
std::vector<Picks> groupBy(const Picks& items, Key key) {
    std::vector<Picks> groups;
    std::unordered_map<std::string_view, std::size_t> indexOf;
    for (const StudyQuestion* item : items) {
        auto [at, added] = indexOf.try_emplace(key(*item), groups.size());
        if (added) {
            groups.emplace_back();
        }
        groups[at->second].push_back(item);
    }
    return groups;
}

// One subject's questions in the order they are handed out: the topics take turns, each
// topic's questions and the order of the topics shuffled.
Picks subjectQueue(const Picks& questions, std::mt19937& random) {
    std::vector<Picks> topics =
        groupBy(questions, [](const StudyQuestion& q) -> std::string_view { return q.topic; });
    for (Picks& topic : topics) {
        std::shuffle(topic.begin(), topic.end(), random);
    }
    std::shuffle(topics.begin(), topics.end(), random);
    Picks queue;
    queue.reserve(questions.size());
    for (std::size_t depth = 0; queue.size() < questions.size(); ++depth) {
        for (const Picks& topic : topics) {
            if (depth < topic.size()) {
                queue.push_back(topic[depth]);
            }
        }
    }
    return queue;
}

std::vector<StudyQuestion> copies(const Picks& picks) {
    std::vector<StudyQuestion> out;
    out.reserve(picks.size());
    for (const StudyQuestion* pick : picks) {
        out.push_back(*pick);
    }
    return out;
}

} // namespace

std::vector<StudyQuestion> sampleExam(std::span<const StudyQuestion* const> pool,
                                      std::int64_t count, std::mt19937& random) {
    Picks all(pool.begin(), pool.end());
    if (count >= static_cast<std::int64_t>(all.size())) {
        std::shuffle(all.begin(), all.end(), random);
        return copies(all);
    }
    if (count <= 0) {
        return {};
    }
    std::vector<Picks> queues =
        groupBy(all, [](const StudyQuestion& q) -> std::string_view { return q.subjectKey; });
    for (Picks& queue : queues) {
        queue = subjectQueue(queue, random);
    }
    std::shuffle(queues.begin(), queues.end(), random);

    const auto wanted = static_cast<std::size_t>(count);
    Picks selection;
    selection.reserve(wanted);
    // One question per subject and pass, until enough are drawn or every queue is empty.
    for (std::size_t taken = 0; selection.size() < wanted; ++taken) {
        bool appended = false;
        for (const Picks& queue : queues) {
            if (taken < queue.size()) {
                selection.push_back(queue[taken]);
                appended = true;
                if (selection.size() == wanted) {
                    break;
                }
            }
        }
        if (!appended) {
            break;
        }
    }
    std::shuffle(selection.begin(), selection.end(), random);
    return copies(selection);
}

std::vector<StudyQuestion> sampleExam(std::span<const StudyQuestion> pool, std::int64_t count,
                                      std::mt19937& random) {
    Picks pointers;
    pointers.reserve(pool.size());
    for (const StudyQuestion& question : pool) {
        pointers.push_back(&question);
    }
    return sampleExam(std::span<const StudyQuestion* const>(pointers), count, random);
}

} // namespace qb::StudyBank

#include "core/study/StudyBank.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace qb::StudyBank {

namespace {

using Picks = std::vector<const StudyQuestion*>;

// Entries of `items` grouped by a key, the groups in the order their first entry appears.
// Neighbours usually share their key (the bank lists a lesson's questions together), so the
// previous entry's group is tried before the look-up.
template <typename Key>
std::vector<Picks> groupBy(const Picks& items, Key key) {
    std::vector<Picks> groups;
    std::unordered_map<std::string_view, std::size_t> indexOf;
    std::string_view lastKey;
    std::size_t lastGroup = 0;
    for (const StudyQuestion* item : items) {
        const std::string_view itemKey = key(*item);
        if (groups.empty() || itemKey != lastKey) {
            auto [at, added] = indexOf.try_emplace(itemKey, groups.size());
            if (added) {
                groups.emplace_back();
            }
            lastKey = itemKey;
            lastGroup = at->second;
        }
        groups[lastGroup].push_back(item);
    }
    return groups;
}

// One subject's questions in the order they are handed out: the topics, in shuffled order,
// take turns, the first question of each, then the second of each that has one, and so on;
// each topic's questions in shuffled order. Only what is handed out is drawn: a topic's
// question at depth d is picked at random from those not yet handed out, which is what a
// full shuffle would have put there.
class SubjectQueue {
public:
    SubjectQueue(const Picks& questions, std::mt19937& random)
        : m_topics(groupBy(questions,
                           [](const StudyQuestion& q) -> std::string_view { return q.topic; })),
          m_left(questions.size()) {
        std::shuffle(m_topics.begin(), m_topics.end(), random);
    }

    // The next question, or none when every question was handed out.
    const StudyQuestion* next(std::mt19937& random) {
        while (m_left > 0) {
            if (m_topic == m_topics.size()) {
                m_topic = 0;
                ++m_depth;
            }
            Picks& topic = m_topics[m_topic++];
            if (m_depth < topic.size()) {
                std::uniform_int_distribution<std::size_t> rest(m_depth, topic.size() - 1);
                std::swap(topic[m_depth], topic[rest(random)]);
                --m_left;
                return topic[m_depth];
            }
        }
        return nullptr;
    }

private:
    std::vector<Picks> m_topics;
    std::size_t m_left;
    std::size_t m_depth = 0;
    std::size_t m_topic = 0;
};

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
    std::vector<SubjectQueue> queues;
    for (const Picks& subject :
         groupBy(all, [](const StudyQuestion& q) -> std::string_view { return q.subjectKey; })) {
        queues.emplace_back(subject, random);
    }
    std::shuffle(queues.begin(), queues.end(), random);

    const auto wanted = static_cast<std::size_t>(count);
    Picks selection;
    selection.reserve(wanted);
    // One question per subject and pass, until enough are drawn or every queue is empty.
    while (selection.size() < wanted) {
        bool appended = false;
        for (SubjectQueue& queue : queues) {
            if (const StudyQuestion* next = queue.next(random)) {
                selection.push_back(next);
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

#include "exercises/assign/AssignModel.h"

namespace qb {

AssignSpec AssignSpec::read(const J& spec) {
    AssignSpec out;
    for (const J& item : spec.arr("items"))
        out.items.push_back({item.integer("group", 0), item.str("label"), item.strOrNull("emoji")});
    out.groups = spec.strs("groups");
    out.meanings = spec.strs("meanings");
    return out;
}

std::string assignLabel(const AssignItem& item) {
    return item.emoji ? *item.emoji + " " + item.label : item.label;
}

std::int64_t AssignModel::location(std::size_t item) const {
    return item < m_loc.size() ? m_loc[item] : -1;
}

void AssignModel::assign(std::size_t item, std::size_t groupCount) {
    if (item < m_loc.size() && m_active >= 0 && m_active < static_cast<std::int64_t>(groupCount))
        m_loc[item] = m_active;
}

void AssignModel::sendBack(std::size_t item) {
    if (item < m_loc.size())
        m_loc[item] = -1;
}

CheckOutcome AssignModel::check(const AssignSpec& spec) const {
    for (std::size_t i = 0; i < spec.items.size(); ++i)
        if (location(i) != spec.items[i].group)
            return CheckOutcome::of(false);
    return CheckOutcome::of(true);
}

} // namespace qb

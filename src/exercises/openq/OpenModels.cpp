#include "exercises/openq/OpenModels.h"

#include "core/content/TextTemplate.h"
#include "exercises/contract/FieldList.h"

#include <algorithm>
#include <utility>

namespace qb {

namespace {

std::vector<J> freeItemsOf(const J& spec) {
    std::vector<J> items = spec.arr("questions");
    return items.empty() ? spec.arr("rows") : items;
}

} // namespace

FreeSpec FreeSpec::read(const J& spec) {
    FreeSpec out;
    for (const J& item : freeItemsOf(spec)) {
        std::string question = item.str("question");
        if (question.empty())
            question = item.str("stem");
        out.items.push_back(
            {std::move(question), item.str("sample"), item.str("qCs"), item.str("aCs")});
    }
    out.tip = spec.strOrNull("tip");
    return out;
}

std::string freeSampleText(const FreeItem& item, const Translate& tr) {
    if (item.qCs.empty())
        return item.sample;
    return fillTemplate(tr("sample_fmt"),
                        {tr(item.qCs), item.sample, item.aCs.empty() ? "" : tr(item.aCs)});
}

RevealSpec RevealSpec::read(const J& spec) {
    RevealSpec out;
    for (const J& item : spec.arr("items"))
        out.items.push_back({item.str("prompt"), item.str("solution")});
    out.note = spec.strOrNull("note");
    return out;
}

OpenModel OpenModel::forFree(const J& spec) {
    return OpenModel(freeItemsOf(spec).size());
}

void OpenModel::toggle(std::size_t item) {
    if (item < m_shown.size())
        m_shown[item] = !m_shown[item];
}

const std::string& OpenModel::value(std::size_t item) const {
    return fieldAt(m_values, item);
}

void OpenModel::setValue(std::size_t item, std::string text) {
    setFieldAt(m_values, item, std::move(text));
}

void OpenModel::showCheck(Feedback feedback) {
    m_feedback = std::move(feedback);
    std::fill(m_shown.begin(), m_shown.end(), true);
}

} // namespace qb

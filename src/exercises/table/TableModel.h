#pragma once

#include "core/content/J.h"
#include "exercises/contract/CheckOutcome.h"
#include "exercises/contract/LastCheck.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace qb {

// A conjugation-table spec: a card per noun, a row per person, the expected forms by noun and
// person. The field of noun n and person p is number n × P + p.
struct TableSpec {
    std::vector<std::string> persons;
    std::vector<std::string> nouns;
    std::vector<std::vector<std::string>> answers;

    static TableSpec read(const J& spec);
    std::size_t fieldCount() const { return persons.size() * nouns.size(); }
    // Cell p of row n, or the empty text where the table has none.
    const std::string& cell(std::size_t noun, std::size_t person) const;
};

// Whether a typed form fills a cell: the cell's "|" pieces are its alternatives (empty ones
// dropped), each compared after normalising; a cell without pieces expects nothing typed.
bool tableCellAccepts(const std::string& typed, const std::string& cell);

// The state of a conjugation table: the text of every field by number.
class TableModel : public LastCheck {
public:
    TableModel() = default;
    explicit TableModel(std::size_t fields) : m_fields(fields) {}
    static TableModel forSpec(const J& spec) {
        return TableModel(spec.strs("persons").size() * spec.strs("nouns").size());
    }

    const std::vector<std::string>& fields() const { return m_fields; }
    const std::string& field(std::size_t number) const;
    void setField(std::size_t number, std::string text);

    // None before the first check and for a field the table did not make.
    std::optional<bool> mark(const TableSpec& spec, std::size_t noun, std::size_t person) const;

    // Right when each field fills its own cell, as the marks judge it; cells beyond the table's
    // nouns and persons take no part.
    CheckOutcome check(const TableSpec& spec) const;

    friend bool operator==(const TableModel&, const TableModel&) = default;

private:
    std::vector<std::string> m_fields;
};

} // namespace qb

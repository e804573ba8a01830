#pragma once

#include "core/content/J.h"
#include "practice/english/EngExCheck.h"
#include "theme/AnswerLooks.h"
#include "theme/Palette.h"
#include "ui/State.h"
#include "ui/View.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace qb {

// The question lists of a unit whose questions offer options.
enum class PickList { read, listen, quiz };

// Where a unit screen reaches the picks its choice questions keep as their own state: each
// question puts its handle here when it is built, and the screen's check reads the picks
// through it. The questions keep them so that a tap changes the state of one question only,
// and only that question's options are built again.
class UnitPicks {
public:
    void attach(PickList list, std::size_t index, ui::State<std::int64_t> pick) {
        m_picks.insert_or_assign(std::pair{list, index}, pick);
    }
    // The picks of `lesson`'s questions put into `answers`: -1 where none was picked.
    void fill(UnitAnswers& answers, const J& lesson) const;

private:
    std::vector<std::int64_t> picks(PickList list, std::size_t count) const;

    std::map<std::pair<PickList, std::size_t>, ui::State<std::int64_t>> m_picks;
};

// A numbered multiple-choice question of a unit: its card, its options and, once the unit is
// checked (`revealed`), the explanation. The pick is the state of its options (`UnitChoices`),
// so a tap builds again the options alone: the card, its heading and the explanation stay.
struct UnitChoiceQuestion {
    std::shared_ptr<UnitPicks> picks;
    PickList list = PickList::quiz;
    std::size_t index = 0;
    UnitQuestion question;
    Palette palette;
    bool revealed = false;

    ui::Node body(ui::ViewContext& context) const;
};

// The options of a choice question, one answer of several, the pick their own state (none at
// first). Once revealed, the picked option is marked right or wrong.
struct UnitChoices {
    std::shared_ptr<UnitPicks> picks;
    PickList list = PickList::quiz;
    std::size_t index = 0;
    // The question's prompt names the group of options.
    std::string prompt;
    std::vector<std::string> options;
    std::int64_t correct = 0;
    bool revealed = false;

    auto inputs() const { return std::tie(picks, list, index, prompt, options, correct, revealed); }
    ui::Node body(ui::ViewContext& context) const;
};

// One option of a choice question; a tap picks it. Its inputs name what it shows and the
// question's pick slot, so a tap builds again only the options whose look it changed.
struct ChoiceOption {
    ui::State<std::int64_t> pick;
    std::int64_t option = 0;
    std::string text;
    bool selected = false;
    Mark mark = {};

    auto inputs() const {
        return std::tuple_cat(std::tuple{&pick.get()}, std::tie(option, text, selected, mark));
    }
    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb

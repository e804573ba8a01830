#pragma once

#include "core/content/ColorMode.h"
#include "core/content/UiLang.h"
#include "core/study/SmartExplanation.h"
#include "review/ExamReport.h"
#include "review/MockExam.h"
#include "ui/View.h"

#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace qb {

class AppModel;

// A wrongly answered question as its review card shows it.
struct WrongCard {
    std::string subjectKey;
    std::string topic;
    std::string prompt;
    std::string userDisplay;
    std::string rightText;
    std::string expl;
    SmartExplanation explanation;

    bool operator==(const WrongCard&) const = default;
};

// A card as a view's input: shared, since a view's inputs are copied several times on the way
// into the window and a card with its explanation is large. Equal when the cards are equal, as
// a kept view needs.
struct SharedWrongCard {
    std::shared_ptr<const WrongCard> card;

    bool operator==(const SharedWrongCard& other) const {
        return card == other.card || *card == *other.card;
    }
};

// The first `limit` review cards of the exam's wrong answers, in exam order, with the
// explanations the exam kept when it was marked, or worked out here without them.
std::vector<SharedWrongCard> wrongCardsOf(const ExamReport& report, const MockExam& exam,
                                          std::size_t limit);

// One review card, kept while what it shows stays the same: the results page is built again
// on every update while it shows, and cards added as the page scrolls leave those above them
// as they were.
struct WrongCardView {
    AppModel* vm;
    SharedWrongCard card;
    UiLang lang;
    ColorMode mode;

    auto inputs() const { return std::tie(card, lang, mode); }
    ui::Node body(ui::ViewContext& context) const;
};

// How many of `count` review cards the results build for a page scrolled `offset` down a view
// `viewportHeight` tall (a tall window is assumed until the page has reported it), with at least
// `above` pixels of the page above the first card: the cards down to half a screen below the
// visible part, in blocks, at least one. Each card is taken to be as tall as a short one, so
// that the cards reach that far however tall they are.
std::size_t reviewCardsNear(double offset, double viewportHeight, std::size_t count, double above);

// The least height the results page has above its first review card, with `topics` topics
// listed.
double leastHeightAboveCards(std::size_t topics);

} // namespace qb

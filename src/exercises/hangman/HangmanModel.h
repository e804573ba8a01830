#pragma once

#include "core/content/J.h"
#include "exercises/contract/Feedback.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace qb {

// A hangman spec: the words in order, their tips by position, and the keyboard's keys.
struct HangmanSpec {
    std::vector<std::string> words;
    std::vector<std::string> tips;
    std::vector<std::string> letters;

    static HangmanSpec read(const J& spec);
};

// One character of the word being guessed, shown once its key is guessed.
struct HangmanCell {
    std::string text;
    bool revealed = false;

    friend bool operator==(const HangmanCell&, const HangmanCell&) = default;
};

// The state of a hangman game: the current word, its misses, which keys were tapped for it,
// the feedback, and whether the last word is solved.
//
// Letters match without regard to case and never with accents folded: "A" is not "Ä". From
// the sixth miss the keyboard stays off until Retry, so a lost word cannot be finished as if
// it were solved.
class HangmanModel {
public:
    static constexpr int missLimit = 6;

    HangmanModel() = default;
    explicit HangmanModel(std::size_t keys) : m_guessed(keys, false) {}
    static HangmanModel forSpec(const J& spec) { return HangmanModel(spec.strs("letters").size()); }

    std::size_t word() const { return m_word; }
    int misses() const { return m_misses; }
    bool finished() const { return m_finished; }
    const Feedback& feedback() const { return m_feedback; }

    // The current word upper-cased without a locale, or the empty text past the last word.
    static std::string currentWord(const HangmanSpec& spec, std::size_t word);
    std::string currentWord(const HangmanSpec& spec) const { return currentWord(spec, m_word); }
    // The characters of the current word, each revealed when the first key equal to it is
    // guessed; a character no key matches stays hidden.
    std::vector<HangmanCell> cells(const HangmanSpec& spec) const;

    // Keys are known by their text: a key stands for the first key of the same text.
    bool keyEnabled(const HangmanSpec& spec, std::size_t key) const;
    void tap(const HangmanSpec& spec, std::size_t key, const Translate& tr,
             const std::function<void()>& onDone);
    // Offered once the word is lost: the same word again, with every key back.
    bool canRetry() const { return m_misses >= missLimit && !m_finished; }
    void retry();

    friend bool operator==(const HangmanModel&, const HangmanModel&) = default;

private:
    bool guessed(std::size_t key) const { return key < m_guessed.size() && m_guessed[key]; }

    std::size_t m_word = 0;
    int m_misses = 0;
    std::vector<bool> m_guessed;
    Feedback m_feedback;
    bool m_finished = false;
};

// One stroke of the gallows figure, in the canvas's own points.
struct HangmanStroke {
    enum class Kind { lines, circle };
    Kind kind = Kind::lines;
    // Lines: polylines, each a run of points; circle: the square's top-left corner and side.
    std::vector<std::vector<std::pair<double, double>>> runs;
    double width = 4;
    bool roundCaps = false;

    friend bool operator==(const HangmanStroke&, const HangmanStroke&) = default;
};

// The gallows and as many of the six body parts as there are misses, for a canvas of w × h.
std::vector<HangmanStroke> hangmanFigure(double w, double h, int misses);

} // namespace qb

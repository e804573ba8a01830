// Builds every exercise kind's state from one arbitrary JSON spec and drives it with the
// operations a learner has: picks, taps, typing, checks and retries, at any index, in any
// order. Content is data: no spec and no sequence of actions may crash or read out of bounds.
#include "core/stores/MistakeStore.h"
#include "exercises/assembly/AssemblyModel.h"
#include "exercises/assign/AssignModel.h"
#include "exercises/choice/ChoiceModel.h"
#include "exercises/contract/CheckEnding.h"
#include "exercises/dispatch/ExerciseKind.h"
#include "exercises/gaps/GapModel.h"
#include "exercises/gaps/GapSpecs.h"
#include "exercises/hangman/HangmanModel.h"
#include "exercises/letters/LettersModel.h"
#include "exercises/openq/OpenModels.h"
#include "exercises/table/TableModel.h"
#include "exercises/typed/TypedModel.h"
#include "exercises/vocab/VocabModel.h"
#include "platform/Clock.h"

#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <map>
#include <memory>

namespace {

using namespace qb;

// Saved state in memory: the mistake store needs somewhere to write.
class MapStore final : public KeyValueStore {
public:
    std::optional<StoredValue> value(std::string_view key) const override {
        auto found = m_entries.find(std::string(key));
        if (found == m_entries.end())
            return std::nullopt;
        return found->second;
    }
    bool has(std::string_view key) const override { return m_entries.count(std::string(key)); }
    bool setValue(std::string_view key, StoredValue value) override {
        m_entries.insert_or_assign(std::string(key), std::move(value));
        ++m_revision;
        return true;
    }
    bool remove(std::string_view key) override {
        m_entries.erase(std::string(key));
        ++m_revision;
        return true;
    }
    std::uint64_t revision() const override { return m_revision; }

private:
    std::map<std::string, StoredValue> m_entries;
    std::uint64_t m_revision = 0;
};

// Translations carry placeholders, so the texts filled with words and counts are filled here.
std::string translate(std::string_view key) {
    return std::string(key) + " %s %d %@";
}

// An index near the lists an exercise made: mostly inside, sometimes just past, now and then
// far beyond them.
std::size_t anIndex(FuzzedDataProvider& in, std::size_t size) {
    switch (in.ConsumeIntegralInRange<int>(0, 7)) {
    case 0:
        return in.ConsumeIntegral<std::size_t>();
    case 1:
        return size;
    default:
        return size == 0 ? 0 : in.ConsumeIntegralInRange<std::size_t>(0, size - 1);
    }
}

std::string someText(FuzzedDataProvider& in, const std::vector<std::string>& known) {
    if (!known.empty() && in.ConsumeBool())
        return known[in.ConsumeIntegralInRange<std::size_t>(0, known.size() - 1)];
    return in.ConsumeRandomLengthString(24);
}

struct Run {
    Run(J spec_, FuzzedDataProvider& in_, std::vector<std::string> words_)
        : spec(std::move(spec_)), in(in_), words(std::move(words_)) {}

    J spec;
    FuzzedDataProvider& in;
    int reports = 0;
    std::function<void()> onDone = [this] { ++reports; };
    Translate tr = translate;
    std::vector<std::string> words; // texts of the spec, to type and pick now and then

    // Ends a check as the exercise page does, so the feedback and the reports run too.
    template <class Model>
    void end(Model& model, const CheckOutcome& outcome,
             std::optional<MistakeFiling> filing = std::nullopt) {
        model.showCheck(endCheck(outcome, {"feedback_retry", tr, onDone, std::move(filing)}));
    }

    void choice(MistakeStore& mistakes) {
        const ChoiceSpec read = ChoiceSpec::read(spec);
        ChoiceModel model = ChoiceModel::forSpec(spec);
        int ticks = 0;
        const MistakeFiling filing{
            &mistakes,
            effectiveSubjectKey(in.ConsumeBool() ? std::optional<std::string>("cz") : std::nullopt),
            "topic", [&ticks] { ++ticks; }};
        while (in.remaining_bytes() > 0 && in.ConsumeIntegralInRange<int>(0, 9) > 0) {
            if (in.ConsumeIntegralInRange<int>(0, 3) == 0) {
                end(model, model.check(read), filing);
            } else {
                const std::size_t q = anIndex(in, read.questions.size());
                model.choose(q, in.ConsumeIntegralInRange<std::int64_t>(-2, 6));
                (void)model.mark(q, model.pick(q),
                                 q < read.questions.size() ? read.questions[q].correct : 0);
            }
            for (std::size_t q = 0; q < read.questions.size(); ++q) {
                (void)read.correctText(q);
                (void)read.explanation(q);
            }
        }
    }

    void typed() {
        const TypedSpec read = TypedSpec::read(spec);
        TypedModel model = TypedModel::forSpec(read);
        (void)read.needsUmlautHint();
        while (in.remaining_bytes() > 0 && in.ConsumeIntegralInRange<int>(0, 9) > 0) {
            const std::size_t row = anIndex(in, read.rows.size());
            const std::size_t field =
                anIndex(in, row < read.rows.size() ? read.rows[row].fieldCount() : 1);
            if (in.ConsumeIntegralInRange<int>(0, 3) == 0)
                end(model, model.check(read));
            else
                model.setField(row, field, someText(in, words));
            (void)model.mark(read, row, field);
        }
    }

    void gaps(std::vector<std::string> expected, std::size_t blanks, bool revealed) {
        GapModel model(blanks, revealed);
        while (in.remaining_bytes() > 0 && in.ConsumeIntegralInRange<int>(0, 9) > 0) {
            const std::size_t blank = anIndex(in, blanks);
            switch (in.ConsumeIntegralInRange<int>(0, 3)) {
            case 0:
                end(model, model.check(expected));
                break;
            case 1:
                model.choose(blank, std::nullopt);
                break;
            default:
                model.choose(blank, someText(in, words));
            }
            (void)gapLineStatus(model.pick(blank), blank < expected.size() ? expected[blank] : "",
                                model.revealed());
        }
    }

    void assembly() {
        const AssemblySpec read = AssemblySpec::read(spec);
        const RandomIndex random = [this](std::size_t from, std::size_t to) {
            return from >= to ? from : in.ConsumeIntegralInRange<std::size_t>(from, to);
        };
        AssemblyModel model(read, random);
        while (in.remaining_bytes() > 0 && in.ConsumeIntegralInRange<int>(0, 9) > 0) {
            const std::size_t item = anIndex(in, read.items.size());
            const std::size_t word =
                anIndex(in, item < read.items.size() ? read.items[item].words.size() : 1);
            switch (in.ConsumeIntegralInRange<int>(0, 3)) {
            case 0:
                end(model, model.check(read));
                break;
            case 1:
                model.putBack(item, word);
                break;
            default:
                model.place(item, word);
            }
            (void)model.placed(item);
            (void)model.pool(item);
        }
    }

    void assign() {
        const AssignSpec read = AssignSpec::read(spec);
        AssignModel model = AssignModel::forSpec(spec);
        for (const AssignItem& item : read.items)
            (void)assignLabel(item);
        while (in.remaining_bytes() > 0 && in.ConsumeIntegralInRange<int>(0, 9) > 0) {
            const std::size_t item = anIndex(in, read.items.size());
            switch (in.ConsumeIntegralInRange<int>(0, 4)) {
            case 0:
                end(model, model.check(read));
                break;
            case 1:
                model.select(in.ConsumeIntegralInRange<std::int64_t>(-2, 8));
                break;
            case 2:
                model.sendBack(item);
                break;
            default:
                model.assign(item, read.groups.size());
            }
            (void)model.location(item);
        }
    }

    void hangman() {
        const HangmanSpec read = HangmanSpec::read(spec);
        HangmanModel model = HangmanModel::forSpec(spec);
        while (in.remaining_bytes() > 0 && in.ConsumeIntegralInRange<int>(0, 9) > 0) {
            if (in.ConsumeIntegralInRange<int>(0, 5) == 0)
                model.retry();
            else
                model.tap(read, anIndex(in, read.letters.size()), tr, onDone);
            (void)model.cells(read);
            (void)model.canRetry();
            (void)hangmanFigure(300, 160, model.misses());
        }
    }

    void vocab() {
        VocabModel model(vocabCards(spec));
        while (in.remaining_bytes() > 0 && in.ConsumeIntegralInRange<int>(0, 9) > 0) {
            if (in.ConsumeBool()) {
                const VocabCard* card = model.current();
                model.setValue(card && in.ConsumeBool() ? card->expected : someText(in, words));
            }
            model.check(tr, onDone);
        }
    }

    void letters() {
        const LettersSpec read = LettersSpec::read(spec);
        LettersModel model = LettersModel::forSpec(spec);
        (void)read.needsUmlautHint();
        while (in.remaining_bytes() > 0 && in.ConsumeIntegralInRange<int>(0, 9) > 0) {
            const std::size_t field = anIndex(in, read.answers.size());
            if (in.ConsumeIntegralInRange<int>(0, 3) == 0)
                end(model, model.check(read));
            else
                model.setField(field, someText(in, words));
            (void)model.mark(field, field < read.answers.size() ? read.answers[field] : "");
        }
    }

    void table() {
        const TableSpec read = TableSpec::read(spec);
        TableModel model = TableModel::forSpec(spec);
        while (in.remaining_bytes() > 0 && in.ConsumeIntegralInRange<int>(0, 9) > 0) {
            const std::size_t noun = anIndex(in, read.nouns.size());
            const std::size_t person = anIndex(in, read.persons.size());
            if (in.ConsumeIntegralInRange<int>(0, 3) == 0)
                end(model, model.check(read));
            else
                model.setField(noun * read.persons.size() + person, someText(in, words));
            (void)model.mark(read, noun, person);
        }
    }

    void open(bool free) {
        OpenModel model = free ? OpenModel::forFree(spec) : OpenModel::forReveal(spec);
        if (free)
            for (const FreeItem& item : FreeSpec::read(spec).items)
                (void)freeSampleText(item, tr);
        else
            (void)RevealSpec::read(spec);
        while (in.remaining_bytes() > 0 && in.ConsumeIntegralInRange<int>(0, 9) > 0) {
            const std::size_t item = in.ConsumeIntegral<std::uint8_t>();
            switch (in.ConsumeIntegralInRange<int>(0, 3)) {
            case 0:
                end(model, model.check());
                break;
            case 1:
                model.setValue(item, someText(in, words));
                break;
            default:
                model.toggle(item);
            }
            (void)model.shown(item);
            (void)model.value(item);
        }
    }
};

// Texts found anywhere in the spec's usual lists, so typed and picked answers are sometimes
// right and the success paths run too.
std::vector<std::string> specWords(const J& spec) {
    std::vector<std::string> words;
    for (const char* key : {"pool", "words", "letters", "persons", "fwPool", "ansPool"})
        for (std::string& w : spec.strs(key))
            words.push_back(std::move(w));
    for (const char* list : {"rows", "items", "questions"})
        for (const J& row : spec.arr(list)) {
            for (std::string& a : row.answerList())
                words.push_back(std::move(a));
            for (const char* key : {"answer", "fw", "ans"})
                words.push_back(row.str(key));
        }
    return words;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string json = in.ConsumeRandomLengthString(4096);
    const std::optional<J> parsed = J::parse(json);
    if (!parsed)
        return 0;
    static MistakeStore mistakes(std::make_shared<MapStore>(), std::make_shared<SystemClock>());

    Run run(*parsed, in, specWords(*parsed));
    (void)exerciseKind(parsed->str("type"));
    const ComboLayout combo = ComboLayout::read(*parsed);
    const DialogLayout dialog = DialogLayout::read(*parsed);
    const Ex2Layout ex2 = Ex2Layout::read(*parsed);

    // Every kind reads the same spec, whatever its "type" says.
    switch (in.ConsumeIntegralInRange<int>(0, 13)) {
    case 0:
        run.choice(mistakes);
        break;
    case 1:
        run.typed();
        break;
    case 2:
        run.gaps(combo.expected, combo.blanks, combo.revealMean);
        break;
    case 3:
        run.gaps(dialog.expected, dialog.expected.size(), false);
        break;
    case 4:
        run.gaps(ex2.expected, ex2.blanks, false);
        break;
    case 5:
        run.assembly();
        break;
    case 6:
        run.assign();
        break;
    case 7:
        run.hangman();
        break;
    case 8:
        run.vocab();
        break;
    case 9:
        run.letters();
        break;
    case 10:
        run.table();
        break;
    case 11:
        run.open(true);
        break;
    default:
        run.open(false);
    }
    return 0;
}

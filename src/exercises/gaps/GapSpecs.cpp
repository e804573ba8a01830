#include "exercises/gaps/GapSpecs.h"

#include <algorithm>

namespace qb {

namespace {

// Repetitions of an emoji beyond this add nothing a learner can count.
constexpr std::int64_t kGapMaxCountRepeat = 100;

std::optional<std::string> gapEntryAt(const std::vector<std::string>& texts, std::size_t i) {
    if (i < texts.size())
        return texts[i];
    return std::nullopt;
}

// Writes the answers of the drawn blanks into `expected`.
void gapNoteExpected(const std::vector<GapPart>& parts, std::vector<std::string>& expected) {
    for (const GapPart& part : parts)
        if (part.blank && part.index < expected.size())
            expected[part.index] = part.text;
}

std::vector<GapSection> gapVerbSections(const J& spec, std::vector<std::string>& expected) {
    std::vector<GapLine> lines;
    std::vector<std::optional<std::string>> headers;
    for (const J& section : spec.arr("sections")) {
        const std::string title = section.str("title");
        const std::vector<std::string> meanings = section.strs("meanings");
        const std::vector<J> rows = section.arr("rows");
        for (std::size_t j = 0; j < rows.size(); ++j) {
            const std::size_t index = lines.size();
            lines.push_back({index, rows[j].str("before"), rows[j].str("answer"),
                             rows[j].str("after"), gapEntryAt(meanings, j)});
            headers.push_back(j == 0 ? std::optional(title) : std::nullopt);
            expected.push_back(lines.back().answer);
        }
    }
    return sectioned(lines, headers);
}

std::string gapRowPrefix(std::string_view type, const J& row) {
    if (type == "number")
        return row.str("digits") + " = ";
    if (type == "count")
        return countPrefix(row.str("emoji"), row.integer("count", 0), row.str("noun"));
    if (type == "verbclue")
        return row.str("emoji") + " " + row.str("before");
    return row.str("before");
}

std::string gapRowSuffix(std::string_view type, const J& row) {
    if (type == "seq" || type == "verb" || type == "verbclue")
        return row.str("after");
    return {};
}

} // namespace

std::vector<GapPart> gapParts(const std::vector<std::optional<std::string>>& segs,
                              const std::vector<std::string>& answers, std::size_t& next) {
    std::vector<GapPart> parts;
    for (std::size_t j = 0; j < segs.size(); ++j) {
        if (segs[j] && !segs[j]->empty())
            parts.push_back(GapPart::run(*segs[j]));
        if (j < answers.size())
            parts.push_back(GapPart::gap(next++, answers[j]));
    }
    if (answers.size() > segs.size())
        next += answers.size() - segs.size();
    return parts;
}

std::vector<GapSection> sectioned(const std::vector<GapLine>& lines,
                                  const std::vector<std::optional<std::string>>& headers) {
    std::vector<GapSection> sections;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::optional<std::string> header = i < headers.size() ? headers[i] : std::nullopt;
        if (header || sections.empty())
            sections.push_back({header, {}});
        sections.back().lines.push_back(lines[i]);
    }
    return sections;
}

std::string countPrefix(const std::string& emoji, std::int64_t count, const std::string& noun) {
    std::string out;
    const std::int64_t repeat = std::clamp<std::int64_t>(count, 0, kGapMaxCountRepeat);
    for (std::int64_t i = 0; i < repeat; ++i) {
        if (i > 0)
            out += ' ';
        out += emoji;
    }
    return out + " " + noun + " ";
}

ComboLayout ComboLayout::read(const J& spec) {
    ComboLayout out;
    const std::string type = spec.str("type");
    out.pool = spec.strs("pool");
    const std::vector<J> rows = spec.arr("rows");
    const std::vector<std::string> meanings = spec.strs("meanings");
    if (type == "verb_sections") {
        out.shape = ComboShape::verbSections;
        out.revealMean = spec.boolean("transUpfront");
        out.sections = gapVerbSections(spec, out.expected);
        out.blanks = out.expected.size();
    } else if (type == "ordne") {
        out.shape = ComboShape::ordne;
        out.fwPool = spec.strs("fwPool");
        out.ansPool = spec.strs("ansPool");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            out.lines.push_back({2 * i, "", rows[i].str("fw"), rows[i].str("mid"), std::nullopt});
            out.lines.push_back(
                {2 * i + 1, "\u2192 ", rows[i].str("ans"), "", gapEntryAt(meanings, i)});
            out.expected.push_back(out.lines[2 * i].answer);
            out.expected.push_back(out.lines[2 * i + 1].answer);
        }
        out.blanks = out.expected.size();
    } else if (type == "fill") {
        out.shape = ComboShape::fill;
        out.revealMean = spec.boolean("preMeaning");
        out.showGerman = spec.boolean("showGerman");
        out.sample = spec.strOrNull("sample");
        std::size_t next = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::vector<GapPart> parts =
                gapParts(rows[i].strsOrEmpty("segs"), rows[i].answerList(), next);
            out.sentences.push_back({rows[i].strOrNull("num"), std::move(parts),
                                     gapEntryAt(meanings, i), rows[i].strOrNull("mean")});
        }
        out.blanks = next;
        out.expected.assign(next, std::string());
        for (const GapSentence& sentence : out.sentences)
            gapNoteExpected(sentence.parts, out.expected);
    } else {
        out.shape = ComboShape::rows;
        out.revealMean = spec.boolean("preMeaning");
        out.sample = spec.strOrNull("sample");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::optional<std::string> meaning = gapEntryAt(meanings, i);
            if (!meaning)
                meaning = rows[i].strOrNull("mean");
            out.lines.push_back({i, gapRowPrefix(type, rows[i]), rows[i].str("answer"),
                                 gapRowSuffix(type, rows[i]), std::move(meaning)});
            out.expected.push_back(out.lines.back().answer);
        }
        out.blanks = out.expected.size();
    }
    return out;
}

DialogLayout DialogLayout::read(const J& spec) {
    DialogLayout out;
    out.pool = spec.strs("pool");
    const std::vector<std::string> meanings = spec.strs("meanings");
    std::vector<GapLine> lines;
    std::vector<std::optional<std::string>> headers;
    for (const J& dialogue : spec.arr("dialogues")) {
        const std::string name = dialogue.str("name");
        const std::vector<J> rows = dialogue.arr("rows");
        for (std::size_t j = 0; j < rows.size(); ++j) {
            const std::string speaker = rows[j].str("speaker");
            const std::string before = rows[j].str("before");
            std::string prefix = speaker;
            if (!speaker.empty() && !before.empty())
                prefix += ' ';
            prefix += before;
            const std::size_t index = lines.size();
            lines.push_back({index, std::move(prefix), rows[j].str("answer"), rows[j].str("after"),
                             gapEntryAt(meanings, index)});
            headers.push_back(j == 0 ? std::optional(name) : std::nullopt);
            out.expected.push_back(lines.back().answer);
        }
    }
    out.sections = sectioned(lines, headers);
    return out;
}

Ex2Layout Ex2Layout::read(const J& spec) {
    Ex2Layout out;
    out.pool = spec.strs("pool");
    std::size_t next = 0;
    for (const J& item : spec.arr("items")) {
        Ex2Block block{item.str("czech"), {}};
        for (const J& row : item.arr("rows"))
            block.rows.push_back({row.strOrNull("num"),
                                  gapParts(row.strsOrEmpty("segs"), row.strs("answers"), next),
                                  std::nullopt, std::nullopt});
        out.blocks.push_back(std::move(block));
    }
    out.blanks = next;
    out.expected.assign(next, std::string());
    for (const Ex2Block& block : out.blocks)
        for (const GapSentence& row : block.rows)
            gapNoteExpected(row.parts, out.expected);
    return out;
}

} // namespace qb

#include "core/content/DecimalInteger.h"
#include "core/content/TextTemplate.h"
#include "core/content/Trim.h"
#include "platform/TextCase.h"
#include "platform/UniText.h"
#include "theme/CharacterCount.h"
#include "video/InteractiveVideoBuilder.h"
#include "video/PointCleaning.h"

#include <algorithm>
#include <array>

namespace qb::InteractiveVideoBuilder {

namespace {

std::string trimmedText(const J& object, std::string_view key) {
    return std::string(trimWhitespace(object.str(key)));
}

// Questions that refer back to "this lesson" or "this exercise" make no sense in a video.
bool refersToItsLesson(std::string_view prompt) {
    static const std::array<std::u32string, 2> kPhrases = {
        uni::toNfd(uni::decodeUtf8("v této lekci")),
        uni::toNfd(uni::decodeUtf8("v tomto cvičení")),
    };
    const std::u32string folded = uni::toNfd(uni::toLower(uni::decodeUtf8(prompt)));
    return std::any_of(kPhrases.begin(), kPhrases.end(), [&](const std::u32string& phrase) {
        return folded.find(phrase) != std::u32string::npos;
    });
}

// The absolute value of any int64, including the most negative.
std::uint64_t magnitude(std::int64_t value) {
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// The neighbours a numeric answer is hidden among: v, v + step, v - step and 2v (2 × step for
// 0), each once. Nothing when one of them has no int64 form.
std::optional<std::vector<std::string>> numericCandidates(std::int64_t v) {
    const std::uint64_t size = magnitude(v);
    const auto step = static_cast<std::int64_t>(size <= 5     ? 1
                                                : size <= 20  ? 2
                                                : size <= 100 ? 5
                                                              : size / 10);
    std::int64_t above = 0;
    std::int64_t below = 0;
    std::int64_t doubled = 0;
    if (__builtin_add_overflow(v, step, &above) || __builtin_sub_overflow(v, step, &below) ||
        __builtin_mul_overflow(v == 0 ? step : v, 2, &doubled))
        return std::nullopt;
    std::vector<std::string> candidates;
    for (std::int64_t value : {v, above, below, doubled}) {
        std::string text = std::to_string(value);
        if (std::find(candidates.begin(), candidates.end(), text) == candidates.end())
            candidates.push_back(std::move(text));
    }
    return candidates;
}

// A fixed but arbitrary-looking rotation for the options of one problem: a 31-fold of the
// text's Unicode scalars, wrapping in 64 bits.
std::size_t optionRotation(std::string_view seedText, std::size_t optionCount) {
    std::uint64_t hash = 0;
    for (char32_t scalar : uni::decodeUtf8(seedText))
        hash = hash * 31 + scalar;
    return static_cast<std::size_t>(magnitude(static_cast<std::int64_t>(hash)) % optionCount);
}

VideoCheckpoint problemCheckpoint(std::string id, std::string prompt, std::string answer,
                                  std::string hint, std::string_view seedText) {
    if (const auto v = parseDecimalInteger(answer)) {
        if (auto candidates = numericCandidates(*v)) {
            const std::size_t n = candidates->size();
            const std::size_t rotation = optionRotation(seedText, n);
            std::vector<std::string> options;
            for (std::size_t k = 0; k < n; ++k)
                options.push_back((*candidates)[(k + rotation) % n]);
            const std::string right = std::to_string(*v);
            const auto correct = std::find(options.begin(), options.end(), right) - options.begin();
            return VideoCheckpoint{std::move(id), std::move(prompt), std::move(options), correct,
                                   right,         std::move(hint)};
        }
    }
    return VideoCheckpoint{std::move(id),     std::move(prompt), {}, -1,
                           std::move(answer), std::move(hint)};
}

// A slide's tip without a "Tip:" prefix, when it is long enough to be asked about.
std::optional<std::string> usableTip(const J& slide) {
    auto tip = slide.strOrNull("tip");
    if (!tip)
        return std::nullopt;
    std::string_view text = trimWhitespace(*tip);
    if (text.size() >= 4 && lowercased(text.substr(0, 4)) == "tip:")
        text = trimWhitespace(text.substr(4));
    if (characterCount(text) < 12)
        return std::nullopt;
    return std::string(text);
}

} // namespace

std::vector<VideoCheckpoint> extractQuizCheckpoints(std::string_view idPrefix, const JList& quiz,
                                                    std::int64_t maxCount) {
    std::vector<VideoCheckpoint> checkpoints;
    for (std::size_t i = 0; i < quiz.size(); ++i) {
        if (static_cast<std::int64_t>(checkpoints.size()) >= maxCount)
            break;
        const J& item = quiz[i];
        std::string prompt = trimmedText(item, "prompt");
        if (prompt.empty() || refersToItsLesson(prompt))
            continue;
        std::vector<std::string> options = item.strs("options");
        std::erase_if(options,
                      [](const std::string& option) { return trimWhitespace(option).empty(); });
        const std::int64_t correct = item.integer("correct", -1);
        if (options.size() < 2 || correct < 0 ||
            correct >= static_cast<std::int64_t>(options.size()))
            continue;
        std::string reveal = options[static_cast<std::size_t>(correct)];
        checkpoints.push_back(VideoCheckpoint{std::string(idPrefix) + "_cp_" + std::to_string(i),
                                              std::move(prompt), std::move(options), correct,
                                              std::move(reveal), trimmedText(item, "expl")});
    }
    return checkpoints;
}

std::vector<VideoCheckpoint>
extractProblemCheckpoints(std::string_view idPrefix, const JList& problems, std::int64_t maxCount) {
    std::vector<VideoCheckpoint> checkpoints;
    for (std::size_t i = 0; i < problems.size(); ++i) {
        if (static_cast<std::int64_t>(checkpoints.size()) >= maxCount)
            break;
        const J& problem = problems[i];
        std::string prompt = trimmedText(problem, "prompt");
        std::string answer = trimmedText(problem, "answer");
        if (prompt.empty() || answer.empty())
            continue;
        if (answer.starts_with("num:"))
            answer = std::string(trimWhitespace(std::string_view(answer).substr(4)));
        const std::string seedText = std::string(idPrefix) + std::to_string(i);
        checkpoints.push_back(problemCheckpoint(
            std::string(idPrefix) + "_prob_" + std::to_string(i), std::move(prompt),
            std::move(answer), trimmedText(problem, "hint"), seedText));
    }
    return checkpoints;
}

std::optional<VideoCheckpoint> recallCheckpoint(std::string_view idPrefix,
                                                std::string_view topicTitle, const JList& slides,
                                                const Content& content, UiLang lang) {
    if (slides.empty())
        return std::nullopt;
    std::optional<std::string> answer;
    std::string label;
    for (const auto& slide : slides) {
        if ((answer = usableTip(slide))) {
            label = slide.str("title");
            break;
        }
    }
    if (answer) {
        if (label.empty())
            label = topicTitle;
    } else {
        for (const auto& line : slides.front().strs("lines")) {
            std::string cleaned = cleanPoint(line);
            if (characterCount(cleaned) >= 16) {
                answer = std::move(cleaned);
                break;
            }
        }
        if (!answer)
            return std::nullopt;
        label = topicTitle;
    }
    if (label.empty())
        label = "Quillbrook";
    return VideoCheckpoint{std::string(idPrefix) + "_recall",
                           fillTemplate(content.tr("vid_concept_prompt", lang), {label}),
                           {},
                           -1,
                           std::move(*answer),
                           content.tr("vid_recall_hint", lang)};
}

std::vector<VideoScene> attachCheckpoints(std::vector<VideoScene> scenes,
                                          const std::vector<VideoCheckpoint>& checkpoints) {
    const auto n = static_cast<std::int64_t>(scenes.size());
    if (n == 0 || checkpoints.empty())
        return scenes;
    std::vector<std::int64_t> slots;
    if (n == 1)
        slots = {0};
    else if (checkpoints.size() == 1)
        slots = {n - 1};
    else
        slots = {n < 4 ? 0 : std::min(n - 2, n / 2 - 1), n - 1};
    for (auto& scene : scenes) {
        for (std::size_t j = 0; j < slots.size() && j < checkpoints.size(); ++j)
            if (scene.index == slots[j])
                scene.checkpoint = checkpoints[j];
    }
    return scenes;
}

} // namespace qb::InteractiveVideoBuilder

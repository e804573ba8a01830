#include "lessons/pdf/StudyPdfExporter.h"
#include "lessons/pdf/StudySheetLayout.h"
#include "platform/CairoPdfDocument.h"
#include "platform/TemporaryFolder.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace qb {
namespace {

// Runs a command of the PDF tools and gives its exit status and standard output.
std::pair<int, std::string> run(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return {-1, out};
    std::array<char, 4096> buffer{};
    size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::filesystem::path saved(const TemporaryFolder& folder, const std::string& bytes,
                            const std::string& name = "sheet.pdf") {
    const auto file = folder.path() / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

// One word of `pdftotext -bbox` output: its box on the page, in points from the top left.
struct PlacedWord {
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    std::string text;
};

std::vector<PlacedWord> placedWords(const std::string& xhtml) {
    const auto attribute = [](std::string_view tag, std::string_view name) {
        const std::string key = " " + std::string(name) + "=\"";
        const size_t at = tag.find(key);
        return at == std::string_view::npos ? 0.0
                                            : std::stod(std::string(tag.substr(at + key.size())));
    };
    std::vector<PlacedWord> words;
    for (size_t at = xhtml.find("<word "); at != std::string::npos;
         at = xhtml.find("<word ", at + 1)) {
        const size_t close = xhtml.find('>', at);
        const size_t end = xhtml.find("</word>", close);
        if (close == std::string::npos || end == std::string::npos)
            break;
        const std::string_view tag(xhtml.data() + at, close - at);
        words.push_back({attribute(tag, "xMin"), attribute(tag, "yMin"), attribute(tag, "xMax"),
                         xhtml.substr(close + 1, end - close - 1)});
    }
    return words;
}

StudySheet lessonSheet() {
    StudySheet sheet;
    sheet.title = "Základní deska";
    sheet.subtitle = "Patice, sloty a firmware";
    sheet.subjectName = "Technické vybavení";
    sheet.footer = "Vytvořeno v aplikaci Quillbrook";
    sheet.sections = {
        {"Deska",
         "Co na desce najdeš",
         std::nullopt,
         {"Základní deska propojuje součásti.", "Patice nese procesor."}},
        {"Čipová sada", "", "Po výměně baterie se nastavení vrátí.", {"UEFI provede POST."}},
    };
    return sheet;
}

TEST(PdfDocument, ALessonSheetIsAValidA4Document) {
    TemporaryFolder folder;
    const std::string bytes = StudyPdfExporter::renderData(lessonSheet());
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    const auto file = saved(folder, bytes);
    const std::string path = "'" + file.string() + "'";
    EXPECT_EQ(run("qpdf --check " + path).first, 0);
    EXPECT_EQ(run("qpdf --show-npages " + path).second, "1\n");

    // Everything in reading order: kicker, title, subtitle, the sections, footer, number.
    const std::string text = run("pdftotext -enc UTF-8 " + path + " -").second;
    const std::vector<std::string> order{"QUILLBROOK · TECHNICKÉ VYBAVENÍ",
                                         "Základní deska",
                                         "Patice, sloty a firmware",
                                         "Co na desce najdeš",
                                         "• Základní deska propojuje součásti.",
                                         "• Patice nese procesor.",
                                         "Čipová sada",
                                         "Po výměně baterie se nastavení vrátí.",
                                         "• UEFI provede POST.",
                                         "Vytvořeno v aplikaci Quillbrook",
                                         "1"};
    size_t at = 0;
    for (const std::string& expected : order) {
        const size_t found = text.find(expected, at);
        ASSERT_NE(found, std::string::npos) << expected << " after " << at << " in\n" << text;
        at = found + expected.size();
    }

    // Where the footer and the page number stand on the page.
    const std::string boxes = run("pdftotext -bbox -enc UTF-8 " + path + " -").second;
    bool footerSeen = false;
    bool numberSeen = false;
    for (const PlacedWord& w : placedWords(boxes)) {
        if (w.text == "Vytvořeno") {
            footerSeen = true;
            EXPECT_NEAR(w.xMin, 44, 1.5);
            EXPECT_NEAR(w.yMin, 812, 3);
        }
        if (w.text == "1" && w.yMin > 800) {
            numberSeen = true;
            EXPECT_NEAR(w.xMax, 551, 1.5);
            EXPECT_NEAR(w.yMin, 812, 3);
        }
    }
    EXPECT_TRUE(footerSeen);
    EXPECT_TRUE(numberSeen);
}

TEST(PdfDocument, ALongSheetHasNumberedPagesAndCheckedTexts) {
    TemporaryFolder folder;
    StudySheet sheet;
    sheet.title = std::string(10000, 'T');
    sheet.footer = "Footer";
    StudySheetSection section;
    for (int i = 0; i < 10000; ++i)
        section.lines.push_back("Line " + std::to_string(i));
    // Texts that are not well-formed, and NUL characters, are drawn, not passed on.
    static constexpr char broken[] = "bad \xC3\x28 bytes \0 and NUL";
    section.lines.push_back(std::string(broken, sizeof broken - 1));
    section.title = "Heading \xF0\x9F";
    // Noncharacters (U+FDD0, U+FFFE, U+FFFFF, U+10FFFF), which the PDF library refuses.
    section.tip = "tip \xEF\xB7\x90 \xEF\xBF\xBE \xF3\xBF\xBF\xBF \xF4\x8F\xBF\xBF end";
    sheet.sections.push_back(section);
    const std::string bytes = StudyPdfExporter::renderData(sheet);
    ASSERT_FALSE(bytes.empty());
    const std::string path = "'" + saved(folder, bytes).string() + "'";
    EXPECT_EQ(run("qpdf --check " + path).first, 0);
    const int pages = std::stoi(run("qpdf --show-npages " + path).second);
    EXPECT_GT(pages, 100);
    const std::string last = run("pdftotext -enc UTF-8 -f " + std::to_string(pages) + " -l " +
                                 std::to_string(pages) + " " + path + " -")
                                 .second;
    EXPECT_NE(last.find("Line 9999"), std::string::npos);
    EXPECT_NE(last.find(std::to_string(pages)), std::string::npos);
    EXPECT_NE(last.find("Footer"), std::string::npos);
}

TEST(PdfDocument, ANoteOfOneLongLineRunsOverPagesWithEachWordOnce) {
    TemporaryFolder folder;
    StudySheet sheet;
    sheet.title = "Poznámka";
    sheet.footer = "Footer";
    std::string note;
    const int words = 2500;
    for (int i = 1; i <= words; ++i)
        note += "slovo" + std::to_string(i) + " ";
    sheet.sections.push_back({"", "", std::nullopt, {note}});
    const std::string bytes = StudyPdfExporter::renderData(sheet);
    const std::string path = "'" + saved(folder, bytes).string() + "'";
    ASSERT_EQ(run("qpdf --check " + path).first, 0);
    const int pages = std::stoi(run("qpdf --show-npages " + path).second);
    ASSERT_GE(pages, 4);
    // Page by page: the footer and the page's number, and the words go on where the page
    // before stopped, none drawn twice or left out at a page's edge.
    int next = 1;
    for (int page = 1; page <= pages; ++page) {
        const std::string p = std::to_string(page);
        std::istringstream text(
            run("pdftotext -enc UTF-8 -f " + p + " -l " + p + " " + path + " -").second);
        bool footer = false;
        bool number = false;
        for (std::string word; text >> word;) {
            if (word.rfind("slovo", 0) == 0) {
                EXPECT_EQ(word, "slovo" + std::to_string(next)) << "page " << page;
                next = std::stoi(word.substr(5)) + 1;
            }
            footer = footer || word == "Footer";
            number = number || word == p;
        }
        EXPECT_TRUE(footer) << "page " << page;
        EXPECT_TRUE(number) << "page " << page;
    }
    EXPECT_EQ(next, words + 1);
}

TEST(PdfDocument, AnEmptySheetIsOnePage) {
    TemporaryFolder folder;
    const std::string bytes = StudyPdfExporter::renderData(StudySheet{});
    const std::string path = "'" + saved(folder, bytes).string() + "'";
    EXPECT_EQ(run("qpdf --check " + path).first, 0);
    EXPECT_EQ(run("qpdf --show-npages " + path).second, "1\n");
    const std::string text = run("pdftotext -enc UTF-8 " + path + " -").second;
    EXPECT_NE(text.find("QUILLBROOK"), std::string::npos);
}

TEST(PdfDocument, FontsAreTheirOwnFamiliesOnly) {
    CairoPdfDocument document(595, 842);
    EXPECT_TRUE(document.hasFontFamily("DejaVu Sans"));
    // Fontconfig answers any name with some face; an invented one is not installed.
    EXPECT_FALSE(document.hasFontFamily("No Such Family Anywhere"));
    EXPECT_FALSE(document.hasFontFamily(""));
}

TEST(PdfDocument, LinesWrapAtTheWidthAndMeasureTheirSpacing) {
    CairoPdfDocument document(595, 842);
    document.beginPage();
    const PdfTextStyle style{{"", 11, false, false}, {0, 0, 0}, 2.5};
    const auto one = document.lines("short", style, 507);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_GT(one[0].bottom, 11);
    EXPECT_LT(one[0].bottom, 16);
    const auto many = document.lines(std::string(400, 'w') + " and words", style, 100);
    ASSERT_GT(many.size(), 3u);
    // Each line starts its height plus the spacing below the one before.
    EXPECT_NEAR(many[1].top - many[0].bottom, 2.5, 0.01);
    EXPECT_NEAR(many[2].bottom - many[1].bottom, one[0].bottom + 2.5, 0.01);
    EXPECT_GT(document.singleLineWidth("wide text", style), document.singleLineWidth("w", style));

    // A paragraph wider than Pango's integers reach on one line still wraps.
    std::string huge;
    for (int i = 0; i < 9000; ++i)
        huge += "Věta " + std::to_string(i) + ": operační paměť uchovává data běžících programů. ";
    EXPECT_GT(document.lines(huge, style, 503).size(), 5000u);
}

} // namespace
} // namespace qb

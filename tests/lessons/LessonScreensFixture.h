#pragma once

#include "model/AppModelFixture.h"
#include "theme/Palette.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Navigation.h"
#include "ui/testing/TestHost.h"

#include <functional>
#include <string>
#include <vector>

namespace qb::lessons_test {

// A small content document with what the lesson screens read: a year of hardware lessons with
// slides, a programming lesson, German units and books.
inline constexpr const char* screensContent = R"({
  "i18n": {
    "net_slide_next": {"cs": "Další", "en": "Next"},
    "net_slide_start": {"cs": "Na cvičení", "en": "To the exercise"},
    "back": {"cs": "Zpět", "en": "Back"},
    "pdf_failed": {"cs": "PDF se nepodařilo vytvořit.", "en": "The PDF could not be created."},
    "pdf_export": {"cs": "Tahák do PDF", "en": "Cheat sheet PDF"},
    "pdf_working": {"cs": "Vytvářím PDF…", "en": "Making the PDF…"},
    "pdf_sheet_footer": {"cs": "Pata", "en": "Footer"},
    "cs_run": {"cs": "Spustit", "en": "Run"},
    "cs_reset": {"cs": "Obnovit", "en": "Reset"},
    "cs_running": {"cs": "Spouštím…", "en": "Running…"},
    "cs_unavailable": {"cs": "Nelze spustit. Lekce se počítá jako splněná.", "en": "Not here."},
    "cs_done": {"cs": "Hotovo", "en": "Done"},
    "cs_empty": {"cs": "Zatím žádný výstup.", "en": "No output yet."},
    "cs_stdin": {"cs": "Vstup programu", "en": "Program input"},
    "hw_l1_title": {"cs": "Základní deska", "en": "The motherboard"},
    "net_year1": {"cs": "1. ročník", "en": "Year 1"},
    "book_quiz_heading": {"cs": "Kvíz k dílu", "en": "Book quiz"},
    "lit_plot_title": {"cs": "Děj díla", "en": "Plot"},
    "book_notes": {"cs": "Poznámky k dílu", "en": "Study notes"},
    "book_practice": {"cs": "Procvičování", "en": "Practice"}
  },
  "net": {"lessons": [{"id": 1}, {"id": 2}]},
  "hw": [
    {"id": 1, "titleKey": "hw_l1_title", "subKey": "hw_l1_sub", "slides": [
      {"kicker": "Deska", "title": "Co na desce najdeš", "lines": ["Propojuje součásti."]},
      {"kicker": "Čipy", "title": "Čipová sada", "tip": "Baterie", "lines": ["UEFI:", "POST"]},
      {"kicker": "Formáty", "title": "Rozměry", "lines": ["ATX", "Mini-ITX"]}
    ]}
  ],
  "cs": [{"id": 3, "titleKey": "cs_l3_title", "key": "cs1_cond",
          "slides": [{"title": "Podmínky", "lines": ["if"]}], "code": "int a = 1;"}],
  "german": [
    {"id": 1, "title": "Erste", "unlocked": true, "names": ["eins"]},
    {"id": 2, "title": "Zweite"}
  ],
  "books": [
    {"id": "rur", "title": "Karel Čapek – R.U.R.", "genre": "Drama",
     "quiz": [{"q": 1}], "notes": [{"icon": "book", "title": "Děj", "lines": ["Roboti"]}]},
    {"id": "quiz", "title": "Jen kvíz", "quiz": [{"q": 1}]},
    {"id": "bare", "title": "Nic"}
  ]
})";

// A model over `screensContent` and a test host that shows one screen as the root page of a
// navigation stack, in the light palette.
class LessonScreens : public test::AppModelFixture {
protected:
    void SetUp() override {
        contentText = screensContent;
        start();
        const Palette palette = themePalette(ColorMode::light);
        host.setEnvironment<PaletteKey>(palette);
        host.setEnvironment<AccentKey>(palette.accent);
    }

    void show(std::function<ui::Node()> screen) {
        host.show([screen] {
            return ui::NavigationStack<int>(
                ui::Binding<std::vector<int>>::constant({}), screen(),
                [](const int&) { return ui::Node(); }, [](const int&) { return std::string(); });
        });
    }

    // After the model changed outside the host (the root view observes it in the program).
    void refresh() {
        queue.drain();
        host.window().setNeedsUpdate();
        host.update();
    }

    // Every node of the current frame, in tree order.
    std::vector<ui::TestNode> allNodes() {
        std::vector<ui::TestNode> all{host.root()};
        for (size_t i = 0; i < all.size(); ++i) {
            for (const ui::TestNode& child : all[i].children())
                all.push_back(child);
        }
        return all;
    }
    // The first node of a kind, or none.
    ui::TestNode firstOfKind(ui::NodeKind kind) {
        for (const ui::TestNode& node : allNodes()) {
            if (node.kind() == kind)
                return node;
        }
        return {};
    }

    const ui::NavigationStackData& chrome() {
        return host.find(ui::byRole(ui::Role::navigationStack)).data<ui::NavigationStackData>();
    }

    ui::TestHost host;
};

} // namespace qb::lessons_test

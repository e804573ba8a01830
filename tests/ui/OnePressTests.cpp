#include "ui/ActivationGate.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/testing/TestHost.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace qb::ui;

namespace {

// What the presses did.
struct Counts {
    bool checked = false;
    int checks = 0;
    int nexts = 0;
    int submits = 0;
    int saves = 0;
};

std::string describe(const Counts& c) {
    return std::string(c.checked ? "checked" : "unchecked") + ", checks " +
           std::to_string(c.checks) + ", nexts " + std::to_string(c.nexts) + ", submits " +
           std::to_string(c.submits) + ", saves " + std::to_string(c.saves);
}

// A check button that becomes "Next" once pressed (a drill), a field whose Enter checks a card
// and empties it (a vocabulary trainer), and a key shortcut.
struct Drill {
    Counts counts;
    std::string answer;
};

Node drillScreen(Drill& d) {
    Counts& c = d.counts;
    return VStack({},
                  Button(c.checked ? "Next" : "Check",
                         [&c] {
                             if (c.checked)
                                 ++c.nexts;
                             else
                                 ++c.checks;
                             c.checked = !c.checked;
                         }),
                  TextField("Answer", Binding<std::string>([&d] { return d.answer; },
                                                           [&d](std::string t) { d.answer = t; }))
                      .onSubmit([&d] {
                          ++d.counts.submits;
                          d.answer.clear();
                      }),
                  Button("Save", [&c] { ++c.saves; }).keyboardShortcut("s", KeyModifiers::control));
}

void tapCheckOrNext(TestHost& host) {
    auto check = host.find(byText("Check"));
    (check.exists() ? check : host.find(byText("Next"))).tap();
}

} // namespace

// A control activated again before the page had the program's answer to its first activation
// acts once; pressed again once the answer is there, it acts again.
TEST(OnePressOneAction, ASecondActivationBeforeTheAnswerIsDropped) {
    struct Case {
        const char* what;
        std::function<void(TestHost&)> act;
        Counts expected;
    };
    auto field = [](TestHost& h) { return h.find(byRole(Role::textField)); };
    std::vector<Case> cases{
        {"a double tap on check does not press next",
         [](TestHost& h) {
             h.holdAnswers();
             tapCheckOrNext(h);
             tapCheckOrNext(h);
         },
         {.checked = true, .checks = 1}},
        {"check, then next once the answer is on the page",
         [](TestHost& h) {
             h.holdAnswers();
             tapCheckOrNext(h);
             h.answersArrive();
             tapCheckOrNext(h);
         },
         {.checked = false, .checks = 1, .nexts = 1}},
        {"a double Enter in a field submits once",
         [&](TestHost& h) {
             field(h).type("hallo");
             h.holdAnswers();
             field(h).submit();
             field(h).submit();
         },
         {.submits = 1}},
        {"a shortcut pressed twice acts once",
         [](TestHost& h) {
             h.holdAnswers();
             h.pressKey("s", KeyModifiers::control);
             h.pressKey("s", KeyModifiers::control);
         },
         {.saves = 1}},
        {"other controls are not held back",
         [&](TestHost& h) {
             h.holdAnswers();
             tapCheckOrNext(h);
             field(h).submit();
             h.pressKey("s", KeyModifiers::control);
         },
         {.checked = true, .checks = 1, .submits = 1, .saves = 1}},
        {"without waiting pages, every press acts",
         [&](TestHost& h) {
             for (int i = 0; i < 3; ++i)
                 tapCheckOrNext(h);
             field(h).submit();
             field(h).submit();
         },
         {.checked = true, .checks = 2, .nexts = 1, .submits = 2}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        TestHost host;
        Drill d;
        host.show([&] { return drillScreen(d); });
        c.act(host);
        EXPECT_EQ(describe(d.counts), describe(c.expected));
    }
}

TEST(OnePressOneAction, TheGateForgetsWhatThePageHasSeenAnswered) {
    ActivationGate gate;
    EXPECT_TRUE(gate.admit(7, 10, 9));
    EXPECT_FALSE(gate.admit(7, 11, 9)) << "sent before the answer to 10";
    EXPECT_TRUE(gate.admit(8, 12, 9)) << "another control";
    EXPECT_TRUE(gate.admit(7, 13, 10)) << "sent once the answer to 10 was on the page";
    EXPECT_FALSE(gate.admit(7, 14, 12));
}

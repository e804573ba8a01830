#include "LessonScreensFixture.h"
#include "lessons/code/CodeLessonScreen.h"
#include "theme/kit/KitStyle.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using ui::byText;

class CodeLessonScreenTest : public lessons_test::LessonScreens {
protected:
    void SetUp() override {
        LessonScreens::SetUp();
        const J lesson = model->content().cs.front();
        show([this, lesson] {
            return CodeLessonScreen{model.get(), lesson, [this] { ++successes; }};
        });
    }
    ui::TestNode editor() {
        for (const ui::TestNode& field : host.findAll(ui::byRole(ui::Role::textField))) {
            if (field.data<ui::TextFieldData>().maxLines == 0)
                return field;
        }
        return {};
    }
    ui::TestNode inputField() {
        for (const ui::TestNode& field : host.findAll(ui::byRole(ui::Role::textField))) {
            if (field.data<ui::TextFieldData>().maxLines == 4)
                return field;
        }
        return {};
    }
    ui::TestNode geometry() { return firstOfKind(ui::NodeKind::geometry); }
    int successes = 0;
};

TEST_F(CodeLessonScreenTest, EveryRunEndsUnavailableAndCountsAsDone) {
    EXPECT_EQ(editor().data<ui::TextFieldData>().text.get(), "int a = 1;");
    EXPECT_TRUE(host.contains(byText("Zatím žádný výstup.")));
    EXPECT_FALSE(host.contains(byText("Hotovo")));

    // The run button is the prominent one: filled with the accent's solid colour.
    const Accent accent = host.find(byText("Spustit")).environment<AccentKey>();
    EXPECT_EQ(host.find(byText("Spustit")).foregroundColor(), uiColor(accent.onSolid));
    ASSERT_TRUE(host.find(byText("Spustit")).tap());
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(host.contains(byText("Nelze spustit. Lekce se počítá jako splněná.")));
    EXPECT_TRUE(host.contains(byText("Hotovo")));

    // The keyboard runs it as the button does: Ctrl+Return, and Cmd+Return on a Mac keyboard.
    EXPECT_TRUE(host.pressKey("Enter", ui::KeyModifiers::control));
    EXPECT_TRUE(host.pressKey("Enter", ui::KeyModifiers::command));
    EXPECT_EQ(successes, 3);
    host.pressKey("Enter");
    host.pressKey("Enter", ui::KeyModifiers::alt);
    EXPECT_EQ(successes, 3);

    // The run button says which keys run it.
    std::vector<std::string> helped;
    for (const ui::TestNode& node : allNodes()) {
        if (auto const* help = node.modifier<ui::modifier::Help>())
            helped.push_back(help->text + " " + node.text());
    }
    EXPECT_EQ(helped, std::vector<std::string>{"Ctrl+\u21A9 Spustit"});
}

TEST_F(CodeLessonScreenTest, TheVideoButtonOpensTheLessonsVideo) {
    ASSERT_TRUE(host.find(byText("vid_code_btn")).tap());
    ASSERT_TRUE(model->activeVideo());
    EXPECT_EQ(model->activeVideo()->id, "lesson_cs1_cond");
    EXPECT_EQ(model->activeVideo()->subjectKey, "code");
    EXPECT_FALSE(model->activeVideo()->isBook);
    // A lesson without a "key" gives the id "lesson_" alone.
    EXPECT_EQ(codeLessonVideo(*model, J::parse(R"({"titleKey": "x"})").value()).id, "lesson_");
}

TEST_F(CodeLessonScreenTest, InputFieldResetAndLayout) {
    EXPECT_FALSE(inputField().exists());
    ASSERT_TRUE(editor().type("var s = Console.ReadLine();"));
    ASSERT_TRUE(inputField().exists());
    ASSERT_TRUE(inputField().type("42"));
    ASSERT_TRUE(editor().type("console.readline()"));
    EXPECT_FALSE(inputField().exists());
    ASSERT_TRUE(editor().type("Console.ReadLine()"));

    ASSERT_TRUE(host.find(byText("Spustit")).tap());
    ASSERT_TRUE(host.find(byText("Obnovit")).tap());
    EXPECT_EQ(editor().data<ui::TextFieldData>().text.get(), "int a = 1;");
    EXPECT_TRUE(host.contains(byText("Zatím žádný výstup.")));
    EXPECT_FALSE(host.contains(byText("Hotovo")));
    EXPECT_EQ(successes, 1);

    // 200 KB of code is kept as typed.
    const std::string big(200 * 1024, 'x');
    ASSERT_TRUE(editor().type(big + "ReadLine"));
    EXPECT_EQ(editor().data<ui::TextFieldData>().text.get().size(), big.size() + 8);
    EXPECT_EQ(inputField().data<ui::TextFieldData>().text.get(), "42");
    // A key typed at the end of it comes as the change alone; a change made to another text
    // (the program reset the editor meanwhile) is dropped.
    const std::size_t units = big.size() + 8;
    ASSERT_TRUE(editor().edit({units - 8, 8, units, "Write"}));
    EXPECT_EQ(editor().data<ui::TextFieldData>().text.get(), big + "Write");
    EXPECT_FALSE(inputField().exists());
    editor().edit({0, 0, units, "stale"});
    EXPECT_EQ(editor().data<ui::TextFieldData>().text.get(), big + "Write");

    // From 900 points of width the slides stand beside the workspace.
    ASSERT_TRUE(geometry().resize({1000, 700}));
    bool paneFound = false;
    for (const ui::TestNode& node : allNodes()) {
        if (auto frame = node.frame(); frame && frame->width == 400.0)
            paneFound = true;
    }
    EXPECT_TRUE(paneFound);
    EXPECT_EQ(editor().data<ui::TextFieldData>().text.get(), big + "Write");
}

} // namespace
} // namespace qb

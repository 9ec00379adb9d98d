/*
 * Covers the screen that edits a circle's description and the table cell that shows it. The editor
 * tests push the screen with a circle and a save hook, act through the simulated controls, and
 * compare what the hook got, what the server received and which screen is in front. A save calls
 * the hook and closes the editor without waiting for the server, so failures surface as a toast
 * afterwards. The cell tests compare row height and text alignment for descriptions of different
 * lengths.
 */
#include <gtest/gtest.h>

#include "circles/GuildBrieflyTableViewCell.h"
#include "circles/GuildBrieflyViewController.h"
#include "kit/ui/Nib.h"
#include "tests/src/circles/CircleHomeFixture.h"

namespace {

class GuildBrieflyTest : public CircleHomeTest {
  protected:
    // The circle and the hook are both set before the push, so the editor has them when it
    // appears.
    std::shared_ptr<GuildBrieflyViewController> open(std::shared_ptr<ZQGuildInfo> info) {
        return push<GuildBrieflyViewController>(
            "GuildBrieflyViewController", [&](GuildBrieflyViewController& editor) {
                editor.setPassInfo(info);
                editor.didPressSaveBriefly([this](const std::string& text) { saved.push_back(text); });
            });
    }
    // Texts handed to the save hook, in order; empty as long as nothing was saved.
    std::vector<std::string> saved;
};

TEST_F(GuildBrieflyTest, AnEmptyTextIsRefusedAndTheEditorStays) {
    auto info = circle("1001", true);
    // A nil description must read as an empty field with the placeholder showing, not as some text
    // for nil.
    info->desc = kit::Value();
    auto editor = open(info);
    EXPECT_EQ(editor->textField->text(), "");
    EXPECT_FALSE(editor->plahLab->hidden);
    ASSERT_TRUE(device.ui().tap("saveBtn"));
    EXPECT_EQ(alertMessage(), "简介不能为空");
    ASSERT_TRUE(device.ui().answerAlert(0));
    settle();
    // Looks at commands of every type, so no request at all may have been sent.
    EXPECT_TRUE(device.server().commands().empty());
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(device.topScreen(), editor.get());
}

TEST_F(GuildBrieflyTest, BlanksAreADescriptionAndTheHookGetsTheTextAsTyped) {
    device.server().reply("updateSocInfoSetDesc", FakeReply::xml("<rs><rt>0</rt></rs>"));
    auto editor = open(circle("1001", true));
    EXPECT_EQ(editor->textField->text(), "每天六点");
    EXPECT_TRUE(editor->plahLab->hidden);
    // Three blanks are not empty, so they pass the check that refuses "" and must reach hook and
    // server untrimmed.
    editor->textField->setText("   ");
    ASSERT_TRUE(device.ui().tap("saveBtn"));
    // Checked before waiting for the command: the hook has run by the time the tap returns.
    EXPECT_EQ(saved, std::vector<std::string>{"   "});
    EXPECT_NE(device.topScreen(), editor.get());
    EXPECT_EQ(awaitCommand("updateSocInfoSetDesc").fields, (Fields{{"socId", "77"}, {"desc", "   "}}));
    // An accepted save says nothing more.
    settle();
    EXPECT_TRUE(ZQShowMessage::toastTexts().empty());
}

TEST_F(GuildBrieflyTest, AConnectionFailureIsToldAfterTheEditorClosed) {
    device.server().reply("updateSocInfoSetDesc", FakeReply::close());
    // Only a weak pointer is kept, so the test itself does not hold the editor alive. Its expiry
    // after the save shows that the unanswered request does not hold it either.
    std::weak_ptr<GuildBrieflyViewController> gone = open(circle("1001", true));
    ASSERT_TRUE(device.ui().type("textField", "新"));
    ASSERT_TRUE(device.ui().tap("saveBtn"));
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(waitForToast("系统忙"));
}

TEST_F(GuildBrieflyTest, TypingStopsAtOneHundredCharactersAndDeletingStillWorks) {
    auto info = circle("1001", true);
    // 99 characters leave room for one more: of "bc" only "b" is taken, making 100, and deleting
    // two leaves 98.
    info->desc = std::string(99, 'a');
    auto editor = open(info);
    device.ui().type("textField", "bc");
    EXPECT_EQ(editor->textField->text(), std::string(99, 'a') + "b");
    ASSERT_TRUE(device.ui().deleteBackward("textField", 2));
    EXPECT_EQ(editor->textField->text(), std::string(98, 'a'));
}

TEST_F(GuildBrieflyTest, EditingCoversTheScreenUntilATapOutsideEndsIt) {
    auto editor = open(circle("1001", true));
    ASSERT_TRUE(device.ui().tap("textField"));
    // The covering view also serves for loading; while editing it shows without the loading image.
    EXPECT_FALSE(editor->showLoad->loadbackView()->hidden);
    EXPECT_TRUE(editor->showLoad->loadImage()->hidden);
    ASSERT_TRUE(device.ui().tap("loadbackView"));
    EXPECT_TRUE(editor->showLoad->loadbackView()->hidden);
    EXPECT_FALSE(editor->textField->isFirstResponder());
}

struct HeightCase {
    const char* name;
    kit::Value desc;
    // Text height plus a margin that depends on the line count: one line gives 19.2 + 30 = 49.2,
    // two give 38.4 + 5 + 22 = 65.4, three give 57.6 + 10 + 22 = 89.6. An empty text leaves the
    // bare 30, while nil has a fixed 47.
    double height;
    kit::TextAlignment alignment;
};

class GuildBrieflyCellTest : public CircleHomeTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(GuildBrieflyCellTest, TheRowFitsTheDescription) {
    auto cell = kit::Nib::load<GuildBrieflyTableViewCell>(GuildBrieflyTableViewCell::nibName);
    ASSERT_TRUE(cell);
    // A known starting value, so the nil case can show that the cell leaves the alignment alone.
    cell->brieflyLab->textAlignment = kit::TextAlignment::Natural;
    ZQGuildInfo info;
    info.desc = GetParam().desc;
    EXPECT_DOUBLE_EQ(cell->configureForCell(info), GetParam().height);
    // The static height must agree with the one the configured cell returns, or a table using one
    // would misplace the content laid out by the other.
    EXPECT_DOUBLE_EQ(GuildBrieflyTableViewCell::rowHeight(info.desc), GetParam().height);
    EXPECT_EQ(cell->brieflyLab->text(), GetParam().desc.text());
    EXPECT_EQ(cell->brieflyLab->textAlignment, GetParam().alignment);
}

// A line of 16-point text is 19.2 high; lines are 5 apart.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, GuildBrieflyCellTest,
    ::testing::Values(HeightCase{"Null", kit::Value(), 47, kit::TextAlignment::Natural},
                      HeightCase{"Empty", kit::Value(""), 30, kit::TextAlignment::Right},
                      HeightCase{"OneLine", kit::Value("每天六点"), 19.2 + 30, kit::TextAlignment::Right},
                      HeightCase{"TwoLines", kit::Value("一二三四五六七八九十一二三"), 2 * 19.2 + 5 + 22,
                                 kit::TextAlignment::Left},
                      HeightCase{"ThreeLines", kit::Value(std::string(22 * 2 + 1, 'x') + " y"),
                                 3 * 19.2 + 10 + 22, kit::TextAlignment::Left}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

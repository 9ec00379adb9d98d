/*
 * Exercises the form that creates a circle and the screen that chooses its type. The form gathers
 * a name, a description, a logo and optionally a background and a type; creating uploads both
 * pictures in one request, then sends saveSoc with the file names from the upload's answer. Tests
 * therefore set the upload reply and the saveSoc reply before tapping the button. Success calls
 * the hook and removes the form, while a failure at either step keeps the form and its entries for
 * another try. The type screen is tested for its first list, for failures and for a refused
 * refresh.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "circles/GuildBrieflyViewController.h"
#include "circles/GuildCreateTypeViewController.h"
#include "circles/GuildCreateViewController.h"
#include "circles/GuildTypeTableViewCell.h"
#include "kit/ui/Button.h"
#include "kit/ui/Image.h"
#include "kit/ui/JpegCodec.h"
#include "tests/src/circles/CircleHomeFixture.h"

namespace {

// The order is the row order of the form's table: the values are used directly as row indexes.
enum FormRow { formHeadingRow, formNameRow, formBrieflyRow, formTypeRow, formButtonRow };

// Two types with different ids, so that choosing row 1 must send "5" and cannot be confused with
// the first type.
constexpr const char* typeList =
    "<rs><socType><item><socTypeId>3</socTypeId><socTypeName>越野</socTypeName><countSocs>4</countSocs>"
    "<rt>0</rt></item><item><socTypeId>5</socTypeId><socTypeName>马拉松</socTypeName><countSocs>2</countSocs>"
    "<rt>0</rt></item></socType></rs>";

class GuildCreateTest : public CircleHomeTest {
  protected:
    std::shared_ptr<GuildCreateViewController> open() {
        return push<GuildCreateViewController>(
            "GuildCreateViewController",
            [&](GuildCreateViewController& form) { form.createGuildSuccess([this] { ++hookCalls; }); });
    }
    // Assertions in these helpers end only the helper, so the test goes on after a failed step.
    void enterName(const std::string& name) {
        ASSERT_TRUE(device.ui().type("guildText", name));
        // A tap on the covering view ends the editing, which takes the name.
        ASSERT_TRUE(device.ui().tap("loadbackView"));
    }
    // The description is entered on a screen of its own. Saving there hands the text back to the
    // form and returns to it.
    void enterDescription(const std::string& text) {
        ASSERT_TRUE(device.ui().selectRow("tableView", formBrieflyRow));
        auto* editor = dynamic_cast<GuildBrieflyViewController*>(device.topScreen());
        ASSERT_TRUE(editor);
        editor->textField->setText(text);
        ASSERT_TRUE(device.ui().tap("saveBtn"));
    }
    // Answer 1 of the sheet has to bring up the picker; picker() is null if another screen is on
    // top.
    void chooseLogo() {
        ASSERT_TRUE(device.ui().tap("guildHead"));
        ASSERT_TRUE(device.ui().answerAlert(1));
        ASSERT_TRUE(picker());
        ASSERT_TRUE(picker()->pick(photo(50, 50)));
    }
    std::string rowText(GuildCreateViewController& form, int row, const std::string& name) {
        auto cell = form.tableView->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0));
        auto* label = cell ? dynamic_cast<kit::Label*>(cell->findByIdentifier(name)) : nullptr;
        return label ? label->text() : "<none>";
    }

    // Counts calls of the success hook, so a repeated call shows up as well as a missing one.
    int hookCalls = 0;
};

// Each case fills in one field more than the one before, so the alerts show the order of the
// checks: name, description, logo.
struct MissingCase {
    const char* name;
    bool withName;
    bool withDescription;
    const char* alert;
};

class GuildCreateChecksTest : public GuildCreateTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(GuildCreateChecksTest, TheFirstMissingFieldIsNamedAndNothingIsSent) {
    open();
    if (GetParam().withName) {
        enterName("晨跑团");
    }
    if (GetParam().withDescription) {
        enterDescription("每天六点");
    }
    ASSERT_TRUE(device.ui().tap("createBtn"));
    EXPECT_EQ(alertMessage(), GetParam().alert);
    // Nothing sent can only be claimed after a pause in which a stray upload could have arrived.
    settle();
    EXPECT_TRUE(device.server().uploads().empty());
    EXPECT_TRUE(device.server().commands().empty());
}

INSTANTIATE_TEST_SUITE_P(Forms, GuildCreateChecksTest,
                         ::testing::Values(MissingCase{"Empty", false, false, "请填写圈子名称"},
                                           MissingCase{"NameOnly", true, false, "请填写圈子描述"},
                                           MissingCase{"NoLogo", true, true, "请选择圈子头像"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuildCreateTest, CreatingUploadsBothPicturesAndNamesThemInSaveSoc) {
    device.server().reply("getSocTypeList", FakeReply::xml(typeList));
    device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames>l.jpg,b.jpg</fileNames></rs>"));
    device.server().reply("saveSoc", FakeReply::xml("<rs><rt>0</rt></rs>"));
    auto form = open();
    // The angle brackets and the ampersand test the escaping: this name must appear in the request
    // as 跑&lt;团&gt;&amp;.
    enterName("跑<团>&");
    enterDescription("a<b");
    EXPECT_EQ(rowText(*form, formBrieflyRow, "brieflyLab"), "a<b");
    // Opened from the form, the editor only returns its text. The update command belongs to
    // editing an existing circle.
    EXPECT_TRUE(device.server().commands("updateSocInfoSetDesc").empty());

    ASSERT_TRUE(device.ui().selectRow("tableView", formTypeRow));
    auto* chooser = dynamic_cast<GuildCreateTypeViewController*>(device.topScreen());
    ASSERT_TRUE(chooser);
    // The rows come with the server's answer, so row 1 cannot be chosen before both types have
    // arrived.
    ASSERT_TRUE(device.waitFor([&] { return chooser->typeArray.size() == 2; }));
    ASSERT_TRUE(device.ui().selectRow("tableView", 1));
    EXPECT_EQ(device.topScreen(), form.get());
    EXPECT_EQ(rowText(*form, formTypeRow, "placeLab"), "马拉松");
    EXPECT_EQ(rowText(*form, formTypeRow, "titleLab"), "圈子类型");

    chooseLogo();
    EXPECT_EQ(form->guildHead->image()->pixelWidth(), 50);
    ASSERT_TRUE(device.ui().tap("createBtn"));
    // The upload has started but the creation is not finished, so the loading image must be
    // showing.
    EXPECT_FALSE(form->showLoad->loadImage()->hidden);
    ASSERT_TRUE(device.server().waitForUploads());
    const auto parts = device.server().uploads().at(0).parts;
    ASSERT_EQ(parts.size(), 2u);
    // The order of the parts matters: the logo goes first and the background second, and the
    // returned names are matched in that order, l.jpg to socLogo and b.jpg to backLogo.
    EXPECT_EQ(parts[0].content, std::string(form->headData.begin(), form->headData.end()));
    // Without a chosen background the built-in picture goes.
    auto background = kit::Image::named("GuildBack");
    // The bytes are compared exactly, so the quality 0.3 has to be the one the form encodes with.
    auto builtIn = kit::JpegCodec::encode(*background, 0.3);
    EXPECT_EQ(parts[1].content, std::string(builtIn.begin(), builtIn.end()));

    // Comparing the raw text fixes the order of the fields and their escaping, which reading
    // single fields would not show.
    EXPECT_EQ(
        awaitCommand("saveSoc").raw,
        "<request><opType>saveSoc</opType><socLogo>l.jpg</socLogo><socName>跑&lt;团&gt;&amp;</socName>"
        "<desc>a&lt;b</desc><cityCode>315</cityCode><regUserId>1001</regUserId><backLogo>b.jpg</backLogo>"
        "<socTypeId>5</socTypeId></request>");
    ASSERT_TRUE(waitForToast("创建成功"));
    EXPECT_EQ(hookCalls, 1);
    EXPECT_NE(device.topScreen(), form.get());
}

// The form closes itself on success wherever it stands: a screen opened over it meanwhile stays.
// While the creation is in flight its button takes no taps.
TEST_F(GuildCreateTest, ASuccessClosesTheFormUnderAScreenOpenedMeanwhile) {
    device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames>l.jpg,b.jpg</fileNames></rs>"));
    // The upload is answered at once and only saveSoc is held, so the form waits in its second
    // step.
    device.server().reply("saveSoc", FakeReply::stall());
    auto form = open();
    enterName("晨跑团");
    enterDescription("每天六点");
    chooseLogo();
    ASSERT_TRUE(device.ui().tap("createBtn"));
    // The request must have arrived before the button is checked and the other screen is pushed;
    // its content is not needed here.
    awaitCommand("saveSoc");
    auto cell = form->tableView->cellForRowAtIndexPath(kit::IndexPath::forRow(formButtonRow, 0));
    auto* button = cell ? dynamic_cast<kit::Button*>(cell->findByIdentifier("createBtn")) : nullptr;
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->enabled);

    // Takes the top of the stack, so simply popping the top screen on success would remove the
    // wrong one.
    auto chat = std::make_shared<PlaceholderViewController>("ChatViewController");
    navigation->pushViewController(chat, false);
    device.server().reply("saveSoc", FakeReply::xml("<rs><rt>0</rt></rs>"));
    device.server().releaseStalled();
    ASSERT_TRUE(waitForToast("创建成功"));
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(device.topScreen(), chat.get());
    const auto& stack = navigation->viewControllers();
    EXPECT_EQ(std::find(stack.begin(), stack.end(), form), stack.end());
    // The root and the chat screen remain. With the form gone from the middle, a count of 2 shows
    // that nothing else was removed.
    EXPECT_EQ(stack.size(), 2u);
    EXPECT_EQ(device.server().commands("saveSoc").size(), 1u);
}

TEST_F(GuildCreateTest, WithoutATypeTheTypeIdIsSentEmpty) {
    device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames>l.jpg,b.jpg</fileNames></rs>"));
    // The upload succeeds and saveSoc is refused, so this run also covers a failure in the second
    // step.
    device.server().reply("saveSoc", FakeReply::xml("<rs><rt>1</rt></rs>"));
    auto form = open();
    enterName("晨跑团");
    enterDescription("每天六点");
    chooseLogo();
    ASSERT_TRUE(device.ui().tap("createBtn"));
    // That this command arrives at all shows that the type is optional, unlike name, description
    // and logo.
    const ReceivedCommand sent = awaitCommand("saveSoc");
    EXPECT_EQ(sent.field("backLogo"), "b.jpg");
    EXPECT_EQ(sent.field("socTypeId"), "");
    // A refusal leaves the form as it was, ready to try again.
    ASSERT_TRUE(waitForToast("上传失败"));
    EXPECT_TRUE(form->showLoad->loadImage()->hidden);
    EXPECT_EQ(device.topScreen(), form.get());
    EXPECT_EQ(hookCalls, 0);
}

struct NamesCase {
    const char* name;
    const char* answer;
};

class GuildCreateNamesTest : public GuildCreateTest, public ::testing::WithParamInterface<NamesCase> {};

// An answer that does not name the logo and the background, each by a name of its own, lost a
// picture: nothing is saved, the form stays as entered, and "创建" sends both again.
TEST_P(GuildCreateNamesTest, AnUploadWithoutANameForEachPictureSavesNothing) {
    // Every one of these answers carries the result code 0, so the form must judge the upload by
    // the names and not by the code alone.
    device.server().replyToUploads(FakeReply::xml(GetParam().answer));
    device.server().reply("saveSoc", FakeReply::xml("<rs><rt>0</rt></rs>"));
    auto form = open();
    enterName("晨跑团");
    enterDescription("每天六点");
    chooseLogo();
    ASSERT_TRUE(device.ui().tap("createBtn"));
    ASSERT_TRUE(device.server().waitForUploads());
    ASSERT_TRUE(waitForToast("上传失败"));
    EXPECT_TRUE(form->showLoad->loadImage()->hidden);
    // Gives a wrongly sent saveSoc time to arrive before its absence is checked.
    settle();
    EXPECT_TRUE(device.server().commands("saveSoc").empty());
    EXPECT_FALSE(toastShown("创建成功"));
    EXPECT_EQ(device.topScreen(), form.get());
    EXPECT_EQ(hookCalls, 0);
    EXPECT_EQ(form->guildInfo->socName, kit::Value("晨跑团"));
    EXPECT_EQ(form->guildInfo->desc, kit::Value("每天六点"));

    // Only the server's answer changes. Nothing is entered again, so the name and pictures sent
    // below come from what the form kept.
    device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames>l.jpg,b.jpg</fileNames></rs>"));
    ASSERT_TRUE(device.ui().tap("createBtn"));
    const ReceivedCommand sent = awaitCommand("saveSoc");
    EXPECT_EQ(sent.field("socLogo"), "l.jpg");
    EXPECT_EQ(sent.field("backLogo"), "b.jpg");
    EXPECT_EQ(sent.field("socName"), "晨跑团");
    // Two uploads in all: the second try sends the pictures again instead of reusing a name from
    // the first answer.
    ASSERT_EQ(device.server().uploads().size(), 2u);
    EXPECT_EQ(device.server().uploads()[1].parts.at(0).content,
              std::string(form->headData.begin(), form->headData.end()));
    ASSERT_TRUE(waitForToast("创建成功"));
}

// A name is missing at either end of the comma, consists only of the ideographic space U+3000, or
// the number of names is one, three or none. Just two non-blank names would be accepted.
INSTANTIATE_TEST_SUITE_P(
    Answers, GuildCreateNamesTest,
    ::testing::Values(NamesCase{"BlankLogo", "<rs><rt>0</rt><fileNames>,bg.jpg</fileNames></rs>"},
                      NamesCase{"IdeographicBlankLogo",
                                "<rs><rt>0</rt><fileNames>\u3000,bg.jpg</fileNames></rs>"},
                      NamesCase{"BlankBackground", "<rs><rt>0</rt><fileNames>l.jpg,</fileNames></rs>"},
                      NamesCase{"OneName", "<rs><rt>0</rt><fileNames>l.jpg</fileNames></rs>"},
                      NamesCase{"ThreeNames", "<rs><rt>0</rt><fileNames>l.jpg,b.jpg,c.jpg</fileNames></rs>"},
                      NamesCase{"NoNames", "<rs><rt>0</rt></rs>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuildCreateTest, EditingTheNameRaisesTheTableUnderACoveringView) {
    auto form = open();
    // Taken before editing starts, as the later positions are measured against it.
    const double restingY = form->tableView->center().y;
    ASSERT_TRUE(device.ui().type("guildText", "晨跑"));
    EXPECT_FALSE(form->showLoad->loadbackView()->hidden);
    EXPECT_TRUE(form->showLoad->loadImage()->hidden);
    // A smaller y lies higher on the screen: the table moves up by 100 while the name is edited
    // and must return exactly.
    EXPECT_EQ(form->tableView->center().y, restingY - 100);
    // Typing alone does not store the name; it reaches the record only when the editing ends.
    EXPECT_TRUE(form->guildInfo->socName.isNil());

    ASSERT_TRUE(device.ui().tap("loadbackView"));
    EXPECT_TRUE(form->showLoad->loadbackView()->hidden);
    EXPECT_EQ(form->tableView->center().y, restingY);
    EXPECT_EQ(form->guildInfo->socName, kit::Value("晨跑"));
}

TEST_F(GuildCreateTest, TheNameStopsAtTwelveCharacters) {
    auto form = open();
    // Thirteen characters are typed and the last, 丙, is dropped. The limit counts characters, not
    // bytes: the twelve kept take 36 bytes in UTF-8.
    ASSERT_TRUE(device.ui().type("guildText", "一二三四五六七八九十甲乙丙"));
    // Return ends the editing too, and like the tap on the covering view it stores the name.
    ASSERT_TRUE(device.ui().pressReturn("guildText"));
    EXPECT_EQ(form->guildInfo->socName, kit::Value("一二三四五六七八九十甲乙"));
}

TEST_F(GuildCreateTest, AChosenBackgroundShowsAtOnceAndIsUploadedSecond) {
    // The upload is never answered, since only its content matters here; the test ends before any
    // saveSoc.
    device.server().replyToUploads(FakeReply::stall());
    auto form = open();
    ASSERT_TRUE(device.ui().tap("guildBackImg"));
    EXPECT_EQ(sheetTitle(), "选取圈子背景");
    ASSERT_TRUE(device.ui().answerAlert(1));
    EXPECT_FALSE(picker()->allowsEditing);
    // The 64 by 48 size differs from the 50 by 50 logo, so a width of 64 identifies the background
    // wherever it turns up.
    ASSERT_TRUE(picker()->pick(photo(64, 48)));
    // No confirmation on the form.
    EXPECT_FALSE(kit::UiDriver::frontDialog());
    EXPECT_EQ(form->guildBackImg->image()->pixelWidth(), 64);
    enterName("晨跑团");
    enterDescription("每天六点");
    chooseLogo();
    ASSERT_TRUE(device.ui().tap("createBtn"));
    ASSERT_TRUE(device.server().waitForUploads());
    const auto parts = device.server().uploads().at(0).parts;
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[1].content, std::string(form->backImgData.begin(), form->backImgData.end()));
    // Decoding the received part shows that it is a readable JPEG of the chosen picture, not
    // merely equal to the form's own bytes.
    auto sent =
        kit::JpegCodec::decode(std::vector<std::uint8_t>(parts[1].content.begin(), parts[1].content.end()));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->pixelWidth(), 64);
    device.server().stop();
}

class GuildCreateTypeTest : public CircleHomeTest {
  protected:
    std::shared_ptr<GuildCreateTypeViewController> open() {
        return push<GuildCreateTypeViewController>("GuildCreateTypeViewController",
                                                   [](GuildCreateTypeViewController&) {});
    }
};

TEST_F(GuildCreateTypeTest, TypesShowTheirNamesOnlyAndOnlyPullDownIsOffered) {
    device.server().reply("getSocTypeList", FakeReply::xml(typeList));
    auto chooser = open();
    // Checked right after the push, while the first list is still expected.
    EXPECT_FALSE(chooser->showLoad->loadImage()->hidden);
    EXPECT_EQ(awaitCommand("getSocTypeList").raw, "<request><opType>getSocTypeList</opType></request>");
    ASSERT_TRUE(device.waitFor([&] { return chooser->typeArray.size() == 2; }));
    EXPECT_TRUE(chooser->showLoad->loadImage()->hidden);
    EXPECT_TRUE(chooser->showLoad->noContentImage()->hidden);
    auto cell = std::dynamic_pointer_cast<GuildTypeTableViewCell>(
        chooser->tableView->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->typeName->text(), "越野");
    // The reply does carry a count of 4 for this type, so the label is hidden on purpose and not
    // for lack of data.
    EXPECT_TRUE(cell->guildNumber->hidden);
    // Either no footer was made or it is not attached to any view; both mean that pulling up is
    // not offered.
    const auto& footer = chooser->tugUp->footerRefreshView();
    EXPECT_TRUE(!footer || !footer->superview());
}

TEST_F(GuildCreateTypeTest, ARefusedPullDownKeepsTheTypesShown) {
    device.server().reply("getSocTypeList", FakeReply::xml(typeList));
    auto chooser = open();
    ASSERT_TRUE(device.waitFor([&] { return chooser->tableView->totalRows() == 2; }));
    // Replaced only after the first two types are shown, so the refusal meets a filled list.
    device.server().reply("getSocTypeList", FakeReply::xml("<rs><rt>1</rt></rs>"));
    // A negative y offset moves the content past its top edge, which is the pull-down gesture.
    chooser->tableView->drag({0, -80});
    ASSERT_TRUE(device.server().waitForCommands("getSocTypeList", 2));
    EXPECT_TRUE(waitForToast("系统忙"));
    // Unlike a refused first list, a refused refresh keeps the old rows and does not show the
    // no-content image.
    EXPECT_EQ(chooser->tableView->totalRows(), 2);
    EXPECT_EQ(chooser->typeArray.size(), 2u);
    EXPECT_TRUE(chooser->showLoad->noContentImage()->hidden);
}

struct TypeListCase {
    const char* name;
    FakeReply reply;
    // An empty string skips the toast check for that case.
    const char* toast;
    bool noContent;
};

class GuildCreateTypeFailureTest : public GuildCreateTypeTest,
                                   public ::testing::WithParamInterface<TypeListCase> {};

TEST_P(GuildCreateTypeFailureTest, AnUnusableFirstListLeavesNoTypes) {
    device.server().reply("getSocTypeList", GetParam().reply);
    auto chooser = open();
    awaitCommand("getSocTypeList");
    // The array is empty before the answer too, so the checks below mean something only once the
    // loading image is gone.
    ASSERT_TRUE(device.waitFor([&] { return chooser->showLoad->loadImage()->hidden; }));
    if (*GetParam().toast) {
        EXPECT_TRUE(waitForToast(GetParam().toast));
    }
    EXPECT_TRUE(chooser->typeArray.empty());
    EXPECT_EQ(chooser->tableView->totalRows(), 0);
    // Negated because the view stores whether it is hidden, while the case says whether it should
    // be seen.
    EXPECT_EQ(!chooser->showLoad->noContentImage()->hidden, GetParam().noContent);
}

// A refusal may put its result code inside an item or directly under "rs"; both forms must end in
// the same toast and the same empty screen.
INSTANTIATE_TEST_SUITE_P(
    Replies, GuildCreateTypeFailureTest,
    ::testing::Values(TypeListCase{"Empty", FakeReply::xml("<rs><socType></socType></rs>"), "", true},
                      TypeListCase{"Refused",
                                   FakeReply::xml("<rs><socType><item><rt>1</rt></item></socType></rs>"),
                                   "系统忙", true},
                      TypeListCase{"RefusedBare", FakeReply::xml("<rs><rt>1</rt></rs>"), "系统忙", true},
                      TypeListCase{"NoConnection", FakeReply::close(), "网络不给力", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

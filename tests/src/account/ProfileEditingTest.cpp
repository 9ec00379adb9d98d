/*
 * Drives the profile editing screens through a simulated device and a scripted server, then checks
 * what was sent, what was stored and what the user was told. A test usually opens the editing list
 * from the profile tab, goes on to a text editor, the password screen or the picture picker, and
 * compares the stored user with the server's answer. Replies are scripted before the tap that
 * sends the command, and a stalled reply holds a command open while the screens change. The list
 * refreshes the user whenever it appears, so the helpers wait for that refresh and script later
 * ones to store nothing; otherwise a refresh could hide what an editor stored.
 */
#include <gtest/gtest.h>

#include "account/MineChangeInfoViewController.h"
#include "account/MineChangingViewController.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/JpegCodec.h"
#include "kit/ui/Utf16.h"
#include "net/UseUrlConnect.h"
#include "tests/src/account/ProfileFixture.h"
#include "tests/support/UnusableCodeReply.h"

namespace {

// Sections of both the profile tab's table and the editing list's. In the list's row section, rows
// 0, 1 and 2 open the text editor for name, signature and real name, row 3 holds the head and row
// 4 opens the password screen.
enum { headerSection = 0, rowSection = 1 };

// Starts with user 12 stored and a server that answers refreshes with other texts, so a check can
// tell the local record (name 跑者) from a refreshed one (服务器名).
class ProfileEditing : public ProfileFixture {
  protected:
    // Leaves out realName and the head on purpose: tests rely on the stored values of both
    // surviving a refresh.
    static constexpr const char* serverUser =
        "<rs><rt>0</rt><userId>12</userId><userName>服务器名</userName><sign>服务器签名</sign></rs>";

    // This answer holds until a test, or openEditor(), scripts another one for the same command.
    void SetUp() override {
        ProfileFixture::SetUp();
        server().reply("getUserInfoById", FakeReply::xml(serverUser));
    }

    // Goes through the profile tab on each call, so it can be used again in the middle of a test.
    // One call makes two requests for the home record, one from the tab and one from the list, and
    // one getUserInfoById; tests that count commands depend on this.
    MineChangeInfoViewController& openEditingList() {
        showProfileTab();
        EXPECT_TRUE(ui().selectRow("tableView", 0, rowSection));
        auto* list = dynamic_cast<MineChangeInfoViewController*>(device.topScreen());
        EXPECT_NE(list, nullptr);
        return *list;
    }
    // The overlay covers the list while a refresh or a head upload is running, so its hiding is
    // the sign that the work has ended.
    bool overlayHidden(MineChangeInfoViewController& list) { return list.showLoad->loadImage()->hidden; }
    // Waits for the answer to the refresh sent on the latest appearance.
    void awaitRefresh(MineChangeInfoViewController& list, std::size_t count = 1) {
        // The count is a total since the test began, not a number of new commands. Waiting for the
        // command comes first: an overlay still hidden from an earlier refresh would otherwise end
        // the second wait too early. A failed ASSERT leaves only this helper, and the calling test
        // goes on.
        ASSERT_TRUE(server().waitForCommands("getUserInfoById", count));
        ASSERT_TRUE(waitFor([&] { return overlayHidden(list); }));
    }

    // The text editor of one row of the list, its text emptied unless a save of its field is in
    // flight. The list's refresh is read first, so it cannot land in the store while the editor works.
    MineChangingViewController& openEditor(int row) {
        // Passing the number of commands already received makes the first wait in awaitRefresh()
        // pass at once; what is really waited for is the overlay. This needs a refresh that gets
        // an answer, so a test that stalls getUserInfoById does so after this call.
        if (auto* list = dynamic_cast<MineChangeInfoViewController*>(device.topScreen())) {
            awaitRefresh(*list, server().commands("getUserInfoById").size());
        }
        kit::UiResult selected = ui().selectRow("tableView", row, rowSection);
        EXPECT_TRUE(selected) << selected.message;
        auto* editor = dynamic_cast<MineChangingViewController*>(device.topScreen());
        // A reference has to be returned, so a missing editor cannot be reported with an EXPECT
        // alone; the exception ends the test as failed.
        if (!editor) {
            throw std::runtime_error("no text editor on screen");
        }
        // The list's refresh after the editor closes must not overwrite what the editor stored.
        server().reply("getUserInfoById", FakeReply::xml(reply("<rt>1</rt>")));
        // Typing adds to the text already there, so the stored value must be deleted first or it
        // would stand in front of what a test types. A field whose save is in flight is disabled
        // and would refuse the deletion.
        if (editor->textField->enabled) {
            EXPECT_TRUE(ui().deleteBackward("textField",
                                            static_cast<int>(kit::Utf16::length(editor->textField->text()))));
        }
        return *editor;
    }
    // The head row's button, which covers the row.
    kit::UiResult tapHeadButton() {
        return ui().tapInRow("tableView", kit::IndexPath::forRow(3, rowSection), "headBtn");
    }
};

// The list is made to appear once with a good answer and then once for each bad one; the name from
// the good answer must outlast them all.
TEST_F(ProfileEditing, EachAppearanceStoresTheServersUserOnlyForResultZero) {
    MineChangeInfoViewController& list = openEditingList();
    awaitRefresh(list);
    EXPECT_EQ(server().commands("getUserInfoById").at(0).fields, (Fields{{"userId", "12"}}));
    EXPECT_EQ(storedUser()->userName, kit::Value("服务器名"));
    // The answer carried no realName, so the stored one stays: a refresh writes the fields it was
    // given and does not replace the whole record.
    EXPECT_EQ(storedUser()->realName, kit::Value("张三"));
    EXPECT_EQ(rowText(*list.tableView, rowSection, 1, "body"), "服务器签名");

    // Replies that are refused, or carry no usable result, change nothing; only the latter are told.
    struct Case {
        FakeReply answer;
        bool toldBusy;
    };
    // The refused answer names the user 坏, so storing it by mistake would show in the name check
    // below.
    const std::vector<Case> cases = UnusableCodeReply::appendedTo(
        std::vector<Case>{
            {FakeReply::xml("<rs><rt>1</rt><userId>12</userId><userName>坏</userName></rs>"), false}},
        [](const UnusableCodeReply& unusable) {
            return Case{unusable.reply, true};
        });
    // The first refresh is already counted, so the passes wait for totals of 2, 3 and so on.
    std::size_t sent = 1;
    for (const Case& c : cases) {
        // A busy toast from the pass before must fade first, or toastShown() would find it and
        // blame the wrong answer.
        device.advance(ZQShowMessage::toastFadeSeconds + 1);
        server().reply("getUserInfoById", c.answer);
        // Opening the password screen and going back makes the same list appear again, which sends
        // the next refresh.
        ASSERT_TRUE(ui().selectRow("tableView", 4, rowSection));
        ASSERT_EQ(device.topScreenName(), "ChangePasswordViewController");
        ASSERT_TRUE(ui().tap("doBack:"));
        awaitRefresh(list, ++sent);
        device.settle();
        EXPECT_EQ(storedUser()->userName, kit::Value("服务器名")) << c.answer.body;
        EXPECT_EQ(toastShown("系统忙"), c.toldBusy) << c.answer.body;
    }
}

// A record without any rt is not read either, as the third case shows: a missing result counts
// like a refusal and not like success.
TEST_F(ProfileEditing, HeaderReadsTheHomeRecordOnlyWhenItsResultIsNotOne) {
    struct Case {
        std::string record;
        bool read;
    };
    for (const Case& c :
         {Case{homeRecord, true}, Case{reply("<rt>1</rt><RunDistance>5</RunDistance>"), false},
          Case{reply("<RunDistance>5</RunDistance>"), false}}) {
        server().reply("getAllInformationById", FakeReply::xml(c.record));
        // Commands add up over the passes, so the number before opening is the base. From 2
        // earlier requests, for example, the wait below is for 4.
        std::size_t asked = server().commands("getAllInformationById").size();
        MineChangeInfoViewController& list = openEditingList();
        // The profile tab and the list each ask once.
        ASSERT_TRUE(server().waitForCommands("getAllInformationById", asked + 2));
        device.settle();
        EXPECT_EQ(list.information != nullptr, c.read) << c.record;
        EXPECT_EQ(rowText(*list.tableView, headerSection, 0, "runDistance").empty(), !c.read) << c.record;
    }
}

// Each appearance asks for the home record again; of two answers, the older landing last is not
// shown. Each request is let arrive before the next is sent, so they are numbered as sent.
TEST_F(ProfileEditing, OfTwoHomeRecordsTheOlderAnsweringLastIsNotShown) {
    // Requests are numbered from 0 as they arrive: 0 is the tab, 1 the list, 2 the tab again, 3
    // the tab opened anew, 4 the second list and 5 that list after the password screen. Requests 1
    // and 3 are left unanswered, since only the pairs 0 and 2, and 4 and 5, are compared.
    const std::string opType = "getAllInformationById";
    const auto record = [](const char* distance) {
        return FakeReply::xml(reply(std::string("<rt>0</rt><RunDistance>") + distance + "</RunDistance>"));
    };
    server().reply(opType, FakeReply::stall());
    // The profile tab appears, then again when the editing list is left.
    MineViewController& mine = showProfileTab();
    ASSERT_TRUE(server().waitForCommands(opType, 1));
    ASSERT_TRUE(ui().selectRow("tableView", 0, rowSection));
    ASSERT_TRUE(server().waitForCommands(opType, 2));
    tap("backBtn");
    ASSERT_TRUE(server().waitForCommands(opType, 3));
    server().answerStalled(opType, 2, record("20"));
    // The newer answer must be read before the older one is released, otherwise the order under
    // test would not be certain.
    ASSERT_TRUE(waitFor([&] { return mine.information != nullptr; }));
    server().answerStalled(opType, 0, record("5"));
    // Gives the older answer time to land; without it the next check could pass merely because
    // that answer had not come yet.
    settle();
    EXPECT_EQ(rowText(*mine.tableView, headerSection, 0, "runDistance"), "20.00 Km");

    // The editing list appears, then again when the password screen is left.
    MineChangeInfoViewController& list = openEditingList();
    ASSERT_TRUE(server().waitForCommands(opType, 5));
    ASSERT_TRUE(ui().selectRow("tableView", 4, rowSection));
    tap("doBack:");
    ASSERT_TRUE(server().waitForCommands(opType, 6));
    server().answerStalled(opType, 5, record("20"));
    ASSERT_TRUE(waitFor([&] { return list.information != nullptr; }));
    server().answerStalled(opType, 4, record("5"));
    settle();
    // The list prints the distance with three decimals, the profile tab above with two, so the
    // same 20 reads differently on the two screens.
    EXPECT_EQ(rowText(*list.tableView, headerSection, 0, "runDistance"), "20.000 Km");
}

// The list asks for itself: a refresh failing after the user left it tells nothing.
TEST_F(ProfileEditing, ARefreshFailingAfterTheListWasLeftSaysNothing) {
    server().reply("getUserInfoById", FakeReply::stall());
    openEditingList();
    ASSERT_TRUE(server().waitForCommands("getUserInfoById"));
    tap("backBtn");
    // One second past the request time makes the stalled refresh fail by timeout after its list
    // has gone.
    device.advance(UseUrlConnect::defaultRequestTime + 1);
    settle();
    // The log line proves that the failure did arrive and was dropped. Without it, the missing
    // toast could just mean that nothing had happened yet.
    EXPECT_TRUE(logged("the reply to getUserInfoById is dropped"));
    EXPECT_FALSE(toastShown("网络不给力"));
}

TEST_F(ProfileEditing, RefreshFailureToastsAndHidesTheOverlay) {
    server().reply("getUserInfoById", FakeReply::close());
    MineChangeInfoViewController& list = openEditingList();
    // Checked before any waiting, while the request is still open, so that the later hiding is a
    // real change.
    EXPECT_FALSE(overlayHidden(list));
    ASSERT_TRUE(waitForToast("网络不给力"));
    EXPECT_TRUE(overlayHidden(list));
    // With no answer to store, the row still shows the name from the local record.
    EXPECT_EQ(rowText(*list.tableView, rowSection, 0, "body"), "跑者");
}

// One text row of the list: the title its editor shows, the command and field name it sends, and
// the UserInfo member the saved text must end up in. The row number serves both to open the editor
// and to read the text back from the list.
struct EditCase {
    int row;
    const char* mode;
    const char* opType;
    const char* field;
    kit::Value UserInfo::*stored;
};

class ProfileEditor : public ProfileEditing, public ::testing::WithParamInterface<EditCase> {};

TEST_P(ProfileEditor, SavedTextIsSentAndOnlyThatFieldIsStored) {
    const EditCase& edit = GetParam();
    MineChangeInfoViewController& list = openEditingList();
    MineChangingViewController& editor = openEditor(edit.row);
    // Taken after openEditor(), which has waited for the refresh. Taken any earlier it would hold
    // the name 跑者, and the comparison below would fail on fields the refresh had changed.
    auto before = storedUser();
    EXPECT_EQ(ui().text("labTitle"), edit.mode);
    server().reply(edit.opType, FakeReply::xml(reply("<rt>0</rt>")));
    // The angle brackets check that markup characters in the text reach the server, the store and
    // the row unchanged.
    type("textField", "新的<值>");
    tap("btnOK");

    EXPECT_EQ(awaitCommand(edit.opType).fields, (Fields{{"userId", "12"}, {edit.field, "新的<值>"}}));
    ASSERT_TRUE(waitForToast("修改成功"));
    EXPECT_EQ(device.topScreen(), &list);
    UserInfo expected = *before;
    expected.*edit.stored = "新的<值>";
    // Walks the fields listed by UserInfo, with just the edited one changed in the expected copy,
    // so a save that touches a neighbouring field fails here under that field's name.
    for (const auto& field : UserInfo::fields()) {
        EXPECT_EQ((*storedUser()).*field.member, expected.*field.member) << field.name;
    }
    EXPECT_TRUE(
        waitFor([&] { return rowText(*list.tableView, rowSection, edit.row, "body") == "新的<值>"; }));
    (void)editor;
}

// The command is spelled updateSgin while its field is sign; the scripted replies must use the
// command's spelling exactly or they would not match what is sent.
INSTANTIATE_TEST_SUITE_P(
    Modes, ProfileEditor,
    ::testing::Values(EditCase{0, "修改昵称", "updateUserName", "userName", &UserInfo::userName},
                      EditCase{1, "修改个性签名", "updateSgin", "sign", &UserInfo::sign},
                      EditCase{2, "修改真实姓名", "updateRealName", "realName", &UserInfo::realName}));

struct RefusedSave {
    const char* name;
    FakeReply reply;
    // The server's own refusal is silent; a reply without a usable code is told.
    std::vector<std::string> toasts;
};

class ProfileRefusedSave : public ProfileEditing, public ::testing::WithParamInterface<RefusedSave> {};

// openEditor() has let the refresh land, so the signature that must stay is the server's 服务器签名.
// The toast texts are compared as a whole list, so an extra message fails as well as a missing
// one.
TEST_P(ProfileRefusedSave, StaysAndStoresNothing) {
    openEditingList();
    MineChangingViewController& editor = openEditor(1);
    server().reply("updateSgin", GetParam().reply);
    type("textField", "不要");
    tap("btnOK");
    awaitCommand("updateSgin");
    settle();
    EXPECT_EQ(device.topScreen(), &editor);
    EXPECT_EQ(storedUser()->sign, kit::Value("服务器签名"));
    EXPECT_EQ(ZQShowMessage::toastTexts(), GetParam().toasts);
}

// The last argument turns each case's name into a part of the test's name, so names must be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Replies, ProfileRefusedSave,
                         ::testing::ValuesIn(UnusableCodeReply::appendedTo(
                             std::vector<RefusedSave>{{"refused", FakeReply::xml("<rs><rt>2</rt></rs>"), {}}},
                             [](const UnusableCodeReply& unusable) {
                                 return RefusedSave{unusable.name, unusable.reply, {"系统忙"}};
                             })),
                         [](const auto& info) { return std::string(info.param.name); });

// Two things keep the stored text equal to the sent one: the field refuses typing while the save
// is open, and the value stored at the reply is the one that went out.
TEST_F(ProfileEditing, StoresTheTextThatWasSentNotWhatTheFieldHoldsAtTheReply) {
    openEditingList();
    openEditor(1);
    server().reply("updateSgin", FakeReply::stall());
    type("textField", "发出的");
    tap("btnOK");
    awaitCommand("updateSgin");
    EXPECT_FALSE(ui().type("textField", "后来打的"))
        << "the editor takes no edits while its save is in flight";
    // The new reply is scripted first because releaseStalled() ends the stalled command with the
    // reply that is set at that moment.
    server().reply("updateSgin", FakeReply::xml(reply("<rt>0</rt>")));
    server().releaseStalled();
    ASSERT_TRUE(waitForToast("修改成功"));
    EXPECT_EQ(storedUser()->sign, kit::Value("发出的"));
}

// The server took the text: answered after the user went back, it is still stored and told, and
// the list the user went back to stays.
TEST_F(ProfileEditing, AnEditAnsweredAfterTheUserLeftIsStillStored) {
    MineChangeInfoViewController& list = openEditingList();
    openEditor(1);
    server().reply("updateSgin", FakeReply::stall());
    type("textField", "离开后的签名");
    tap("btnOK");
    awaitCommand("updateSgin");
    tap("backBtn");
    ASSERT_EQ(device.topScreen(), &list);
    server().answerStalled("updateSgin", 0, FakeReply::xml(reply("<rt>0</rt>")));
    ASSERT_TRUE(waitForToast("修改成功"));
    EXPECT_EQ(storedUser()->sign, kit::Value("离开后的签名"));
    EXPECT_EQ(device.topScreen(), &list);
}

// Each field is written on its own: saves of two fields both count, in whatever order the server
// answers. While a field's save is in flight its editor, reopened too, takes neither edits nor
// saves, and once the server took it shows what was sent: never "修改成功" over an unsent text.
TEST_F(ProfileEditing, SavesOfTwoFieldsBothCountAndAFieldIsSavedOnceAtATime) {
    // Order of steps: the name is sent and left open, the signature is sent from a second editor
    // and left open, then the name editor is opened again while both are waiting.
    MineChangeInfoViewController& list = openEditingList();
    server().reply("updateUserName", FakeReply::stall());
    server().reply("updateSgin", FakeReply::stall());
    openEditor(0);
    type("textField", "新名字");
    tap("btnOK");
    awaitCommand("updateUserName");
    expectTakesNoTaps("btnOK");
    expectTakesNoTaps("textField");
    tap("backBtn");
    ASSERT_EQ(device.topScreen(), &list);
    openEditor(1);
    type("textField", "新签名");
    tap("btnOK");
    awaitCommand("updateSgin");
    tap("backBtn");
    MineChangingViewController& reopened = openEditor(0);
    expectTakesNoTaps("btnOK");
    expectTakesNoTaps("textField");
    // The reopened editor shows the stored name, not the text on its way, because the server has
    // not accepted that text yet.
    EXPECT_EQ(reopened.textField->text(), "服务器名");

    server().answerStalled("updateSgin", 0, FakeReply::xml(reply("<rt>0</rt>")));
    server().answerStalled("updateUserName", 0, FakeReply::xml(reply("<rt>0</rt>")));
    // Two connections: their answers may come in either order.
    EXPECT_TRUE(waitFor([&] {
        return storedUser()->userName == kit::Value("新名字") && storedUser()->sign == kit::Value("新签名");
    }));
    // A success closes the editor that sent the text. This one was created later, so it stays,
    // takes over the accepted name and becomes usable again.
    EXPECT_EQ(device.topScreen(), &reopened) << "the editor shown now did not send the name";
    EXPECT_EQ(reopened.textField->text(), "新名字");
    EXPECT_TRUE(reopened.btnOK->enabled);
    EXPECT_TRUE(reopened.textField->enabled);
    EXPECT_EQ(server().commands("updateUserName").size(), 1u);
}

// A writer that closes on success closes itself wherever it stands: a chat opened from a
// notification over it stays in front, with the list below it.
TEST_F(ProfileEditing, WritersCloseThemselvesNotTheScreenInFront) {
    struct Writer {
        int row;
        const char* opType;
        const char* toast;
    };
    for (const Writer& writer :
         {Writer{0, "updateUserName", "修改成功"}, Writer{1, "updateSgin", "修改成功"},
          Writer{2, "updateRealName", "修改成功"}, Writer{4, "updateUserPassword", "密码修改成功"}}) {
        // A fresh list for each writer; its refresh has to end before the reply is stalled and the
        // next screen opens.
        MineChangeInfoViewController& list = openEditingList();
        awaitRefresh(list, server().commands("getUserInfoById").size());
        server().reply(writer.opType, FakeReply::stall());
        if (writer.row == 4) {
            ASSERT_TRUE(ui().selectRow("tableView", 4, rowSection));
            // The password screen has two fields, which get the same new password so that the
            // command is sent.
            for (const char* field : {"pass", "rePass"}) {
                type(field, "newpass1");
            }
            tap("saveBtn");
        } else {
            openEditor(writer.row);
            type("textField", "甲");
            tap("btnOK");
        }
        awaitCommand(writer.opType);
        // Kept only to compare addresses with the screens on the stack; the screen itself may be
        // destroyed once it has closed, so it must not be used through this pointer.
        kit::ViewController* sender = device.topScreen();
        auto chat = std::make_shared<kit::ViewController>();
        rootNavigation().pushViewController(chat, false);

        server().answerStalled(writer.opType, 0, FakeReply::xml(reply("<rt>0</rt>")));
        ASSERT_TRUE(waitForToast(writer.toast)) << writer.opType;
        EXPECT_EQ(device.topScreen(), chat.get()) << writer.opType;
        const auto& stack = rootNavigation().viewControllers();
        EXPECT_TRUE(std::none_of(stack.begin(), stack.end(), [&](const auto& shown) {
            return shown.get() == sender;
        })) << writer.opType;
        // The chat is last on the stack, so the entry before it is the screen it would uncover.
        // That must be the list, with the writer gone from between them.
        EXPECT_EQ(stack.at(stack.size() - 2).get(), &list) << writer.opType;
        // Three of the writers share the toast 修改成功. If the last one had not faded, the next wait
        // could be met by the old message before the new reply had come.
        device.advance(ZQShowMessage::toastFadeSeconds + 1);
    }
}

// A name the server took after the user went back to the profile tab shows in its header at once.
TEST_F(ProfileEditing, ANameSavedLateRedrawsTheProfileTabHeader) {
    openEditingList();
    server().reply("updateUserName", FakeReply::stall());
    openEditor(0);
    type("textField", "晚到的名字");
    tap("btnOK");
    awaitCommand("updateUserName");
    // Two steps back, from the editor to the list and from the list to the profile tab, while the
    // save is still open.
    tap("backBtn");
    tap("backBtn");
    MineViewController* mine = currentProfileTab();
    ASSERT_EQ(device.topScreen(), mine);
    // Shows that the header did not have the name before the answer, so the check after the toast
    // proves a redraw caused by the answer.
    EXPECT_NE(rowText(*mine->tableView, headerSection, 0, "userName"), "晚到的名字");
    server().answerStalled("updateUserName", 0, FakeReply::xml(reply("<rt>0</rt>")));
    ASSERT_TRUE(waitForToast("修改成功"));
    EXPECT_EQ(rowText(*mine->tableView, headerSection, 0, "userName"), "晚到的名字");
}

// openEditor() has already emptied the field, so tapping at once sends an empty name. Empty text
// is a valid save here, not an error.
TEST_F(ProfileEditing, EmptyTextIsSentAndStoredEmpty) {
    openEditingList();
    openEditor(0);
    server().reply("updateUserName", FakeReply::xml(reply("<rt>0</rt>")));
    tap("btnOK");
    EXPECT_EQ(awaitCommand("updateUserName").field("userName"), "");
    ASSERT_TRUE(waitForToast("修改成功"));
    EXPECT_EQ(storedUser()->userName, kit::Value(""));
}

TEST_F(ProfileEditing, TextsLongerThanTwentyUnitsAreRefusedBeforeSending) {
    const std::string emoji = "\xF0\x9F\x8F\x83";  // two UTF-16 units
    // The limit counts UTF-16 units: ten emoji are 10 characters and 40 bytes but 20 units, so
    // they are sent, while one letter more makes 21 and is refused. Counting bytes would refuse
    // the third text and counting characters would let the fourth one through.
    const std::pair<std::string, bool> texts[] = {
        {std::string(20, 'a'), true},
        {std::string(21, 'a'), false},
        {emoji + emoji + emoji + emoji + emoji + emoji + emoji + emoji + emoji + emoji, true},
        {"a" + emoji + emoji + emoji + emoji + emoji + emoji + emoji + emoji + emoji + emoji, false},
    };
    openEditingList();
    MineChangingViewController& editor = openEditor(0);
    // A refusal by the server keeps the editor open without a toast, so the same editor can serve
    // all the texts.
    server().reply("updateUserName", FakeReply::xml(reply("<rt>3</rt>")));
    std::size_t sent = 0;
    for (const auto& [text, sends] : texts) {
        editor.textField->setText(text);
        tap("btnOK");
        if (sends) {
            EXPECT_EQ(awaitCommand("updateUserName", ++sent).field("userName"), text);
            // While the save is open the button takes no taps, so the next text has to wait until
            // it is enabled again.
            ASSERT_TRUE(waitFor([&] { return editor.btnOK->enabled; }));
        } else {
            EXPECT_TRUE(toastShown("字符过长"));
            device.settle();
            // The total is unchanged after settling, so the long text was stopped in the app and
            // did not reach the server.
            EXPECT_EQ(server().commands("updateUserName").size(), sent);
            device.advance(ZQShowMessage::toastFadeSeconds + 1);
        }
    }
}

// Reaching the eighth character also ends editing, and Return ends it without adding a line break.
// Pasting twelve letters at once keeps the first eight, so the limit holds for a single large
// insertion as well as for typing.
TEST_F(ProfileEditing, RealNameStopsAtEightCharactersAndReturnNeverBreaksTheLine) {
    openEditingList();
    MineChangingViewController& editor = openEditor(2);
    type("textField", "一二三四五六七八");
    EXPECT_EQ(editor.textField->text(), "一二三四五六七八");
    EXPECT_FALSE(editor.textField->isFirstResponder());

    ASSERT_TRUE(ui().deleteBackward("textField", 8));
    ASSERT_TRUE(ui().paste("textField", "abcdefghijkl"));
    EXPECT_EQ(editor.textField->text(), "abcdefgh");

    ASSERT_TRUE(ui().deleteBackward("textField", 8));
    type("textField", "王");
    ASSERT_TRUE(ui().pressReturn("textField"));
    EXPECT_EQ(editor.textField->text(), "王");
    EXPECT_FALSE(editor.textField->isFirstResponder());
}

// Adds the way to a new head picture: tap the head row, answer the sheet, then pick in the image
// picker that comes to the front.
class ProfileHead : public ProfileEditing {
  protected:
    // Opens the sheet of the head row and answers it.
    void chooseFromSheet(int button) {
        // Button 0 is the camera, 1 the album and 2 cancel, in the order of the titles checked
        // below.
        ASSERT_TRUE(tapHeadButton());
        auto sheet = std::dynamic_pointer_cast<kit::ActionSheet>(kit::UiDriver::frontDialog());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->title, "选区照片");
        EXPECT_EQ(sheet->buttonTitles(), (std::vector<std::string>{"拍照", "从相册中选取", "取消"}));
        ASSERT_TRUE(ui().answerAlert(button));
    }
    // Null when something other than a picker is in front, so tests check it before using it or to
    // learn whether one opened.
    kit::ImagePickerController* picker() {
        return dynamic_cast<kit::ImagePickerController*>(device.topScreen());
    }

    // Four by two stored pixels that stand upright as two by four.
    static std::shared_ptr<kit::Image> sidewaysPicture() {
        auto picture = std::make_shared<kit::Image>(4, 2, 1.0, kit::Image::Orientation::Right);
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 2; ++y) {
                picture->setPixel(x, y, {200, 40, 40, 255});
            }
        }
        return picture;
    }
};

// A head change takes two commands: the upload returns a file name, updateUserHead sends that
// name, and its answer holds the address that is stored. Success may be told only after the second
// one.
TEST_F(ProfileHead, PickedPictureIsUploadedUprightThenNamedAndOnlyTheHeadIsStored) {
    MineChangeInfoViewController& list = openEditingList();
    awaitRefresh(list);
    // A signature edited earlier in the same visit must survive the head change.
    openEditor(1);
    server().reply("updateSgin", FakeReply::xml(reply("<rt>0</rt>")));
    type("textField", "刚改的");
    tap("btnOK");
    ASSERT_TRUE(waitForToast("修改成功"));
    ASSERT_EQ(device.topScreen(), &list);

    server().replyToUploads(FakeReply::xml(reply("<rt>0</rt><fileNames>h1.jpg</fileNames>")));
    // Stalling the second command allows checks between the two steps, when the picture is
    // uploaded but the head has not changed.
    server().reply("updateUserHead", FakeReply::stall());
    chooseFromSheet(1);
    ASSERT_NE(picker(), nullptr);
    EXPECT_TRUE(picker()->allowsEditing);
    EXPECT_EQ(picker()->sourceType, kit::ImagePickerController::SourceType::PhotoLibrary);
    ASSERT_TRUE(picker()->pick(sidewaysPicture()));
    EXPECT_EQ(device.topScreen(), &list);
    EXPECT_FALSE(overlayHidden(list));
    EXPECT_EQ(list.showLoad->loadImage()->image()->name(), "dialog_bg2");

    ASSERT_TRUE(server().waitForUploads());
    // Decoding what the list is about to send shows that the turn was applied to the pixels: 4 by
    // 2 stored pixels become an image of 2 by 4. The upload is then compared with the same bytes.
    auto jpeg = kit::JpegCodec::decode(std::vector<std::uint8_t>(list.headData));
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(std::make_pair(jpeg->pixelWidth(), jpeg->pixelHeight()), std::make_pair(2, 4));
    EXPECT_EQ(server().uploads().at(0).parts.at(0).content,
              std::string(list.headData.begin(), list.headData.end()));
    EXPECT_EQ(awaitCommand("updateUserHead").fields, (Fields{{"userId", "12"}, {"fileName", "h1.jpg"}}));
    EXPECT_FALSE(toastShown("上传成功"));

    server().reply("updateUserHead",
                   FakeReply::xml(reply("<rt>0</rt><fileName>" + pictureUrl("h1.jpg") + "</fileName>")));
    server().releaseStalled();
    ASSERT_TRUE(waitForToast("上传成功"));
    EXPECT_TRUE(overlayHidden(list));
    EXPECT_EQ(storedUser()->userHead, kit::Value(pictureUrl("h1.jpg")));
    EXPECT_EQ(storedUser()->sign, kit::Value("刚改的"));
    auto* head = inRow<kit::ImageView>(*list.tableView, headerSection, 0, "userHide");
    EXPECT_EQ(head->imageURL(), pictureUrl("h1.jpg"));
}

// Runs four ways of ending without a new head on one list: no camera, sheet cancelled, picker
// cancelled, upload refused. Only the last sends an upload, which is why a single one is expected
// at the end.
TEST_F(ProfileHead, UnavailableSourceCancelAndRefusedUploadKeepTheOldHead) {
    MineChangeInfoViewController& list = openEditingList();
    awaitRefresh(list);
    kit::ImagePickerController::setSourceTypeAvailable(kit::ImagePickerController::SourceType::Camera, false);
    chooseFromSheet(0);
    EXPECT_EQ(device.topScreen(), &list);

    chooseFromSheet(2);
    EXPECT_EQ(device.topScreen(), &list);

    chooseFromSheet(1);
    ASSERT_NE(picker(), nullptr);
    picker()->cancel();
    EXPECT_EQ(device.topScreen(), &list);

    server().replyToUploads(FakeReply::xml(reply("<rt>1</rt>")));
    chooseFromSheet(1);
    ASSERT_TRUE(picker()->pick(sidewaysPicture()));
    ASSERT_TRUE(waitForToast("系统忙"));
    // The overlay goes once the refresh sent as the picker closed has ended too.
    EXPECT_TRUE(waitFor([&] { return overlayHidden(list); }));
    EXPECT_EQ(server().uploads().size(), 1u);
    // A refused upload gives no file name, so the second command must not follow.
    EXPECT_TRUE(server().commands("updateUserHead").empty());
    EXPECT_EQ(storedUser()->userHead, kit::Value(pictureUrl("head.jpg")));
}

// Two head uploads never cross: while one is in flight the head button of every list, one
// reopened too, takes no taps. The head the server took is told after the list that sent it was
// left, and shows on the list shown now.
TEST_F(ProfileHead, WhileAHeadIsInFlightNoListTakesAnother) {
    MineChangeInfoViewController& list = openEditingList();
    awaitRefresh(list);
    const std::string head = pictureUrl("h2.jpg");
    server().replyToUploads(FakeReply::stall());
    server().reply("updateUserHead", FakeReply::xml(reply("<rt>0</rt><fileName>" + head + "</fileName>")));
    chooseFromSheet(1);
    ASSERT_TRUE(picker()->pick(sidewaysPicture()));
    ASSERT_TRUE(server().waitForUploads());
    // The button of section 1, row 3: the same one that tapHeadButton() presses.
    const std::string headButton = "tableView[1,3].headBtn";
    expectTakesNoTaps(headButton);
    tap("backBtn");
    // Opens a new list while the first one's upload is still open. The block on the button must
    // therefore live outside a single list.
    ASSERT_TRUE(ui().selectRow("tableView", 0, rowSection));
    auto* reopened = dynamic_cast<MineChangeInfoViewController*>(device.topScreen());
    ASSERT_NE(reopened, nullptr);
    expectTakesNoTaps(headButton);

    server().replyToUploads(FakeReply::xml(reply("<rt>0</rt><fileNames>h2.jpg</fileNames>")));
    server().releaseStalled();
    ASSERT_TRUE(waitForToast("上传成功"));
    EXPECT_EQ(storedUser()->userHead, kit::Value(head));
    EXPECT_EQ(inRow<kit::ImageView>(*reopened->tableView, headerSection, 0, "userHide")->imageURL(), head);
    EXPECT_FALSE(flaggedDisabled(headButton));
    EXPECT_EQ(server().uploads().size(), 1u);
    EXPECT_EQ(server().commands("updateUserHead").size(), 1u);
}

// The body of the upload's answer and of the updateUserHead answer, for cases where both codes
// report success but one of the two names is lacking.
struct NamelessHeadCase {
    const char* uploadAnswer;
    const char* headAnswer;  // nullptr: no updateUserHead may go out
};

class NamelessHeadReplies : public ProfileHead, public ::testing::WithParamInterface<NamelessHeadCase> {};

// An accepted answer that names no picture changes no head: "上传失败" and the stored head stays.
TEST_P(NamelessHeadReplies, KeepTheStoredHead) {
    const NamelessHeadCase& answers = GetParam();
    MineChangeInfoViewController& list = openEditingList();
    awaitRefresh(list);
    server().replyToUploads(FakeReply::xml(reply(answers.uploadAnswer)));
    if (answers.headAnswer) {
        server().reply("updateUserHead", FakeReply::xml(reply(answers.headAnswer)));
    }
    chooseFromSheet(1);
    ASSERT_TRUE(picker()->pick(sidewaysPicture()));
    ASSERT_TRUE(waitForToast("上传失败"));
    // The overlay goes once the refresh sent as the picker closed has ended too.
    EXPECT_TRUE(waitFor([&] { return overlayHidden(list); }));
    // Without a name from the upload there is nothing to send, so no command may go out. With one,
    // exactly one goes out and it is its answer that lacks the address.
    EXPECT_EQ(server().commands("updateUserHead").size(), answers.headAnswer ? 1u : 0u);
    EXPECT_FALSE(toastShown("上传成功"));
    EXPECT_EQ(storedUser()->userHead, kit::Value(pictureUrl("head.jpg")));
}

// A missing element and an empty one are tested at both steps, since both must count as no
// picture.
INSTANTIATE_TEST_SUITE_P(Answers, NamelessHeadReplies,
                         ::testing::Values(NamelessHeadCase{"<rt>0</rt>", nullptr},
                                           NamelessHeadCase{"<rt>0</rt><fileNames></fileNames>", nullptr},
                                           NamelessHeadCase{"<rt>0</rt><fileNames>h1.jpg</fileNames>",
                                                            "<rt>0</rt>"},
                                           NamelessHeadCase{"<rt>0</rt><fileNames>h1.jpg</fileNames>",
                                                            "<rt>0</rt><fileName></fileName>"}));

// A command sent for user 12 is answered after another user was stored.
class LateAccountAnswer : public ProfileHead, public ::testing::WithParamInterface<const char*> {
  protected:
    // Starts the road that sends the opType and leaves it stalled at the server.
    void startStalled(const std::string& opType) {
        // Scripted before the list opens, because opening it already sends getUserInfoById. That
        // command therefore needs no branch of its own below.
        server().reply(opType, FakeReply::stall());
        MineChangeInfoViewController& list = openEditingList();
        if (opType == "updateSgin") {
            openEditor(1);
            type("textField", "甲的签名");
            tap("btnOK");
        } else if (opType == "updateUserHead") {
            awaitRefresh(list);
            server().replyToUploads(FakeReply::xml(reply("<rt>0</rt><fileNames>h1.jpg</fileNames>")));
            chooseFromSheet(1);
            ASSERT_TRUE(picker()->pick(sidewaysPicture()));
        }
        ASSERT_TRUE(server().waitForCommands(opType));
    }
};

TEST_P(LateAccountAnswer, IsStoredOnlyWhileTheUserItWasSentForIsStored) {
    const std::string opType = GetParam();
    startStalled(opType);
    // The stored user changes from 12 to 13 while the command is open, without a logout, so the
    // request is not cancelled and its answer does arrive.
    storeUser("13", "乙", "乙的签名");
    // One answer fits all three commands: it holds the fields any of them would store, each
    // differing from user 13's record, so a wrong write would be seen.
    server().reply(opType, FakeReply::xml(reply("<rt>0</rt><userId>12</userId><userName>甲</userName>"
                                                "<sign>甲的签名</sign><fileName>h1.jpg</fileName>")));
    server().releaseStalled();
    // Waits for the log line that tells the answer was turned away; only then do the unchanged
    // fields below prove anything.
    ASSERT_TRUE(waitFor([&] { return logged("it was sent for another user"); })) << opType;
    EXPECT_EQ(storedUser()->userId, kit::Value("13"));
    EXPECT_EQ(storedUser()->userName, kit::Value("乙"));
    EXPECT_EQ(storedUser()->sign, kit::Value("乙的签名"));
    EXPECT_EQ(storedUser()->userHead, kit::Value(pictureUrl("head.jpg")));
    EXPECT_FALSE(toastShown("修改成功"));
    EXPECT_FALSE(toastShown("上传成功"));
}

INSTANTIATE_TEST_SUITE_P(Roads, LateAccountAnswer,
                         ::testing::Values("updateSgin", "getUserInfoById", "updateUserHead"));

// Here the stored user stays 12 and the answer itself is for 77, so the id inside a successful
// reply is checked too, not just the user the request was sent for.
TEST_F(ProfileEditing, ARefreshAnsweringForAnotherUserIsNotStored) {
    server().reply("getUserInfoById",
                   FakeReply::xml("<rs><rt>0</rt><userId>77</userId><userName>别人</userName></rs>"));
    MineChangeInfoViewController& list = openEditingList();
    awaitRefresh(list);
    EXPECT_TRUE(logged("getUserInfoById answered for user 77"));
    EXPECT_EQ(storedUser()->userId, kit::Value("12"));
    EXPECT_EQ(storedUser()->userName, kit::Value("跑者"));
}

TEST_F(ProfileEditing, LogoutCancelsWhatIsInFlightAndTheNextUserKeepsTheirRecord) {
    openEditingList();
    openEditor(1);
    // Stalled only after openEditor(), which waits for the first refresh and scripts its own
    // answer for the following ones.
    server().reply("updateSgin", FakeReply::stall());
    server().reply("getUserInfoById", FakeReply::stall());
    type("textField", "甲的签名");
    tap("btnOK");
    ASSERT_TRUE(server().waitForCommands("updateSgin"));
    // Going back makes the list appear and refresh again; waiting for one more than this number
    // ensures that both commands are open at the logout.
    std::size_t refreshes = server().commands("getUserInfoById").size();
    tap("doBack:");
    ASSERT_TRUE(server().waitForCommands("getUserInfoById", refreshes + 1));
    tap("doBack:");
    ASSERT_TRUE(ui().tapInRow("tableView", kit::IndexPath::forRow(0, 2), "btnQuite"));
    tap("btnOK");
    ASSERT_EQ(device.topScreenName(), "LoginViewController");

    logInNextUser();
    ASSERT_TRUE(waitFor([] { return currentProfileTab() != nullptr; }));
    // Both replies would now succeed and overwrite the record if either request were still
    // listened to after the logout.
    server().reply("updateSgin", FakeReply::xml(reply("<rt>0</rt>")));
    server().reply("getUserInfoById", FakeReply::xml(serverUser));
    server().releaseStalled();
    device.settle();
    // An answer that arrives too late leaves a log line, so its absence tells a cancelled request
    // from one that was answered and dropped.
    EXPECT_FALSE(logged("the reply to updateSgin")) << "cancelled at logout, it never came back";
    EXPECT_EQ(storedUser()->userId, kit::Value("99"));
    EXPECT_EQ(storedUser()->userName, kit::Value("新人"));
    EXPECT_EQ(storedUser()->sign, kit::Value("新签名"));
    EXPECT_FALSE(toastShown("修改成功"));
}

}  // namespace

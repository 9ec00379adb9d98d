/*
 * Drives a circle's home screen through taps, row selections and canned server replies, then
 * checks rows, toasts, requests sent and the circle's record. The base fixture opens homes on a
 * navigation stack and reads their cells; the parameterized classes run one scenario over a table
 * of replies or roles. Several tests stack homes with separate records of one circle to show that
 * locks and results follow the socId rather than a screen or record. A test that needs a request
 * in flight first stalls the reply, then sets the real one and releases it, in that order.
 */
#include <gtest/gtest.h>

#include "circles/GuildBrieflyTableViewCell.h"
#include "circles/GuildBrieflyViewController.h"
#include "circles/GuildDetailsViewController.h"
#include "circles/GuildPlaceTableViewCell.h"
#include "circles/GuildTableRows.h"
#include "circles/GuildVerifyViewController.h"
#include "kit/ui/Button.h"
#include "kit/ui/JpegCodec.h"
#include "tests/src/circles/CircleHomeFixture.h"
#include "tests/support/UnusableCodeReply.h"

namespace {

class GuildDetailsTest : public CircleHomeTest {
  protected:
    // Each call pushes another home, so the one opened last is in front and takes the taps. The
    // record goes in as a shared pointer, which lets a test keep its own handle and see what the
    // screen writes to it.
    std::shared_ptr<GuildDetailsViewController> open(std::shared_ptr<ZQGuildInfo> info) {
        return push<GuildDetailsViewController>(
            "GuildDetailsViewController",
            [&](GuildDetailsViewController& screen) { screen.setPassInfo(info); });
    }
    static std::shared_ptr<kit::TableViewCell> cell(GuildDetailsViewController& screen, int row) {
        return screen.tableView->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0));
    }
    // A row the user can see: its cell shown and a height to show it in.
    static bool rowShown(GuildDetailsViewController& screen, int row) {
        // Both signs of a visible row are needed: a cell that is not hidden but has zero height
        // still counts as not shown. A missing cell gives false through the short circuit.
        auto shown = cell(screen, row);
        return shown && !shown->hidden &&
               screen.tableView->rectForRowAtIndexPath(kit::IndexPath::forRow(row, 0)).size.height > 0;
    }
    // Looks the button up by identifier inside its own row, so a button placed elsewhere is not
    // found. It gives null when the row has no cell or the control is not a Button; a test that
    // dereferences the result directly relies on the row being built.
    static kit::Button* joinButton(GuildDetailsViewController& screen) {
        auto shown = cell(screen, buttonRow);
        return shown ? dynamic_cast<kit::Button*>(shown->findByIdentifier("createBtn")) : nullptr;
    }
    // An arrow that is absent counts the same as a hidden one, so a false result does not tell
    // which of the two happened.
    static bool descriptionArrowShown(GuildDetailsViewController& screen) {
        auto shown = cell(screen, brieflyRow);
        auto* arrow = shown ? shown->findByIdentifier("rightArrow") : nullptr;
        return arrow && !arrow->hidden;
    }
    // The cast gives null for a cell of another type; the helper then returns empty text, so the
    // caller's comparison fails instead of the test crashing.
    std::string placeTitle(GuildDetailsViewController& screen, int row) {
        auto place = std::dynamic_pointer_cast<GuildPlaceTableViewCell>(cell(screen, row));
        return place ? place->titleLab->text() : "";
    }
};

// shownRows must list the rows in ascending order, because the test collects them by counting up
// and compares whole vectors. The button's row is never listed, as the test leaves it out.
struct RoleCase {
    const char* name;
    const char* owner;
    bool member;
    std::vector<int> shownRows;
    bool arrow;
};

class GuildDetailsRoleTest : public GuildDetailsTest, public ::testing::WithParamInterface<RoleCase> {};

// Ownership and membership are varied separately, since they control different things: the arrow
// follows the owner, the join button follows membership. An owner who is not a member therefore
// still gets the button.
TEST_P(GuildDetailsRoleTest, TheRecordAloneDecidesRowsArrowAndJoinButton) {
    const RoleCase& role = GetParam();
    auto screen = open(circle(role.owner, role.member));
    std::vector<int> shown;
    for (int row = 0; row < GuildDetailsViewController::rowCount; ++row) {
        // The button's row is judged by the button's own hidden flag further down, so its cell and
        // height play no part in the list.
        if (rowShown(*screen, row) && row != buttonRow) {
            shown.push_back(row);
        }
    }
    EXPECT_EQ(shown, role.shownRows);
    EXPECT_EQ(descriptionArrowShown(*screen), role.arrow);
    kit::Button* button = joinButton(*screen);
    ASSERT_TRUE(button);
    EXPECT_EQ(!button->hidden, !role.member);
    if (!role.member) {
        EXPECT_EQ(button->currentTitle(), "申请加入");
    }
    // Both titles are read for every role, even where requestsRow is not shown: a hidden row still
    // has a cell carrying its title.
    EXPECT_EQ(placeTitle(*screen, membersRow), "圈子成员");
    EXPECT_EQ(placeTitle(*screen, requestsRow), "请求审核");
    EXPECT_EQ(screen->iDLabel->text(), "ID.77");
    EXPECT_EQ(screen->nameLab->text(), "晨跑团");
    EXPECT_EQ(device.ui().text("guildMember"), "12");
    EXPECT_EQ(device.ui().text("guildLocation"), "杭州");
}

// The user is 1001, the id the join request sends. Membership adds spaceRow and chatRoomRow,
// ownership adds requestsRow and the arrow, and the two add up: "Owner" has both and shows all six
// rows, while "Visitor" has neither and shows three.
INSTANTIATE_TEST_SUITE_P(
    Roles, GuildDetailsRoleTest,
    ::testing::Values(
        RoleCase{"Visitor", "9", false, {titleRow, brieflyRow, membersRow}, false},
        RoleCase{"Member", "9", true, {titleRow, brieflyRow, membersRow, spaceRow, chatRoomRow}, false},
        RoleCase{"OwnerOutside", "1001", false, {titleRow, brieflyRow, membersRow, requestsRow}, true},
        RoleCase{"Owner",
                 "1001",
                 true,
                 {titleRow, brieflyRow, membersRow, spaceRow, chatRoomRow, requestsRow},
                 true},
        // Only an exact match of the id makes the owner.
        RoleCase{"OwnerIdWithBlank",
                 "1001 ",
                 true,
                 {titleRow, brieflyRow, membersRow, spaceRow, chatRoomRow},
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// Reloading asks for the button's cell again. A button added on each pass without reusing the
// earlier one would make the count among the content view's direct subviews exceed 1.
TEST_F(GuildDetailsTest, ReloadingKeepsOneJoinButton) {
    auto screen = open(circle("9", false));
    screen->tableView->reloadData();
    screen->tableView->reloadData();
    int buttons = 0;
    for (const auto& subview : cell(*screen, buttonRow)->contentView()->subviews()) {
        buttons += dynamic_cast<kit::Button*>(subview.get()) ? 1 : 0;
    }
    EXPECT_EQ(buttons, 1);
}

TEST_F(GuildDetailsTest, JoiningMarksTheSharedRecordAndShowsTheMemberRows) {
    device.server().reply("addInToSoc", FakeReply::xml("<rs><rt>0</rt></rs>"));
    auto info = circle("9", false);
    auto screen = open(info);
    ASSERT_TRUE(device.ui().tap("createBtn"));
    // Has to be checked before anything waits: the indicator is up only until the answer is
    // handled, and the waits below let that happen.
    EXPECT_FALSE(screen->showLoad->loadImage()->hidden);
    EXPECT_EQ(awaitCommand("addInToSoc").fields, (Fields{{"socId", "77"}, {"userId", "1001"}}));
    ASSERT_TRUE(waitForToast("申请成功"));
    EXPECT_TRUE(screen->showLoad->loadImage()->hidden);
    // The test's own pointer shows the change, so the screen wrote to the shared record and not to
    // a private copy. The member rows below appear without the home being opened again.
    EXPECT_EQ(info->state, kit::Value("0"));
    EXPECT_TRUE(rowShown(*screen, spaceRow));
    EXPECT_TRUE(rowShown(*screen, chatRoomRow));
    EXPECT_TRUE(joinButton(*screen)->hidden);
}

// One reply to the join request and the toast it must lead to. The remaining expectations are the
// same for every case, so they live in the test body.
struct JoinFailure {
    const char* name;
    FakeReply reply;
    const char* toast;
};

class GuildJoinFailureTest : public GuildDetailsTest, public ::testing::WithParamInterface<JoinFailure> {};

TEST_P(GuildJoinFailureTest, AFailedJoinLeavesTheRecordAndTheButton) {
    device.server().reply("addInToSoc", GetParam().reply);
    auto info = circle("9", false);
    auto screen = open(info);
    ASSERT_TRUE(device.ui().tap("createBtn"));
    // Waiting for the request first proves that it was really sent, so the toast that follows is
    // the outcome of the reply and not of a check made before sending.
    awaitCommand("addInToSoc");
    ASSERT_TRUE(waitForToast(GetParam().toast));
    EXPECT_TRUE(screen->showLoad->loadImage()->hidden);
    // A nil state is what a circle the user has not joined starts with; a failure must not leave
    // even a partial mark there, as the member rows and the button depend on membership.
    EXPECT_TRUE(info->state.isNil());
    EXPECT_FALSE(joinButton(*screen)->hidden);
    EXPECT_FALSE(rowShown(*screen, spaceRow));
}

// Code 1 has its own toast, another code such as 4 falls back to the busy one, and a closed
// connection has a third. The replies from UnusableCodeReply are turned into further cases by the
// lambda and must read like a refusal, with the same toast as code 1.
INSTANTIATE_TEST_SUITE_P(Replies, GuildJoinFailureTest,
                         ::testing::ValuesIn(UnusableCodeReply::appendedTo(
                             std::vector<JoinFailure>{
                                 JoinFailure{"Refused", FakeReply::xml("<rs><rt>1</rt></rs>"), "申请失败"},
                                 JoinFailure{"OtherCode", FakeReply::xml("<rs><rt>4</rt></rs>"), "系统忙"},
                                 JoinFailure{"NoConnection", FakeReply::close(), "网络不给力"}},
                             [](const UnusableCodeReply& unusable) {
                                 return JoinFailure{unusable.name, unusable.reply, "申请失败"};
                             })),
                         [](const auto& info) { return std::string(info.param.name); });

// A join in flight: neither this home nor another home of the same circle takes a second tap;
// a home of another circle does.
TEST_F(GuildDetailsTest, AJoinInFlightTakesNoSecondTapOnAnyHomeOfTheCircle) {
    // The stalled reply keeps the join unanswered, so the disabled buttons below can be observed
    // without racing the answer.
    device.server().reply("addInToSoc", FakeReply::stall());
    auto first = open(circle("9", false));
    ASSERT_TRUE(device.ui().tap("createBtn"));
    awaitCommand("addInToSoc");
    EXPECT_FALSE(joinButton(*first)->enabled);
    EXPECT_FALSE(device.ui().tap("createBtn"));

    // This home has a record of its own with the same socId, 77, so its disabled button cannot
    // come from state kept in the first home or its record.
    auto reopened = open(circle("9", false));
    EXPECT_FALSE(joinButton(*reopened)->enabled);
    EXPECT_FALSE(device.ui().tap("createBtn"));
    auto other = circle("9", false);
    other->socId = "78";
    auto otherHome = open(other);
    EXPECT_TRUE(joinButton(*otherHome)->enabled);

    // The new reply has to be in place before the release, because the held request is answered
    // with whatever is set at that moment. Code 1 is used so that the button comes back; a success
    // would hide it.
    device.server().reply("addInToSoc", FakeReply::xml("<rs><rt>1</rt></rs>"));
    device.server().releaseStalled();
    ASSERT_TRUE(waitForToast("申请失败"));
    EXPECT_TRUE(joinButton(*first)->enabled);
    EXPECT_TRUE(joinButton(*reopened)->enabled);
    // Gives a stray second request time to reach the server before the count is taken. Without the
    // wait, the count of one could pass too early.
    settle();
    EXPECT_EQ(device.server().commands("addInToSoc").size(), 1u);
}

// A join that succeeds shows on every home of that circle: each shows the member's rows.
TEST_F(GuildDetailsTest, AJoinShowsOnEveryHomeOfTheCircle) {
    device.server().reply("addInToSoc", FakeReply::xml("<rs><rt>0</rt></rs>"));
    auto other = circle("9", false);
    other->socId = "78";
    // Opened first, so that the tap below lands on the front home of circle 77. This home has
    // socId 78 and must keep its button, which shows that the join is spread by id and not to
    // whatever homes are open.
    auto otherHome = open(other);
    auto behind = open(circle("9", false));
    auto front = open(circle("9", false));
    ASSERT_TRUE(device.ui().tap("createBtn"));
    ASSERT_TRUE(waitForToast("申请成功"));
    for (auto* home : {front.get(), behind.get()}) {
        EXPECT_TRUE(joinButton(*home)->hidden);
        EXPECT_TRUE(rowShown(*home, spaceRow));
    }
    EXPECT_FALSE(joinButton(*otherHome)->hidden);
}

// One answer that arrives after the home is gone, with the toast that must still appear. Success,
// refusal and a cut connection are all covered, since none of them may be lost with the screen.
struct LeftJoin {
    const char* name;
    FakeReply reply;
    const char* toast;
};

class GuildJoinLeftTest : public GuildDetailsTest, public ::testing::WithParamInterface<LeftJoin> {};

// The user leaves the circle home before the join is answered: the answer is still told.
TEST_P(GuildJoinLeftTest, TheAnswerIsToldOverTheScreenInFront) {
    device.server().reply("addInToSoc", FakeReply::stall());
    auto info = circle("9", false);
    open(info);
    ASSERT_TRUE(device.ui().tap("createBtn"));
    awaitCommand("addInToSoc");
    // The home is popped and the pending work settled before the answer is released. In the other
    // order the toast could come from a home still on the stack and the test would prove nothing.
    navigation->popViewControllerAnimated(false);
    settle();
    device.server().reply("addInToSoc", GetParam().reply);
    device.server().releaseStalled();
    EXPECT_TRUE(waitForToast(GetParam().toast));
}

INSTANTIATE_TEST_SUITE_P(
    Replies, GuildJoinLeftTest,
    ::testing::Values(LeftJoin{"Joined", FakeReply::xml("<rs><rt>0</rt></rs>"), "申请成功"},
                      LeftJoin{"Refused", FakeReply::xml("<rs><rt>1</rt></rs>"), "申请失败"},
                      LeftJoin{"Cut", FakeReply::close(), "网络不给力"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuildDetailsTest, MemberRowsOpenTheirScreensWithTheCircle) {
    auto info = circle("9", true);
    auto screen = open(info);

    ASSERT_TRUE(device.ui().selectRow("tableView", membersRow));
    auto* members = dynamic_cast<GuildRecordKeeper*>(device.topScreen());
    ASSERT_TRUE(members);
    // Compares pointers, not contents: the members screen must get the very record the home holds,
    // so that a change made on one is seen by the other.
    EXPECT_EQ(members->received, info);
    // The next selection needs the home in front again, which is why each visit ends with a pop,
    // here and in the loop below.
    navigation->popViewControllerAnimated(false);

    // These two destinations receive only the circle's id, as the property passSocId, and not the
    // whole record. Both are checked through the same placeholder type.
    const std::pair<int, const char*> socIdRows[] = {{spaceRow, "TopicDetailsViewController"},
                                                     {chatRoomRow, "ChatRoomViewController"}};
    for (const auto& [row, destination] : socIdRows) {
        ASSERT_TRUE(device.ui().selectRow("tableView", row));
        ASSERT_EQ(device.topScreenName(), destination);
        auto* opened = dynamic_cast<PlaceholderViewController*>(device.topScreen());
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->property("passSocId"), kit::Value("77")) << destination;
        navigation->popViewControllerAnimated(false);
    }
    // The description and the join requests are the owner's only.
    for (int ownersRow : {brieflyRow, requestsRow}) {
        // The selection itself succeeds even for requestsRow, which is not shown to a plain
        // member; what is tested is that the home ignores it. Checking the top screen after each
        // row catches a push at once.
        ASSERT_TRUE(device.ui().selectRow("tableView", ownersRow));
        EXPECT_EQ(device.topScreen(), screen.get()) << ownersRow;
    }
}

TEST_F(GuildDetailsTest, TheOwnerReachesTheJoinRequestsAndAcceptsOne) {
    device.server().reply(
        "findNewSocUsers",
        FakeReply::xml("<rs><soc><item><userId>30</userId><userName>Lin</userName></item>"
                       "<item><userId>31</userId><userName>Zhao</userName></item></soc></rs>"));
    device.server().reply("agreeSocUser", FakeReply::xml("<rs><rt>0</rt></rs>"));
    auto info = circle("1001", true);
    open(info);
    ASSERT_TRUE(device.ui().selectRow("tableView", requestsRow));
    auto* requests = dynamic_cast<GuildVerifyViewController*>(device.topScreen());
    ASSERT_TRUE(requests);
    // The same record travels on to the requests screen, whose query then takes its socId from the
    // circle and its operatorUserId from the user.
    EXPECT_EQ(requests->passInfo, info);
    EXPECT_EQ(awaitCommand("findNewSocUsers").fields, (Fields{{"socId", "77"}, {"operatorUserId", "1001"}}));
    // The list arrives asynchronously, so the tap on row 0 has to wait until both applicants are
    // there. Row 0 is then user 30, the id expected in the accept request.
    ASSERT_TRUE(device.waitFor([&] { return requests->tableView->numberOfRowsInSection(0) == 2; }));

    ASSERT_TRUE(device.ui().tapInRow("tableView", kit::IndexPath::forRow(0, 0), "acceptBtn"));
    EXPECT_EQ(awaitCommand("agreeSocUser").fields,
              (Fields{{"socId", "77"}, {"userId", "30"}, {"operatorUserId", "1001"}}));
    ASSERT_TRUE(waitForToast("审核通过"));
    // Accepting removes only the accepted applicant: two rows become one.
    EXPECT_EQ(requests->tableView->numberOfRowsInSection(0), 1);
}

TEST_F(GuildDetailsTest, TheOwnersNewDescriptionShowsBeforeTheServerAnswers) {
    // The reply stays stalled to the end, so whatever the home shows after the save cannot be the
    // result of an answer.
    device.server().reply("updateSocInfoSetDesc", FakeReply::stall());
    auto info = circle("1001", true);
    auto screen = open(info);
    // Measured before the edit, while the description is still the short one, as the baseline for
    // the row having grown with the longer text.
    const double oneLineHeight =
        screen->tableView->rectForRowAtIndexPath(kit::IndexPath::forRow(brieflyRow, 0)).size.height;
    ASSERT_TRUE(device.ui().selectRow("tableView", brieflyRow));
    auto* editor = dynamic_cast<GuildBrieflyViewController*>(device.topScreen());
    ASSERT_TRUE(editor);
    // Holds the characters <, > and & on purpose: the record and the label must keep them as
    // typed, while the request must carry them as &lt;, &gt; and &amp;. Escaping in the wrong
    // place breaks one of the two checks.
    editor->textField->setText("每周三次<长跑>&越野，风雨无阻，欢迎新人加入");
    ASSERT_TRUE(device.ui().tap("saveBtn"));

    EXPECT_EQ(device.topScreen(), screen.get());
    EXPECT_EQ(info->desc, kit::Value("每周三次<长跑>&越野，风雨无阻，欢迎新人加入"));
    EXPECT_EQ(device.ui().text("brieflyLab"), "每周三次<长跑>&越野，风雨无阻，欢迎新人加入");
    EXPECT_GT(screen->tableView->rectForRowAtIndexPath(kit::IndexPath::forRow(brieflyRow, 0)).size.height,
              oneLineHeight);
    EXPECT_EQ(awaitCommand("updateSocInfoSetDesc").raw,
              "<request><opType>updateSocInfoSetDesc</opType><socId>77</socId>"
              "<desc>每周三次&lt;长跑&gt;&amp;越野，风雨无阻，欢迎新人加入</desc></request>");
}

struct RefusedDescription {
    const char* name;
    FakeReply reply;
};

class GuildDescriptionRefusedTest : public GuildDetailsTest,
                                    public ::testing::WithParamInterface<RefusedDescription> {};

// Follows the full rollback. Typing appends to the text already in the field, so "每天六点" becomes
// "每天六点，风雨无阻" and is shown at once; after the failure both the record and the label must return to
// "每天六点".
TEST_P(GuildDescriptionRefusedTest, TheUserIsToldAndThePreviousDescriptionComesBack) {
    device.server().reply("updateSocInfoSetDesc", GetParam().reply);
    auto info = circle("1001", true);
    open(info);
    ASSERT_TRUE(device.ui().selectRow("tableView", brieflyRow));
    ASSERT_TRUE(device.ui().type("textField", "，风雨无阻"));
    ASSERT_TRUE(device.ui().tap("saveBtn"));
    EXPECT_EQ(device.ui().text("brieflyLab"), "每天六点，风雨无阻");
    awaitCommand("updateSocInfoSetDesc");
    ASSERT_TRUE(waitForToast("系统忙"));
    EXPECT_EQ(info->desc, kit::Value("每天六点"));
    EXPECT_EQ(device.ui().text("brieflyLab"), "每天六点");
}

// All three lead to the same toast, even the closed connection, which has a different toast when
// joining. A reply without rt counts as a failure, not as a success.
INSTANTIATE_TEST_SUITE_P(Replies, GuildDescriptionRefusedTest,
                         ::testing::Values(RefusedDescription{"Refused",
                                                              FakeReply::xml("<rs><rt>1</rt></rs>")},
                                           RefusedDescription{"WithoutRt", FakeReply::xml("<rs></rs>")},
                                           RefusedDescription{"NoConnection", FakeReply::close()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuildDetailsTest, AnAcceptedDescriptionStays) {
    device.server().reply("updateSocInfoSetDesc", FakeReply::xml("<rs><rt>0</rt></rs>"));
    auto info = circle("1001", true);
    open(info);
    ASSERT_TRUE(device.ui().selectRow("tableView", brieflyRow));
    ASSERT_TRUE(device.ui().type("textField", "，风雨无阻"));
    ASSERT_TRUE(device.ui().tap("saveBtn"));
    awaitCommand("updateSocInfoSetDesc");
    // Success is silent, so there is no toast to wait for. Settling first lets a wrong toast or a
    // late rollback happen before the checks.
    settle();
    EXPECT_TRUE(ZQShowMessage::toastTexts().empty());
    EXPECT_EQ(info->desc, kit::Value("每天六点，风雨无阻"));
}

// A description the server took shows on every home of the circle, also on one opened before.
TEST_F(GuildDetailsTest, AnAcceptedDescriptionShowsOnEveryHomeOfTheCircle) {
    // Three homes are stacked: circle 78 at the bottom, then two of circle 77 with separate
    // records. Only the front one is edited, so any change in the one behind must have been passed
    // on by socId.
    device.server().reply("updateSocInfoSetDesc", FakeReply::stall());
    auto otherCircle = circle("1001", true);
    otherCircle->socId = "78";
    auto otherHome = open(otherCircle);
    auto behind = open(circle("1001", true));
    auto front = open(circle("1001", true));
    ASSERT_TRUE(device.ui().selectRow("tableView", brieflyRow));
    ASSERT_TRUE(device.ui().type("textField", "，风雨无阻"));
    ASSERT_TRUE(device.ui().tap("saveBtn"));
    awaitCommand("updateSocInfoSetDesc");
    // The new text shows early only on the home where it was typed. Other homes wait for the
    // server's yes, so a refusal leaves nothing to undo there.
    EXPECT_EQ(behind->guildInfo->desc, kit::Value("每天六点")) << "not before the server took it";

    device.server().reply("updateSocInfoSetDesc", FakeReply::xml("<rs><rt>0</rt></rs>"));
    device.server().releaseStalled();
    ASSERT_TRUE(device.waitFor([&] { return behind->guildInfo->desc == kit::Value("每天六点，风雨无阻"); }));
    // The record and the label are checked separately: an updated record with a stale cell would
    // still show the old text to the user.
    auto description = std::dynamic_pointer_cast<GuildBrieflyTableViewCell>(cell(*behind, brieflyRow));
    ASSERT_TRUE(description);
    EXPECT_EQ(description->brieflyLab->text(), "每天六点，风雨无阻");
    EXPECT_EQ(front->guildInfo->desc, kit::Value("每天六点，风雨无阻"));
    EXPECT_EQ(otherHome->guildInfo->desc, kit::Value("每天六点"));
}

// A description reopened while its save is in flight takes no edits and no second save.
TEST_F(GuildDetailsTest, ADescriptionReopenedWhileItsSaveIsInFlightTakesNoEdits) {
    // Saving closes the editor, so the row can be selected again while the reply is held. The
    // second editor is a new screen and must learn about the running save from state outside the
    // first.
    device.server().reply("updateSocInfoSetDesc", FakeReply::stall());
    open(circle("1001", true));
    ASSERT_TRUE(device.ui().selectRow("tableView", brieflyRow));
    ASSERT_TRUE(device.ui().type("textField", "，风雨无阻"));
    ASSERT_TRUE(device.ui().tap("saveBtn"));
    awaitCommand("updateSocInfoSetDesc");

    ASSERT_TRUE(device.ui().selectRow("tableView", brieflyRow));
    auto* editor = dynamic_cast<GuildBrieflyViewController*>(device.topScreen());
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->textField->enabled);
    EXPECT_FALSE(editor->saveBtn->enabled);
    EXPECT_FALSE(device.ui().type("textField", "!"));
    EXPECT_FALSE(device.ui().tap("saveBtn"));

    device.server().reply("updateSocInfoSetDesc", FakeReply::xml("<rs><rt>0</rt></rs>"));
    device.server().releaseStalled();
    // The save button coming back is the sign that the answer was handled. Only then are the
    // field's text and the number of requests final.
    ASSERT_TRUE(device.waitFor([&] { return editor->saveBtn->enabled; }));
    EXPECT_TRUE(editor->textField->enabled);
    EXPECT_EQ(editor->textField->text(), "每天六点，风雨无阻");
    EXPECT_EQ(device.server().commands("updateSocInfoSetDesc").size(), 1u);
}

// cropping also tells the test which picture to read: true means guildHead, false means
// guildBackImg. A further picture with the same cropping value would need its own selector.
struct PictureCase {
    const char* name;
    const char* control;
    const char* sheet;
    const char* confirm;
    bool cropping;
    const char* opType;
    const char* field;
};

class GuildPictureChangeTest : public GuildDetailsTest, public ::testing::WithParamInterface<PictureCase> {};

// A change takes two requests: the upload returns a file name, then opType sends that name in
// field. The file name up/9.jpg in the second request proves that it came from the upload's reply.
TEST_P(GuildPictureChangeTest, TheOwnerConfirmsAndTheHeaderShowsThePictureSent) {
    const PictureCase& change = GetParam();
    device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames>up/9.jpg</fileNames></rs>"));
    device.server().reply(change.opType, FakeReply::xml("<rs><rt>0</rt></rs>"));
    auto otherCircle = circle("1001", false);
    otherCircle->socId = "78";
    auto otherHome = open(otherCircle);
    auto behind = open(circle("1001", false));
    auto screen = open(circle("1001", false));
    const auto pictureOf = [&](GuildDetailsViewController& home) {
        return (change.cropping ? home.guildHead : home.guildBackImg)->image();
    };
    const auto otherBefore = pictureOf(*otherHome);
    ASSERT_TRUE(device.ui().tap(change.control));
    EXPECT_EQ(sheetTitle(), change.sheet);
    // The answers count by position: in the source sheet 1 is the photo library and 0 the camera,
    // while in the confirmation 0 goes ahead and 1 cancels.
    ASSERT_TRUE(device.ui().answerAlert(1));
    ASSERT_TRUE(picker());
    EXPECT_EQ(picker()->allowsEditing, change.cropping);
    EXPECT_EQ(picker()->sourceType, kit::ImagePickerController::SourceType::PhotoLibrary);
    // With cropping the kept part is sent; without it the whole picture.
    ASSERT_TRUE(picker()->pick(photo(64, 48), kit::Rect::make(0, 0, 32, 32)));
    EXPECT_EQ(device.topScreen(), screen.get());
    EXPECT_EQ(alertMessage(), change.confirm);
    ASSERT_TRUE(device.ui().answerAlert(0));

    ASSERT_TRUE(device.server().waitForUploads());
    const auto parts = device.server().uploads().at(0).parts;
    ASSERT_EQ(parts.size(), 1u);
    auto sent =
        kit::JpegCodec::decode(std::vector<std::uint8_t>(parts[0].content.begin(), parts[0].content.end()));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->pixelWidth(), change.cropping ? 32 : 64);
    EXPECT_EQ(awaitCommand(change.opType).fields, (Fields{{"socId", "77"}, {change.field, "up/9.jpg"}}));
    ASSERT_TRUE(waitForToast("更改成功"));
    // Every home of the circle shows it, the one behind too; another circle's keeps its own.
    for (auto* home : {screen.get(), behind.get()}) {
        auto shown = pictureOf(*home);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->pixelWidth(), sent->pixelWidth());
        EXPECT_TRUE(shown->name().empty()) << shown->name();
    }
    EXPECT_EQ(pictureOf(*otherHome), otherBefore);
    EXPECT_TRUE(screen->showLoad->loadImage()->hidden);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, GuildPictureChangeTest,
    ::testing::Values(PictureCase{"Logo", "guildHead", "选取圈子头像", "确定更改圈子头像", true,
                                  "updateSocInfoSetSocLogo", "socLogo"},
                      PictureCase{"Background", "guildBackImg", "选取圈子背景", "确定更改圈子背景", false,
                                  "updateSocInfoSetBackLogo", "backLogo"}),
    [](const auto& info) { return std::string(info.param.name); });

// Takes the camera path and then cancels. Nothing may be uploaded, and the header must still hold
// the same image, so the picked photo must not be shown before it is confirmed.
TEST_F(GuildDetailsTest, CancellingTheConfirmationSendsNothing) {
    auto screen = open(circle("1001", false));
    auto before = screen->guildHead->image();
    ASSERT_TRUE(device.ui().tap("guildHead"));
    ASSERT_TRUE(device.ui().answerAlert(0));
    ASSERT_TRUE(picker());
    EXPECT_EQ(picker()->sourceType, kit::ImagePickerController::SourceType::Camera);
    ASSERT_TRUE(picker()->pick(photo(40, 40)));
    ASSERT_TRUE(device.ui().answerAlert(1));
    settle();
    EXPECT_TRUE(device.server().uploads().empty());
    EXPECT_EQ(screen->guildHead->image(), before);
}

// A logo change in flight, from its upload to the command naming it: the logo takes no second
// change until the answer, the background still does.
TEST_F(GuildDetailsTest, ALogoChangeInFlightTakesNoSecondChange) {
    // Both steps are stalled, so the lock can be checked during each one; each needs its own
    // release further down.
    device.server().replyToUploads(FakeReply::stall());
    device.server().reply("updateSocInfoSetSocLogo", FakeReply::stall());
    auto screen = open(circle("1001", false));
    ASSERT_TRUE(device.ui().tap("guildHead"));
    ASSERT_TRUE(device.ui().answerAlert(1));
    ASSERT_TRUE(picker()->pick(photo(40, 40)));
    ASSERT_TRUE(device.ui().answerAlert(0));
    ASSERT_TRUE(device.server().waitForUploads());
    EXPECT_FALSE(screen->guildHead->userInteractionEnabled);
    EXPECT_FALSE(device.ui().tap("guildHead"));
    // The lock belongs to one picture, so a slow logo upload must not block the background.
    EXPECT_TRUE(screen->guildBackImg->userInteractionEnabled);

    device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames>up/1.jpg</fileNames></rs>"));
    device.server().releaseStalled();
    awaitCommand("updateSocInfoSetSocLogo");
    EXPECT_FALSE(screen->guildHead->userInteractionEnabled) << "the naming is the same write";
    // A home opened in the middle of the change starts out locked too, and is unlocked by the same
    // answer as the first.
    auto reopened = open(circle("1001", false));
    EXPECT_FALSE(reopened->guildHead->userInteractionEnabled);

    device.server().reply("updateSocInfoSetSocLogo", FakeReply::xml("<rs><rt>0</rt></rs>"));
    device.server().releaseStalled();
    ASSERT_TRUE(waitForToast("更改成功"));
    EXPECT_TRUE(screen->guildHead->userInteractionEnabled);
    EXPECT_TRUE(reopened->guildHead->userInteractionEnabled);
    EXPECT_EQ(device.server().uploads().size(), 1u);
}

// A reply to the upload itself, before any file name is known. The toast separates a refused
// upload from one accepted without a name.
struct UploadFailure {
    const char* name;
    const char* reply;
    const char* toast;
};

class GuildPictureUploadFailureTest : public GuildDetailsTest,
                                      public ::testing::WithParamInterface<UploadFailure> {};

TEST_P(GuildPictureUploadFailureTest, KeepsTheOldPictureAndNamesNothing) {
    device.server().replyToUploads(FakeReply::xml(GetParam().reply));
    auto screen = open(circle("1001", false));
    auto before = screen->guildBackImg->image();
    ASSERT_TRUE(device.ui().tap("guildBackImg"));
    ASSERT_TRUE(device.ui().answerAlert(1));
    ASSERT_TRUE(picker()->pick(photo(40, 40)));
    ASSERT_TRUE(device.ui().answerAlert(0));
    ASSERT_TRUE(waitForToast(GetParam().toast));
    EXPECT_TRUE(screen->showLoad->loadImage()->hidden);
    EXPECT_EQ(screen->guildBackImg->image(), before);
    // The command naming the picture would come after the upload's answer, so the test waits
    // before claiming that it was never sent.
    settle();
    EXPECT_TRUE(device.server().commands("updateSocInfoSetBackLogo").empty());
}

INSTANTIATE_TEST_SUITE_P(Replies, GuildPictureUploadFailureTest,
                         ::testing::Values(UploadFailure{"Refused", "<rs><rt>1</rt></rs>", "系统忙"},
                                           UploadFailure{"NoFileNames", "<rs><rt>0</rt></rs>", "上传失败"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The user is a member but not the owner, so membership alone is not enough. The tap is accepted,
// unlike on a picture locked by a running change, but no dialog may follow.
TEST_F(GuildDetailsTest, NonOwnersCannotChangePictures) {
    open(circle("9", true));
    for (const char* picture : {"guildHead", "guildBackImg"}) {
        ASSERT_TRUE(device.ui().tap(picture));
        EXPECT_FALSE(kit::UiDriver::frontDialog()) << picture;
    }
}

}  // namespace

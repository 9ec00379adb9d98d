/*
 * Exercises the person page against a fake server: what it shows for a handed record, and what its
 * buttons send, toast and change. A test builds a record, pushes a page on it, scripts the
 * server's reply and taps a button, then compares the command, the toast, the button titles and
 * the record's flags. Record and page share one object, so a test that keeps its pointer can read
 * what a reply did to the flags, even after the page is gone. Replies have to be scripted before
 * the tap that sends the command. The later tests add a second screen or take the page away while
 * commands are unanswered.
 */
#include <gtest/gtest.h>

#include "chat/ChatViewController.h"
#include "chat/FansViewController.h"
#include "chat/FocusViewController.h"
#include "chat/PersonInfoViewController.h"
#include "kit/ui/Storyboard.h"
#include "tests/src/chat/PersonPageFixture.h"
#include "tests/support/UnusableCodeReply.h"

namespace {

// Sections of the page's table. The tests read row 0 of each: the labels and the head picture in
// the first, the counts and the buttons in the second.
enum { headerSection = 0, buttonSection = 1 };

// Row lookups and taps for one person page, shared by the plain tests and by the parameterized
// fixtures derived from it.
class PersonPage : public PersonPageFixture {
  protected:
    // Person "34" with run totals and counts; a null flag is left out of the record.
    static std::shared_ptr<ZQAllInformationInfo> person(const char* isfollow, const char* isfriend) {
        auto info = std::make_shared<ZQAllInformationInfo>();
        info->rt = "0";
        info->userId = "34";
        info->userName = "小李";
        info->userSign = "天天跑";
        info->userHead = "http://127.0.0.1:1/head.jpg";
        info->RunDistance = "12.3456";
        info->RunTime = "01:02:03";
        info->RunCalorie = "99.6";
        info->fanscount = "7";
        info->followcount = "3";
        // Assigning only when a text is given keeps "flag missing" apart from "flag is no"; the
        // page treats the two differently.
        if (isfollow) {
            info->isfollow = isfollow;
        }
        if (isfriend) {
            info->isfriend = isfriend;
        }
        return info;
    }

    // Hands the record over before the push, so the page has it when it comes on screen. The
    // returned reference does not keep the page alive: it may be used only while the page is still
    // on the navigation stack.
    PersonInfoViewController& openPage(std::shared_ptr<ZQAllInformationInfo> info) {
        auto page = std::dynamic_pointer_cast<PersonInfoViewController>(
            kit::Storyboard::main().instantiateViewControllerWithIdentifier("PersonInfoViewController"));
        EXPECT_NE(page, nullptr);
        page->setPassInfo(std::move(info));
        navigation->pushViewController(page, true);
        return *page;
    }

    std::string header(PersonInfoViewController& page, const std::string& name) {
        auto* label = inRow(*page.tableView, headerSection, 0, name);
        // A missing label yields a text that no expectation uses, so the comparison fails with a
        // readable value instead of following a null pointer.
        return label ? label->text() : "<none>";
    }
    // Looks the button up in the table at each call, so a check made after a reply reads the row
    // as it is then.
    kit::Button& button(PersonInfoViewController& page, const std::string& name) {
        return *inRow<kit::Button>(*page.tableView, buttonSection, 0, name);
    }
    void press(const std::string& name) {
        // A failed ASSERT leaves only this helper, not the calling test, which runs on with the
        // failure recorded.
        ASSERT_TRUE(ui().tapInRow("tableView", kit::IndexPath::forRow(0, buttonSection), name)) << name;
    }
};

TEST_F(PersonPage, ShowsTheHandedRecord) {
    auto& page = openPage(person("no", "no"));
    EXPECT_EQ(header(page, "userName"), "小李");
    EXPECT_EQ(header(page, "userSgra"), "天天跑");
    // Distance is rounded to three decimals, 12.3456 to 12.346, and calories to a whole number,
    // 99.6 to 100, while the time is shown as handed over.
    EXPECT_EQ(header(page, "runDistance"), "12.346 Km");
    EXPECT_EQ(header(page, "runTime"), "01:02:03");
    EXPECT_EQ(header(page, "runCalorie"), "100 Ka");
    auto* calorie = inRow(*page.tableView, headerSection, 0, "runCalorie");
    // The range starts at character 4 and is 2 long: in "100 Ka" that is the unit "Ka", so the
    // number and the space keep the normal colour.
    EXPECT_EQ(calorie->colorRanges(),
              (std::vector<kit::Label::ColorRange>{{{4, 2}, kit::Color::rgba(0, 0, 1)}}));
    auto* head = inRow<kit::ImageView>(*page.tableView, headerSection, 0, "userHide");
    // The placeholder picture is still in place although the view already knows the address to
    // load from.
    EXPECT_EQ(head->image()->name(), "BigLoad");
    EXPECT_EQ(head->imageURL(), "http://127.0.0.1:1/head.jpg");
    EXPECT_EQ(inRow(*page.tableView, buttonSection, 0, "fansCount")->text(), "粉丝：7");
    EXPECT_EQ(inRow(*page.tableView, buttonSection, 0, "followCount")->text(), "关注：3");
    EXPECT_TRUE(page.showLoad->loadImage()->hidden);
    // The page is filled from the record alone: opening it asks the server for nothing.
    EXPECT_TRUE(server().commands().empty());
}

struct FlagsCase {
    const char* isfollow;
    const char* isfriend;
    const char* focusTitle;
    const char* friendTitle;
    bool chatShown;
};

// Adding only the parameter interface keeps the helpers of the base fixture usable in the
// parameterized tests.
class PersonPageFlags : public PersonPage, public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(PersonPageFlags, ButtonsFollowTheFlagsAndOnlyNoCountsAsNo) {
    const FlagsCase& flags = GetParam();
    auto& page = openPage(person(flags.isfollow, flags.isfriend));
    EXPECT_EQ(button(page, "focusBtn").currentTitle(), flags.focusTitle);
    EXPECT_EQ(button(page, "friendBtn").currentTitle(), flags.friendTitle);
    EXPECT_EQ(!button(page, "chatBtn").hidden, flags.chatShown);
}

// A missing flag and the text "maybe" both act as yes. The last row mixes the flags and shows that
// the chat button goes by the friend flag, not by the follow flag.
INSTANTIATE_TEST_SUITE_P(Flags, PersonPageFlags,
                         ::testing::Values(FlagsCase{"no", "no", "关注", "添加好友", false},
                                           FlagsCase{"yes", "yes", "取消关注", "删除好友", true},
                                           FlagsCase{nullptr, nullptr, "取消关注", "删除好友", true},
                                           FlagsCase{"no", "maybe", "关注", "删除好友", true}));

// The reply is held as a FakeReply rather than as text, so that the shared unusable replies fit
// into the same table.
struct PersonFollowCase {
    const char* isfollow;
    FakeReply reply;
    const char* opType;
    const char* toast;
    const char* flagAfter;
    const char* titleAfter;
};

class PersonPageFollow : public PersonPage, public ::testing::WithParamInterface<PersonFollowCase> {};

TEST_P(PersonPageFollow, ToastAndFlagFollowTheReply) {
    const PersonFollowCase& follow = GetParam();
    // The test keeps its own pointer to the record, because the flag is checked on the record as
    // well as through the button title.
    auto info = person(follow.isfollow, "no");
    auto& page = openPage(info);
    server().reply(follow.opType, follow.reply);
    press("focusBtn");
    EXPECT_EQ(awaitCommand(follow.opType).fields, (Fields{{"userId", "12"}, {"friendId", "34"}}));
    EXPECT_TRUE(waitForToast(follow.toast));
    EXPECT_EQ(info->isfollow.text(), follow.flagAfter);
    EXPECT_EQ(button(page, "focusBtn").currentTitle(), follow.titleAfter);
    // The fans count stays at the record's 7 even when the follow succeeded; the page does not
    // count the user in or out itself.
    EXPECT_EQ(inRow(*page.tableView, buttonSection, 0, "fansCount")->text(), "粉丝：7");
}

// A reply without a usable code is the page's first refusal.
std::vector<PersonFollowCase> followCases() {
    // Codes 0 and 2 both move the flag to the state asked for, since 2 says the server already had
    // it so; only the toast differs. Codes 1 and 5 leave flag and title alone. A missing flag
    // counts as followed, so the tap sends delFollows, and success writes a real "no".
    std::vector<PersonFollowCase> cases{
        PersonFollowCase{"no", FakeReply::xml("<rs><rt>0</rt></rs>"), "addFollows", "关注成功", "yes",
                         "取消关注"},
        PersonFollowCase{"no", FakeReply::xml("<rs><rt>1</rt></rs>"), "addFollows", "关注失败", "no", "关注"},
        PersonFollowCase{"no", FakeReply::xml("<rs><rt>2</rt></rs>"), "addFollows", "已关注过", "yes",
                         "取消关注"},
        PersonFollowCase{"no", FakeReply::xml("<rs><rt>5</rt></rs>"), "addFollows", "系统忙", "no", "关注"},
        PersonFollowCase{"yes", FakeReply::xml("<rs><rt>0</rt></rs>"), "delFollows", "取消关注成功", "no",
                         "关注"},
        PersonFollowCase{"yes", FakeReply::xml("<rs><rt>1</rt></rs>"), "delFollows", "取消关注失败", "yes",
                         "取消关注"},
        PersonFollowCase{"yes", FakeReply::xml("<rs><rt>2</rt></rs>"), "delFollows", "已取消关注", "no",
                         "关注"},
        PersonFollowCase{nullptr, FakeReply::xml("<rs><rt>0</rt></rs>"), "delFollows", "取消关注成功", "no",
                         "关注"}};
    // Each unusable reply is tried in both directions, once here as a follow and once below as an
    // unfollow. Both expect what code 1 gives: the failure toast and an unchanged flag.
    cases = UnusableCodeReply::appendedTo(cases, [](const UnusableCodeReply& unusable) {
        return PersonFollowCase{"no", unusable.reply, "addFollows", "关注失败", "no", "关注"};
    });
    return UnusableCodeReply::appendedTo(cases, [](const UnusableCodeReply& unusable) {
        return PersonFollowCase{"yes", unusable.reply, "delFollows", "取消关注失败", "yes", "取消关注"};
    });
}

INSTANTIATE_TEST_SUITE_P(Replies, PersonPageFollow, ::testing::ValuesIn(followCases()));

struct FriendCase {
    const char* isfriend;
    const char* reply;
    const char* opType;
    const char* toast;  // nullptr: none
    const char* flagAfter;
    const char* friendTitleAfter;
    bool chatShownAfter;
};

class PersonPageFriend : public PersonPage, public ::testing::WithParamInterface<FriendCase> {};

// The current flag decides the command: "no" sends a request, anything else a deletion.
TEST_P(PersonPageFriend, RequestOrDeletionFollowsTheFlag) {
    const FriendCase& friendCase = GetParam();
    auto info = person("no", friendCase.isfriend);
    auto& page = openPage(info);
    server().reply(friendCase.opType, FakeReply::xml(friendCase.reply));
    press("friendBtn");
    ReceivedCommand sent = awaitCommand(friendCase.opType);
    Fields expected{{"userId", "12"}, {"friendId", "34"}};
    // Only the request carries a greeting. The fields are compared as a whole, so a deletion that
    // sent one would fail here.
    if (std::string(friendCase.opType) == "addFriend") {
        expected.emplace_back("remarkMsg", "你好");
    }
    EXPECT_EQ(sent.fields, expected);
    if (friendCase.toast) {
        EXPECT_TRUE(waitForToast(friendCase.toast));
    } else {
        // There is no event to wait for when no toast is expected, so pending work is given time
        // to finish before the list is checked for being empty.
        settle();
        EXPECT_TRUE(ZQShowMessage::toastTexts().empty());
    }
    // A flag that was left out of the record reads as empty text, which is what the last case
    // expects.
    EXPECT_EQ(info->isfriend.text(), friendCase.flagAfter);
    EXPECT_EQ(button(page, "friendBtn").currentTitle(), friendCase.friendTitleAfter);
    EXPECT_EQ(!button(page, "chatBtn").hidden, friendCase.chatShownAfter);
}

// An accepted request leaves the flag at "no" and the chat button hidden, because the other person
// has yet to agree. An accepted deletion takes effect at once and without a toast.
INSTANTIATE_TEST_SUITE_P(
    Replies, PersonPageFriend,
    ::testing::Values(
        FriendCase{"no", "<rs><rt>0</rt></rs>", "addFriend", "好友请求已发送，请耐心等待", "no", "添加好友",
                   false},
        FriendCase{"no", "<rs><rt>1</rt></rs>", "addFriend", "好友请求发送失败，请重试", "no", "添加好友",
                   false},
        FriendCase{"no", "<rs></rs>", "addFriend", "好友请求发送失败，请重试", "no", "添加好友", false},
        FriendCase{"yes", "<rs><rt>0</rt></rs>", "delFriend", nullptr, "no", "添加好友", false},
        // A refused or unreadable deletion leaves the friend on the page and says so.
        FriendCase{"yes", "<rs><rt>1</rt></rs>", "delFriend", "删除失败", "yes", "删除好友", true},
        FriendCase{"yes", "<rs></rs>", "delFriend", "删除失败", "yes", "删除好友", true},
        // Neither "no" nor "yes": the deletion is sent and nothing changes.
        FriendCase{nullptr, "<rs><rt>0</rt></rs>", "delFriend", nullptr, "", "删除好友", true}));

TEST_F(PersonPage, ConnectionFailureShowsItsToastAndChangesNothing) {
    auto info = person("no", "yes");
    auto& page = openPage(info);
    server().reply("addFollows", FakeReply::close());
    server().reply("delFriend", FakeReply::close());
    press("focusBtn");
    press("friendBtn");
    // Both failures give the same text, so waiting for one toast would let the checks below run
    // before the second answer was handled. Counting to two waits for both.
    ASSERT_TRUE(device.waitFor([] {
        auto texts = ZQShowMessage::toastTexts();
        return std::count(texts.begin(), texts.end(), "网络不给力") == 2;
    }));
    EXPECT_EQ(info->isfollow.text(), "no");
    EXPECT_EQ(info->isfriend.text(), "yes");
    EXPECT_FALSE(button(page, "chatBtn").hidden);
}

// A follow and a friend request changed the server when answered: after the page is gone the
// answer and the failure are still told, and the person's record keeps what the server did.
TEST_F(PersonPage, AfterThePageIsGoneItsAnswersAreStillTold) {
    auto info = person("no", "no");
    openPage(info);
    server().reply("addFollows", FakeReply::stall());
    server().reply("addFriend", FakeReply::stall());
    press("focusBtn");
    press("friendBtn");
    // Both commands must have reached the server before the page is left; otherwise the test would
    // not cover answers that arrive after it is gone.
    ASSERT_TRUE(server().waitForCommands("addFollows"));
    ASSERT_TRUE(server().waitForCommands("addFriend"));
    ASSERT_TRUE(ui().tap("backBtn"));
    ASSERT_EQ(navigation->viewControllers().size(), 1u);
    // The stalling replies are replaced before the release, so that the held commands end
    // differently: the follow succeeds and the friend request loses its connection.
    server().reply("addFollows", FakeReply::xml("<rs><rt>0</rt></rs>"));
    server().reply("addFriend", FakeReply::close());
    server().releaseStalled();
    ASSERT_TRUE(waitFor([&] { return toastShown("关注成功") && toastShown("网络不给力"); }));
    EXPECT_EQ(info->isfollow.text(), "yes");
}

// While a follow or a friend request of a person is in flight, its button takes no taps on every
// screen showing that person, and nothing more is sent; each is usable again once answered.
TEST_F(PersonPage, AWriteInFlightTakesItsButtonsOutOfReachOnEveryScreen) {
    auto& page = openPage(person("no", "no"));
    server().reply("addFollows", FakeReply::stall());
    server().reply("addFriend", FakeReply::stall());
    press("focusBtn");
    ASSERT_TRUE(server().waitForCommands("addFollows"));
    EXPECT_FALSE(button(page, "focusBtn").enabled);
    // The two writes block separately: a follow in flight leaves the friend button usable.
    EXPECT_TRUE(button(page, "friendBtn").enabled);
    EXPECT_FALSE(ui().tapInRow("tableView", kit::IndexPath::forRow(0, buttonSection), "focusBtn"));
    press("friendBtn");
    ASSERT_TRUE(server().waitForCommands("addFriend"));
    EXPECT_FALSE(ui().tapInRow("tableView", kit::IndexPath::forRow(0, buttonSection), "friendBtn"));

    // A list showing the same person, opened meanwhile.
    server().reply("getFansList",
                   FakeReply::xml("<rs><follows><item><userId>34</userId><state>0</state></item>"
                                  "<item><userId>40</userId><state>0</state></item></follows></rs>"));
    press("fansBtn");
    ASSERT_TRUE(server().waitForCommands("getFansList"));
    auto* list = dynamic_cast<FansViewController*>(device.topScreen());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitFor([&] { return list->table()->totalRows() == 2; }));
    EXPECT_FALSE(ui().tapInRow("fansTab", kit::IndexPath::forRow(0, 0), "fansBtn"));
    // The block belongs to the person, not to the screen: the row of person "40" in the same list
    // stays usable.
    EXPECT_TRUE(inRow<kit::Button>(*list->table(), 0, 1, "fansBtn")->enabled);
    settle();
    // Follows and unfollows are added up, so a blocked tap that got through in either direction
    // would show.
    EXPECT_EQ(server().commands("addFollows").size() + server().commands("delFollows").size(), 1u);
    EXPECT_EQ(server().commands("addFriend").size(), 1u);

    // Answers just the first held command of this type, which leaves the friend request waiting
    // for its own answer.
    server().answerStalled("addFollows", 0, FakeReply::xml("<rs><rt>0</rt></rs>"));
    server().answerStalled("addFriend", 0, FakeReply::xml("<rs><rt>0</rt></rs>"));
    ASSERT_TRUE(waitForToast("关注成功"));
    ASSERT_TRUE(waitForToast("好友请求已发送，请耐心等待"));
    EXPECT_TRUE(inRow<kit::Button>(*list->table(), 0, 0, "fansBtn")->enabled);
    EXPECT_TRUE(button(page, "focusBtn").enabled);
    EXPECT_TRUE(button(page, "friendBtn").enabled);
    // The follow shows on both screens: the list's row of the person and the page under it.
    EXPECT_EQ(inRow<kit::Button>(*list->table(), 0, 0, "fansBtn")
                  ->backgroundImage(kit::Button::State::Normal)
                  ->name(),
              "FansSelect");
    EXPECT_EQ(inRow<kit::Button>(*list->table(), 0, 1, "fansBtn")
                  ->backgroundImage(kit::Button::State::Normal)
                  ->name(),
              "FansAdd");
    EXPECT_EQ(button(page, "focusBtn").currentTitle(), "取消关注");
}

// A follow from a list reaches the person's page already open under it.
TEST_F(PersonPage, AFollowFromAListShowsOnThePersonsPageUnderIt) {
    auto& page = openPage(person("no", "no"));
    server().reply("getFansList",
                   FakeReply::xml("<rs><follows><item><userId>34</userId><state>0</state></item>"
                                  "</follows></rs>"));
    server().reply("addFollows", FakeReply::xml("<rs><rt>0</rt></rs>"));
    press("fansBtn");
    auto* list = dynamic_cast<FansViewController*>(device.topScreen());
    ASSERT_NE(list, nullptr);
    // The row exists only once the list's answer has been handled, so the tap has to wait for it.
    ASSERT_TRUE(waitFor([&] { return list->table()->totalRows() == 1; }));
    ASSERT_TRUE(ui().tapInRow("fansTab", kit::IndexPath::forRow(0, 0), "fansBtn"));
    ASSERT_TRUE(waitForToast("关注成功"));
    EXPECT_EQ(button(page, "focusBtn").currentTitle(), "取消关注");
}

TEST_F(PersonPage, OnesOwnPageOffersNoFollowFriendOrChat) {
    auto info = person("yes", "yes");
    // "12" is the signed-in user, which makes this the user's own page. Both flags are "yes", so
    // the buttons are hidden because of the id and not because of a flag.
    info->userId = "12";
    auto& page = openPage(info);
    for (const char* name : {"focusBtn", "friendBtn", "chatBtn"}) {
        EXPECT_TRUE(button(page, name).hidden) << name;
        // The result of the tap is ignored on purpose; what counts is that no command is sent and
        // no screen opens, checked below.
        ui().tapInRow("tableView", kit::IndexPath::forRow(0, buttonSection), name);
    }
    // Calls the handler directly, past the hidden buttons, so the page itself has to refuse and
    // not just its layout.
    page.personBtnPressed(3);
    settle();
    for (const char* opType : {"addFollows", "delFollows", "addFriend", "delFriend"}) {
        EXPECT_TRUE(server().commands(opType).empty()) << opType;
    }
    EXPECT_EQ(device.topScreen(), &page);
    press("fansBtn");
    auto* fans = dynamic_cast<FansViewController*>(device.topScreen());
    ASSERT_NE(fans, nullptr);
    EXPECT_EQ(fans->passId(), "12");
}

TEST_F(PersonPage, CountsOpenThePersonsListsAndChatOpensTheChat) {
    openPage(person("no", "yes"));
    press("fansBtn");
    auto* fans = dynamic_cast<FansViewController*>(device.topScreen());
    ASSERT_NE(fans, nullptr);
    EXPECT_EQ(fans->passId(), "34");
    // The list is asked for with the id of the person on the page, not with that of the signed-in
    // user.
    EXPECT_EQ(awaitCommand("getFansList").field("userId"), "34");
    // Popped without animation so that the person page is in front again for the next press.
    navigation->popViewControllerAnimated(false);

    press("followBtn");
    auto* follows = dynamic_cast<FocusViewController*>(device.topScreen());
    ASSERT_NE(follows, nullptr);
    EXPECT_EQ(follows->passId(), "34");
    navigation->popViewControllerAnimated(false);

    press("chatBtn");
    auto* chat = dynamic_cast<ChatViewController*>(device.topScreen());
    ASSERT_NE(chat, nullptr);
    ASSERT_NE(chat->info, nullptr);
    EXPECT_EQ(chat->info->c_userId, kit::Value("34"));
    EXPECT_EQ(chat->info->c_userName, kit::Value("小李"));
    EXPECT_EQ(chat->info->c_userHead, kit::Value("http://127.0.0.1:1/head.jpg"));
}

}  // namespace

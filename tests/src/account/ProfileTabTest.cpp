/*
 * Runs the profile tab against a fake server and checks what its table shows and where its rows
 * lead. Most tests open the tab with showProfileTab, or with showWithHomeRecord when the figures
 * of the home record matter, then read labels by section, row and control name. Taps, a push and
 * the voice popup are driven through the same window, so the frame under the opened screens can be
 * looked up again with currentProfileTab. Replies and stored values have to be set before the tab
 * is shown, because it reads them as it loads.
 */
#include <gtest/gtest.h>

#include "account/MinePushRole.h"
#include "chat/FansViewController.h"
#include "chat/FocusViewController.h"
#include "kit/clients/WeChatClient.h"
#include "kit/foundation/Settings.h"
#include "share/ZQThirdLogin.h"
#include "tests/src/account/ProfileFixture.h"
#include "ui/DialogWithOkView.h"
#include "ui/RegisteredScreen.h"

namespace {

// Section indexes of the profile table. In the menu section, row 3 is the voice row and row 4
// holds the fans and follow counts; the logout button sits in row 0 of the bottom section.
enum { tabHeaderSection = 0, menuSection = 1, bottomSection = 2 };

class ProfileTab : public ProfileFixture {
  protected:
    // The profile tab once it has read the home record.
    MineViewController& showWithHomeRecord() {
        MineViewController& mine = showProfileTab();
        // information stays null until a usable record has been read, so this wait also covers the
        // header texts. EXPECT is used because a gtest ASSERT cannot return from a function that
        // has a return value.
        EXPECT_TRUE(waitFor([&] { return mine.information != nullptr; }));
        return mine;
    }
    std::string header(MineViewController& mine, const std::string& name) {
        return rowText(*mine.tableView, tabHeaderSection, 0, name);
    }
};

// One home record and the texts expected for it. A null distance leaves the whole tag out of the
// reply; calorie is joined into a string and must not be null. shownDistance has to end in a
// two-letter unit, since the colour check counts back from its end.
struct FiguresCase {
    const char* distance;
    const char* calorie;
    const char* shownDistance;
    const char* shownCalorie;
};

class ProfileTabFigures : public ProfileTab, public ::testing::WithParamInterface<FiguresCase> {};

TEST_P(ProfileTabFigures, HeaderShowsStoredUserAndTotalsReadInSinglePrecision) {
    const FiguresCase& figures = GetParam();
    std::string distance =
        figures.distance ? std::string("<RunDistance>") + figures.distance + "</RunDistance>" : "";
    server().reply("getAllInformationById",
                   FakeReply::xml(reply("<rt>0</rt>" + distance + "<RunTime>00:40:00</RunTime><RunCalorie>" +
                                        figures.calorie + "</RunCalorie>")));
    MineViewController& mine = showWithHomeRecord();

    EXPECT_EQ(header(mine, "userName"), "跑者");
    EXPECT_EQ(header(mine, "userSgra"), "旧签名");
    EXPECT_EQ(header(mine, "runDistance"), figures.shownDistance);
    EXPECT_EQ(header(mine, "runTime"), "00:40:00");
    EXPECT_EQ(header(mine, "runCalorie"), figures.shownCalorie);
    auto* distanceLabel = inRow(*mine.tableView, tabHeaderSection, 0, "runDistance");
    // The unit is the last two characters: "12.35 Km" has 8, so the blue range starts at 6 with
    // length 2.
    std::size_t units = std::string(figures.shownDistance).size() - 2;
    EXPECT_EQ(distanceLabel->colorRanges(),
              (std::vector<kit::Label::ColorRange>{{{units, 2}, kit::Color::rgba(0, 0, 1)}}));
    EXPECT_EQ(server().commands("getAllInformationById").at(0).fields,
              (Fields{{"userId", "12"}, {"friendId", "0"}}));
}

// The last case sends no distance tag, which must read as zero and not leave the label empty.
INSTANTIATE_TEST_SUITE_P(Totals, ProfileTabFigures,
                         ::testing::Values(FiguresCase{"12.355", "350", "12.35 Km", "350 Ka"},
                                           FiguresCase{"3.005", "99.6", "3.01 Km", "100 Ka"},
                                           FiguresCase{nullptr, "0", "0.00 Km", "0 Ka"}));

TEST_F(ProfileTab, HomeRecordFillsFansAndFollowsAndHidesThePersonButtons) {
    MineViewController& mine = showWithHomeRecord();
    kit::TableView& table = *mine.tableView;
    EXPECT_EQ(rowText(table, menuSection, 4, "fansCount"), "粉丝：7");
    EXPECT_EQ(rowText(table, menuSection, 4, "followCount"), "关注：3");
    for (const char* hidden : {"focusBtn", "friendBtn", "chatBtn"}) {
        EXPECT_TRUE(inRow<kit::Button>(table, menuSection, 4, hidden)->hidden) << hidden;
    }
}

// A record is unusable when its code is not 0, when it has no code at all, or when the connection
// closes. The 9 fans sent with the first two must not reach the row.
TEST_F(ProfileTab, UnusableHomeRecordsLeaveTheHeaderAsItWas) {
    for (FakeReply answer : {FakeReply::xml(reply("<rt>1</rt><fanscount>9</fanscount>")),
                             FakeReply::xml(reply("<fanscount>9</fanscount>")), FakeReply::close()}) {
        server().reply("getAllInformationById", answer);
        // Each pass builds a new tab that sends its own request. The count is taken before the tab
        // is shown; taken afterwards it could already include that request, and the wait would be
        // for one more.
        std::size_t asked = server().commands("getAllInformationById").size();
        MineViewController& mine = showProfileTab();
        ASSERT_TRUE(server().waitForCommands("getAllInformationById", asked + 1));
        // The reply or the failure read.
        device.settle();
        EXPECT_EQ(mine.information, nullptr);
        EXPECT_EQ(rowText(*mine.tableView, menuSection, 4, "fansCount"), "粉丝：0");
        EXPECT_EQ(header(mine, "runDistance"), "");
        EXPECT_FALSE(toastShown("网络不给力"));
    }
}

TEST_F(ProfileTab, NoStoredUserShowsEmptyTextsAndPlaceholders) {
    // SetUp stored a user, so the file has to go before the tab loads.
    std::filesystem::remove(ZQFileCenter::sharedFileCenter().createFileWithPath("userInfo.plist"));
    MineViewController& mine = showProfileTab();
    EXPECT_EQ(header(mine, "userName"), "");
    auto* head = inRow<kit::ImageView>(*mine.tableView, tabHeaderSection, 0, "userHide");
    ASSERT_TRUE(head->image());
    EXPECT_EQ(head->image()->name(), "BigLoad");
}

TEST_F(ProfileTab, MenuRowsOpenTheirScreens) {
    const std::pair<int, const char*> rows[] = {{0, "MineChangeInfoViewController"},
                                                {1, "SportRecordViewController"},
                                                {2, "MyActivityViewController"}};
    // Every pass puts up a new root, so the screen pushed by the pass before cannot satisfy the
    // name check.
    for (const auto& [row, screen] : rows) {
        MineViewController& mine = showProfileTab();
        ASSERT_TRUE(ui().selectRow("tableView", row, menuSection)) << screen;
        EXPECT_EQ(device.topScreenName(), screen);
        // The opened screen lies on top; the same tab object must still be in the frame below it.
        EXPECT_EQ(&mine, currentProfileTab());
    }
}

struct VoiceCase {
    const char* stored;  // nullptr: never chosen
    const char* shown;
};

class ProfileTabVoice : public ProfileTab, public ::testing::WithParamInterface<VoiceCase> {};

// A voice that was not chosen counts as "0", the female one, while "1" and "2" both show as male.
// The popup itself writes "1" or "0", and the row must follow at once without the tab being shown
// again.
TEST_P(ProfileTabVoice, StoredVoiceIsShownAndThePopupStoresTheChoice) {
    auto& defaults = kit::UserDefaults::standardUserDefaults();
    // In place of what launch wrote: the user's earlier choice, or none at all.
    defaults.setObject("voice", GetParam().stored ? kit::Value(GetParam().stored) : kit::Value());
    MineViewController& mine = showProfileTab();
    EXPECT_EQ(rowText(*mine.tableView, menuSection, 3, "detailsLab"), GetParam().shown);

    ASSERT_TRUE(ui().selectRow("tableView", 3, menuSection));
    ASSERT_TRUE(ui().isShown("maleBtn"));
    ASSERT_TRUE(ui().tap("maleBtn"));
    EXPECT_EQ(defaults.stringForKey("voice"), "1");
    EXPECT_EQ(rowText(*mine.tableView, menuSection, 3, "detailsLab"), "男声");
    EXPECT_FALSE(ui().isShown("maleBtn"));

    // The first choice closed the popup, so the row is selected again to reach the other button.
    ASSERT_TRUE(ui().selectRow("tableView", 3, menuSection));
    ASSERT_TRUE(ui().tap("femaleBtn"));
    EXPECT_EQ(defaults.stringForKey("voice"), "0");
    EXPECT_EQ(rowText(*mine.tableView, menuSection, 3, "detailsLab"), "女声");
}

INSTANTIATE_TEST_SUITE_P(Voices, ProfileTabVoice,
                         ::testing::Values(VoiceCase{nullptr, "女声"}, VoiceCase{"0", "女声"},
                                           VoiceCase{"1", "男声"}, VoiceCase{"2", "男声"}));

// A count button of menu row 4, the screen it opens, and the command and paging that screen sends
// first.
struct ListCase {
    const char* control;
    const char* screen;
    const char* opType;
    const char* page;
    const char* size;
};

class ProfileTabLists : public ProfileTab, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ProfileTabLists, CountsOpenTheListOfTheStoredUser) {
    const ListCase& list = GetParam();
    MineViewController& mine = showWithHomeRecord();
    // The list keeps the id read when the tab loaded, whoever is stored now.
    storeUser("55", "别人", "");
    ASSERT_TRUE(ui().tapInRow("tableView", kit::IndexPath::forRow(4, menuSection), list.control));
    auto* shown = dynamic_cast<FollowListViewController*>(device.topScreen());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->className(), list.screen);
    EXPECT_EQ(shown->passId(), "12");
    EXPECT_FALSE(shown->showLoad()->loadImage()->hidden);
    ReceivedCommand command = awaitCommand(list.opType);
    EXPECT_EQ(command.fields, (Fields{{"userId", "12"}, {"page", list.page}, {"size", list.size}}));
    EXPECT_EQ(&mine, currentProfileTab());
}

// The fans list starts at page 1 with 12 entries, while the follow list asks for page 0 with 1000.
INSTANTIATE_TEST_SUITE_P(
    Lists, ProfileTabLists,
    ::testing::Values(ListCase{"fansBtn", "FansViewController", "getFansList", "1", "12"},
                      ListCase{"followBtn", "FocusViewController", "getFollowsList", "0", "1000"}));

TEST_F(ProfileTab, NewFanPushOpensTheFansListThroughTheRegisteredTab) {
    MineViewController& mine = showProfileTab();
    EXPECT_EQ(RegisteredScreen<MinePushRole>::shared().screen().get(), &mine);
    // The push names user 3, yet the list requested below is that of the stored user 12: the
    // message's id does not choose whose fans are shown.
    device.deliverPush(kit::Value::parseJson(R"({"type": 25, "msg": {"userId": "3"}})"),
                       kit::Application::State::Inactive);
    EXPECT_EQ(device.topScreenName(), "FansViewController");
    EXPECT_EQ(awaitCommand("getFansList").field("userId"), "12");
}

TEST_F(ProfileTab, LogoutAsksFirstThenReturnsToLoginAndANewLoginShowsTheNewUser) {
    showWithHomeRecord();
    // The dialog is fetched before the tap, so the same object can be checked for both the
    // cancelled and the confirmed logout.
    auto dialog = DialogWithOkView::defaultView();
    ASSERT_TRUE(ui().tapInRow("tableView", kit::IndexPath::forRow(0, bottomSection), "btnQuite"));
    ASSERT_TRUE(dialog->isShown());
    EXPECT_EQ(dialog->lbText->text(), "确定退出");
    ASSERT_TRUE(ui().tap("cancelBtn"));
    EXPECT_FALSE(dialog->isShown());
    // Cancelling must leave the login flag and the tab frame untouched.
    EXPECT_TRUE(kit::UserDefaults::standardUserDefaults().boolForKey("IsUserLogin"));
    EXPECT_NE(currentProfileTab(), nullptr);

    ASSERT_TRUE(ui().tapInRow("tableView", kit::IndexPath::forRow(0, bottomSection), "btnQuite"));
    ASSERT_TRUE(ui().tap("btnOK"));
    EXPECT_FALSE(dialog->isShown());
    EXPECT_FALSE(kit::UserDefaults::standardUserDefaults().boolForKey("IsUserLogin"));
    EXPECT_EQ(device.topScreenName(), "LoginViewController");
    EXPECT_TRUE(rootNavigation().navigationBarHidden);
    // The tab gives up its registration at logout, so a push can no longer find the old screen
    // through this role. The stored user stays until the next login replaces it.
    EXPECT_FALSE(RegisteredScreen<MinePushRole>::shared());
    EXPECT_EQ(storedUser()->userId, kit::Value("12"));

    logInNextUser();
    ASSERT_TRUE(waitFor([] { return currentProfileTab() != nullptr; }));
    MineViewController& fresh = *currentProfileTab();
    EXPECT_EQ(header(fresh, "userName"), "新人");
    EXPECT_EQ(header(fresh, "userSgra"), "新签名");
    // The first request came from user 12's tab, so the second is the new tab's and must carry the
    // new id.
    ASSERT_TRUE(server().waitForCommands("getAllInformationById", 2));
    EXPECT_EQ(server().commands("getAllInformationById").back().field("userId"), "99");
}

// WeChat grants a login the runner asked for before logging in by phone: logout ends the web
// requests that follow, with every other request of the user.
TEST_F(ProfileTab, LogoutEndsTheWeChatLoginsWebRequests) {
    const std::string tokenPath = "/sns/oauth2/access_token";
    const std::string profilePath = "/sns/userinfo";
    kit::Settings::shared().set("wechat.apiBaseUrl", server().baseUrl());
    server().page(tokenPath, R"({"access_token":"tok","expires_in":7200,"openid":"o1"})");
    server().page(profilePath, R"({"openid":"o1","nickname":"阿跑","sex":1})");
    showWithHomeRecord();
    ZQThirdLogin::defaultThirdLoginManager()->weixinLogin();
    const auto& asked = kit::WeChatClient::shared().authRequests();
    ASSERT_FALSE(asked.empty());
    ASSERT_TRUE(
        device.openURL(kit::WeChatClient::shared().makeAuthResponseURL("c0de", asked.back().state, 0)));

    ASSERT_TRUE(ui().tapInRow("tableView", kit::IndexPath::forRow(0, bottomSection), "btnQuite"));
    ASSERT_TRUE(ui().tap("btnOK"));
    settle();
    // The token request may have left before the logout tap, so it is not forbidden here. The
    // profile request comes after the token's answer and must not be sent. Targets carry a query,
    // hence the prefix test.
    for (const ReceivedGet& get : server().gets()) {
        EXPECT_FALSE(get.target.starts_with(profilePath)) << get.target;
    }
}

}  // namespace

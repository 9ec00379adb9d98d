/*
 * Runs a scripted phone through each pairing of a screen description and a phone size, and checks
 * that the screen's controls can be reached there. The size goes into the shared settings and the
 * server's replies are prepared before a script runs; the road then leads to the screen, with an
 * optional push or collection item as its last step. Two checks follow while that screen is still
 * open: one walks the live view tree for controls past the edges, the other compares the printed
 * controls with the words of the screen's events. The events run last, because many of them leave
 * the screen or change what it shows.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "ScriptedPhone.h"
#include "kit/foundation/Settings.h"
#include "kit/ui/Application.h"
#include "kit/ui/Control.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/Storyboard.h"
#include "kit/ui/TextInput.h"
#include "kit/ui/Window.h"

namespace {
// Named apart from the roads and helpers of the folder's other tests, built with them as one.
namespace everySize {

// Every screen on every phone the application is laid out for: the road to it, then every control
// placed on it reached and acted on (tapped, typed into, scrolled to where the screen scrolls), each
// standing wholly within the screen's width, and its height where nothing scrolls it.
struct SizedScreen {
    // Becomes the first half of the generated test's name, so it must be unique in the table and
    // hold only letters, digits or underscores, as GoogleTest requires.
    std::string name;
    // The name expected after the word "screen" in the printout; the test stops if the road ended
    // anywhere else.
    std::string screen;
    // From the runner's login, or from the phone's start when `fromStart`, to the screen.
    std::string road;
    // Script lines run once the checks have passed over the screen. They are also read as text: a
    // placed control counts as acted on only if its name stands here as a whole word, or as `tab
    // N` for a frame button.
    std::string acts;
    // When true the login script is left out, so the road itself has to launch the application, as
    // the Login entry's road does with its closing `launch`.
    bool fromStart = false;
    // The storyboard id of a screen no control opens, pushed over the road's end as the storyboard
    // would push it.
    std::string pushed = {};
    // Replies of the server other than the canned ones, by opType.
    std::map<std::string, std::string> replies = {};
    // A collection whose last item opens the screen at the road's end: as many items as the
    // screen's width holds.
    std::string lastItemOf = {};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// type. Failure messages then show the short name in place of the whole scripts.
void PrintTo(const SizedScreen& c, std::ostream* out) {
    *out << c.name;
}

// Width and height in the units of the `screen.width` and `screen.height` settings, the same ones
// the edge checks compare against.
struct PhoneSize {
    int width;
    int height;
};

// {320, 480} gives "320x480". The result goes into test names as well as messages, so it has to
// keep to letters and digits.
std::string nameOf(const PhoneSize& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// Found through the type's namespace, like the one for SizedScreen, and gives failure messages the
// same text as the test's name.
void PrintTo(const PhoneSize& size, std::ostream* out) {
    *out << nameOf(size);
}

// The words of the events, `tab N` naming the frame's button N.
std::set<std::string> wordsOf(const std::string& acts) {
    // Matches only a whole line made of `tab` and a single digit from 0 to 3. Being static, the
    // pattern is compiled once and shared by the later calls.
    static const std::regex tab(R"(^tab ([0-3])$)");
    std::set<std::string> words;
    std::istringstream lines(acts);
    for (std::string line; std::getline(lines, line);) {
        std::smatch index;
        if (std::regex_match(line, index, tab)) {
            // The script says `tab 2` while the printout names the button itself, so the line is
            // translated: `tab 2` adds "tabButton2", which placedControls can then be matched
            // against.
            words.insert("tabButton" + index[1].str());
        }
        // The line is also split at white space, whatever it was: `tap btnShare` adds "tap" and
        // "btnShare". Verbs and typed values land in the set too, which matters only if a control
        // bears such a name. A row's control such as `tableView[1,4].fansBtn` stays one word and
        // does not stand for a plain `fansBtn`.
        std::istringstream parts(line);
        for (std::string word; parts >> word;) {
            words.insert(word);
        }
    }
    return words;
}

// The buttons and inputs of the screen `screen` printed last, outside table rows, that it does not
// flag out of reach: the controls the screen places where a finger goes.
std::set<std::string> placedControls(const std::string& shown) {
    // The name runs from the line's start to the first space and may hold no `[`. That bracket is
    // what leaves out table rows, whose controls are named like `tableView[0,2].commentBtn`.
    static const std::regex control(R"(^([^ \[]+) (button|field|textview) ".*")");
    std::set<std::string> names;
    // Reads from the last "screen " on, so an earlier printout in the same text is ignored. The
    // text must contain one, since substr throws on npos; the test asserts the screen's name
    // before calling this.
    std::istringstream lines(shown.substr(shown.rfind("screen ")));
    for (std::string line; std::getline(lines, line);) {
        std::smatch parts;
        // A control flagged as off screen or covered is dropped here, so the events need not
        // mention it. The edge check does not use these flags: strayControls works from the views'
        // own frames.
        if (std::regex_search(line, parts, control) && line.find("off screen") == std::string::npos &&
            line.find("covered by") == std::string::npos) {
            // The set keeps a name once, so two controls printed under the same name are both
            // satisfied by one mention in the events.
            names.insert(parts[1]);
        }
    }
    return names;
}

// How the views around a control move it: a scroll view whose content is wider than itself turns
// pages across, any scroll view brings what lies below into view.
struct Around {
    // The view's frame carried up to window coordinates, with the scroll positions as they stand
    // at the time of the call.
    kit::Rect inWindow;
    // Set as soon as one scroll view above has content wider than its own bounds; the sideways
    // check is then waived.
    bool pagesAcross = false;
    // Set by any scroll view above, even one whose content fits its height; the check of top and
    // bottom is then waived.
    bool scrolls = false;
};

// Starts from the view's frame, which is in its parent's coordinates, and climbs to the root,
// converting at each step. The climb begins at the superview, so a view that scrolls its own
// content is not counted as scrolled by it.
Around around(const kit::View& view) {
    Around where{view.frame()};
    for (const kit::View* parent = view.superview(); parent; parent = parent->superview()) {
        // The content point drawn at the parent's top left corner. It is subtracted while the
        // parent's frame origin is added: a control at x 340 inside a scroll view at x 0 that is
        // scrolled to 320 comes out at x 20. For a scroll view the content offset takes the place
        // of the bounds origin.
        kit::Point shown = parent->bounds().origin;
        if (auto* scrolled = dynamic_cast<const kit::ScrollView*>(parent)) {
            shown = scrolled->contentOffset();
            where.scrolls = true;
            where.pagesAcross = where.pagesAcross || scrolled->contentSize.width > scrolled->bounds().width();
        }
        where.inWindow =
            where.inWindow.offsetBy(parent->frame().minX() - shown.x, parent->frame().minY() - shown.y);
    }
    return where;
}

// The shown controls and inputs of the window, those in table rows included, that stand partly or
// wholly past the screen's sides, or past its top or bottom where nothing scrolls them into view:
// a finger reaches only part of them, or none.
std::vector<std::string> strayControls(const kit::View& root) {
    // Returning before the children are visited leaves out the whole subtree: a visible button
    // inside a hidden or almost transparent view is no target for a finger either.
    if (root.hidden || root.alpha < 0.01) {
        return {};
    }
    // The tab frame's last button is drawn 2·s past the screen's edge on every phone, its bar
    // cutting it there: 93·s of it stand within reach.
    static const std::set<std::string> drawnPastTheEdge = {"tabButton3"};
    std::vector<std::string> strays;
    // Both types are tried, so that inputs are measured along with controls. The exempt identifier
    // skips only that view's own measurement; its subviews are still visited below.
    if ((dynamic_cast<const kit::Control*>(&root) || dynamic_cast<const kit::TextInput*>(&root)) &&
        !drawnPastTheEdge.contains(root.identifier)) {
        const kit::Screen& screen = kit::Screen::mainScreen();
        const Around where = around(root);
        const kit::Rect& at = where.inWindow;
        // The edges are inclusive and there is no tolerance: on a screen 320 wide a control ending
        // at 320 passes, and one ending at 320.5 is reported unless an ancestor pages across.
        const bool across = where.pagesAcross || (at.minX() >= 0 && at.maxX() <= screen.width());
        const bool down = where.scrolls || (at.minY() >= 0 && at.maxY() <= screen.height());
        if (!across || !down) {
            std::ostringstream line;
            // A control without an identifier is described by its kind and displayed text, so that
            // the failure message still tells which one it was.
            line << (root.identifier.empty() ? root.kind() + " \"" + root.displayText() + "\""
                                             : root.identifier)
                 << " at " << at.minX() << "," << at.minY() << " to " << at.maxX() << "," << at.maxY();
            strays.push_back(line.str());
        }
    }
    // Children are visited whether or not the parent itself strayed, so a control and another one
    // inside it can both be listed.
    for (const auto& child : root.subviews()) {
        const std::vector<std::string> inside = strayControls(*child);
        strays.insert(strays.end(), inside.begin(), inside.end());
    }
    return strays;
}

// How many items `screen` shows in that collection.
int itemsOf(const std::string& shown, const std::string& collection) {
    // The name goes into a pattern, so its brackets, dots and commas are escaped first:
    // `tableView[0,1].supportCollect` becomes `tableView\[0\,1\]\.supportCollect`. Unescaped,
    // `[0,1]` would match a single character and the line would not be found.
    const std::regex items(std::regex_replace(collection, std::regex(R"([\[\].,])"), R"(\$&)") +
                           R"( collection "(\d+) items")");
    std::smatch count;
    // Gives 0 when no line matches. The caller subtracts one to get the last index, so it relies
    // on the collection being shown with at least one item.
    return std::regex_search(shown, count, items) ? std::stoi(count[1]) : 0;
}

// Each parameter pairs one screen with one phone size. ScriptedPhone supplies the script runner,
// the login script and the device whose server answers.
class ScreenSizeSimTest : public ::testing::TestWithParam<std::tuple<SizedScreen, PhoneSize>>,
                          protected ScriptedPhone {
  protected:
    void SetUp() override {
        // Both settings are written for each case before its script starts, so a size left by the
        // previous case does not carry over.
        const PhoneSize& size = std::get<1>(GetParam());
        kit::Settings::shared().set("screen.width", kit::Value(size.width));
        kit::Settings::shared().set("screen.height", kit::Value(size.height));
        // The canned answers come first and the case's own replies after them, so that a reply for
        // an opType the canned server also answers is the one set last.
        answerAsTheCannedServer();
        for (const auto& [opType, reply] : std::get<0>(GetParam()).replies) {
            device.server().reply(opType, FakeReply::xml(reply));
        }
    }

    // Opens a screen that has no control leading to it. It depends on the key window's root being
    // the navigation controller, so the road has to have got that far.
    static void push(const std::string& storyboardId) {
        auto frame = std::dynamic_pointer_cast<kit::NavigationController>(
            kit::Application::shared().keyWindow()->rootViewController());
        // A failed ASSERT returns from this helper only, not from the test that called it. The
        // test then goes on to its own assertion on the screen's name.
        ASSERT_TRUE(frame);
        frame->pushViewController(
            kit::Storyboard::main().instantiateViewControllerWithIdentifier(storyboardId), false);
    }
};

// Stray and unmentioned controls are reported as non-fatal failures, so one run lists them all and
// still goes on to the events. Only a wrong screen ends the test early.
TEST_P(ScreenSizeSimTest, EveryControlIsReachedAndActedOn) {
    const SizedScreen& c = std::get<0>(GetParam());
    // The login script is put in front of the road and both run as one script. An empty road, as
    // in the pushed screens' entries, leaves the runner where login ends.
    run((c.fromStart ? "" : loginScript) + c.road);
    if (!c.pushed.empty()) {
        push(c.pushed);
    }
    if (!c.lastItemOf.empty()) {
        // How many items fit depends on the phone's width, so the index cannot be written into the
        // road. The inner run prints the screen first and the count is read from it: "7 items"
        // leads to `item tableView[0,1].supportCollect 6`.
        run("item " + c.lastItemOf + " " + std::to_string(itemsOf(run("screen\n"), c.lastItemOf) - 1) +
            "\nwait 1\n");
    }
    // Waits once more before printing, which gives a pushed screen time to settle, and keeps the
    // text for both the checks and their messages.
    const std::string shown = run("wait 1\nscreen\n");
    // Fatal on purpose of the later checks: on another screen they would compare that screen's
    // controls with events meant for this one.
    ASSERT_TRUE(shows(shown, "screen " + c.screen)) << shown;
    const std::set<std::string> acted = wordsOf(c.acts);
    // Looks at the whole window, table rows included, while the loop over placedControls leaves
    // rows out. A control in a row must therefore stand within the edges, but need not be named in
    // the events.
    for (const std::string& stray : strayControls(*kit::Application::shared().keyWindow())) {
        ADD_FAILURE() << stray << " stands past the screen's edge\n" << shown;
    }
    for (const std::string& name : placedControls(shown)) {
        EXPECT_TRUE(acted.contains(name)) << name << " is not acted on\n" << shown;
    }
    // Has to come after both checks, since events such as `tap backBtn` leave the screen that they
    // examine.
    run(c.acts);
}

// Roads shared by several screens.
const std::string toMessages = "tab 0\nwait 1\nrow tableView 1 1\nwait 1\n";
// Roads are joined as plain text, so each has to end in a newline or the next command would run
// into its last line.
const std::string toSeekFriends = "tab 0\nwait 1\nrow tableView 1 0\nwait 1\n";
const std::string toCircleForm = "tab 0\nwait 1\nrow tableView 2 0\nwait 1\n";
const std::string toMyCircles = "tab 0\nwait 1\nrow tableView 0 1\nwait 1\n";
// Built from the road above it. Globals of one file are initialised from top to bottom, so a road
// must stand below those it uses; otherwise it would read a string not yet constructed.
const std::string toOwnCircle = toMyCircles + "row mineTableView 0\nwait 1\n";
const std::string toPostList = toOwnCircle + "row tableView 3\nwait 1\n";
const std::string toComposer = toPostList + "tap issueBtn\nwait 1\n";
const std::string toPost = toPostList + "row totalTable 0\nwait 1\n";
const std::string toProfileEditing = "tab 3\nwait 1\nrow tableView 0 1\nwait 1\n";
const std::string toDiary = "tab 3\nwait 1\nscroll tableView 1 1\nrow tableView 1 1\nwait 1\n";
const std::string toPaidActivity = "tab 2\nwait 1\nrow tableView 1\nwait 1\n";
const std::string toPaidForm = toPaidActivity + "tap btnJoin\nwait 1\n";

// More supporters than the widest phone's strip holds: its last slot opens the whole list.
std::string supporters() {
    std::string items;
    // Makes twelve items with the ids 2000 to 2011, so each supporter is a different user of the
    // same post.
    for (int n = 0; n < 12; ++n) {
        const std::string id = std::to_string(2000 + n);
        items += "<item><rt>0</rt><postId>P1</postId><userId>" + id + "</userId><userName>跑友" + id +
                 "</userName></item>";
    }
    return "<rs>" + items + "</rs>";
}

// Entries are filled by position, so one that needs replies must also spell out `false` and an
// empty `pushed` before them. Where an event leaves the screen, the following lines come back to
// it before using its remaining controls: PostComposer taps `backBtn`, then `issueBtn` to reopen
// the composer. A control added to a screen has to be named in that entry's events, or the test
// fails on the sizes where it is printed within reach.
const SizedScreen screens[] = {
    {"Login", "LoginViewController", "app wechat 1\napp qq 1\nlaunch\n",
     R"(tap btnTabLogin
tap btnTabRegister
type tfUserPhone 13800138000
type tfUserPassword runner123
type tfRegisterCode 1234
tap replceBtn
wait 60
tap getRegisterBtn
wait 1
tap btnOK
tap weiChatBtn
wechat deny
tap QQBtn
wait 1
app qq 0
relaunch
tap weiXinBtn1
wechat deny
app wechat 0
relaunch
tap QQBtn1
wait 1
tap btnTabLogin
type tfUserPhone 13800138000
type tfUserPassword runner123
tap loginBtn
wait 1
)",
     true},
    {"Register", "RegisterViewController", "", R"(type phoneText 13800138000
type passwordText runner123
tap codeBtn
wait 1
type codeText 1234
tap registerBtn
wait 1
tap btnBack
)",
     false, "RegisterViewController"},
    {"ForgetPassword", "ForgetPwdViewController", "", "tap 返回\n", false, "ForgetPwdViewController"},
    {"WebPage", "VantuWebViewController", "", "back\n", false, "VantuWebViewController"},
    // The tab frame's buttons on each of its four screens.
    {"RunScreen", "HomePageViewController", "tab 1\nwait 1\n", R"(tap btnShare
alert 4
tap doMyPosition
tap doPointBtn
tap doPointBtn
tap btnGo
wait 4
fix 31.2300 121.4700 5
wait 5
tap btnGo
tap doBtnContinue
tap btnGo
tap doBtnStop
wait 1
back
wait 1
tab 0
tab 2
tab 3
tab 1
)"},
    {"CirclesHub", "GuildInteractionViewController", "tab 0\nwait 1\n", R"(tap scrollView
wait 1
back
wait 1
scroll tableView 1 1
row tableView 1 1
wait 1
back
wait 1
tab 1
tab 2
tab 3
tab 0
)"},
    {"Activities", "ActivityViewController", "tab 2\nwait 1\n", R"(tap typeTwo
wait 1
tap typeThree
wait 1
tap typeOnce
wait 1
scroll tableView 3
row tableView 3
wait 1
back
wait 1
tab 0
tab 1
tab 3
tab 2
)"},
    {"Profile", "MineViewController", "tab 3\nwait 1\n", R"(row tableView 0 1
wait 1
back
wait 1
scroll tableView 3 1
row tableView 3 1
tap maleBtn
row tableView 3 1
tap femaleBtn
scroll tableView 4 1
tap tableView[1,4].fansBtn
wait 1
back
wait 1
tap tableView[1,4].followBtn
wait 1
back
wait 1
scroll tableView 0 2
tap tableView[2,0].btnQuite
tap cancelBtn
tab 0
tab 1
tab 2
tab 3
)"},
    {"ProfileEditing", "MineChangeInfoViewController", toProfileEditing, R"(scroll tableView 3 1
tap tableView[1,3].headBtn
alert 2
scroll tableView 4 1
row tableView 4 1
wait 1
back
wait 1
tap backBtn
wait 1
)"},
    {"ProfileField", "MineChangingViewController",
     toProfileEditing + "scroll tableView 1 1\nrow tableView 1 1\nwait 1\n",
     R"(tap backBtn
wait 1
scroll tableView 1 1
row tableView 1 1
wait 1
clear textField
type textField 晨跑
tap btnOK
wait 1
)"},
    {"Password", "ChangePasswordViewController",
     toProfileEditing + "scroll tableView 4 1\nrow tableView 4 1\nwait 1\n",
     R"(tap backBtn
wait 1
scroll tableView 4 1
row tableView 4 1
wait 1
type oldPass runner123
type pass runner456
type rePass runner456
tap saveBtn
wait 1
)"},
    {"RunDiary", "SportRecordViewController", toDiary, R"(tap btnLeft
wait 1
tap btnRight
wait 1
tap btnShare
alert 4
row tableView 0
wait 1
back
wait 1
tap btnBack
wait 1
)"},
    {"RunDetails", "RecordDetailsViewController", toDiary + "row tableView 0\nwait 1\n", R"(tap 详情
tap 配速
tap 图表
tap 轨迹
tap btnShare
alert 5
tap btnBack
wait 1
)"},
    {"CirclesToPostARunInto", "MineGuildViewController",
     toDiary + "row tableView 0\nwait 1\ntap btnShare\ntap 分享到圈子\nwait 1\n", R"(tap btnBack
wait 1
tap btnShare
tap 分享到圈子
wait 1
row tableView 0
tap cancelBtn
row tableView 0
tap issueBtn
wait 1
)"},
    {"CirclesHome", "GuildRootViewController", toMyCircles, R"(tap hallBtn
wait 1
tap mineBtn
wait 1
row mineTableView 0
wait 1
back
wait 1
tap serchBtn
wait 1
back
wait 1
tap createBtn
wait 1
back
wait 1
tap backBtn
wait 1
)"},
    {"CirclesOfAType", "GuildTypeViewController",
     "tab 0\nwait 1\nrow tableView 0 0\nwait 1\nrow tableView 0\nwait 1\n",
     R"(row tableView 0
wait 1
back
wait 1
tap backBtn
wait 1
)"},
    {"CircleSearch", "GuildSearchViewController", toMyCircles + "tap serchBtn\nwait 1\n",
     R"(type textField 钱塘江
tap searchBtn
wait 1
row tabLeView 0
wait 1
back
wait 1
tap backBtn
wait 1
)"},
    // A circle the runner has not joined, opened from the banner: its join button shows.
    {"CircleHome",
     "GuildDetailsViewController",
     "tab 0\nwait 1\ntap scrollView\nwait 1\n",
     R"(row tableView 2
wait 1
back
wait 1
scroll tableView 6
tap 申请加入
wait 1
tap btnBack
wait 1
)",
     false,
     "",
     {{"findSocInfoBySocId",
       "<rs><rt>0</rt><socId>3004</socId><socName>钱塘江跑团</socName>"
       "<regUserId>2003</regUserId></rs>"}}},
    {"CircleMembers", "GuildMemberViewController", toOwnCircle + "row tableView 2\nwait 1\n",
     R"(scroll tableView 3
swipe tableView 3
tap 剔除圈子
wait 1
tap backBtn
wait 1
)"},
    {"JoinRequests", "GuildVerifyViewController",
     toOwnCircle + "scroll tableView 5\nrow tableView 5\nwait 1\n",
     R"(tap tableView[0,0].acceptBtn
wait 1
row tableView 0
wait 1
back
wait 1
tap backBtn
wait 1
)"},
    {"CircleDescription", "GuildBrieflyViewController", toOwnCircle + "row tableView 1\nwait 1\n",
     R"(tap backBtn
wait 1
row tableView 1
wait 1
type textField 跑
tap saveBtn
wait 1
)"},
    {"CircleCreation", "GuildCreateViewController", toCircleForm, R"(tap guildHead
tap 从相册中选取
pick 1
wait 1
type guildText 运河晨跑队
tap loadbackView
row tableView 2
wait 1
back
wait 1
row tableView 3
wait 1
back
wait 1
scroll tableView 4
tap 创建
alert 0
wait 1
tap btnBack
wait 1
)"},
    {"CircleTypeChoice", "GuildCreateTypeViewController", toCircleForm + "row tableView 3\nwait 1\n",
     R"(tap btnBack
wait 1
row tableView 3
wait 1
row tableView 0
wait 1
)"},
    {"PostList", "TopicDetailsViewController", toPostList, R"(tap dataBtn
wait 1
back
wait 1
scroll totalTable 2
tap totalTable[0,2].supportBtn
wait 1
tap totalTable[0,2].commentBtn
wait 1
back
wait 1
scroll totalTable 0
tap issueBtn
wait 1
back
wait 1
tap backBtn
wait 1
)"},
    {"PostComposer", "TopicNoteViewController", toComposer, R"(tap backBtn
alert 0
wait 1
tap issueBtn
wait 1
type commentText 晨跑
tap loadbackView
item conllection 0
tap 从相册中选取
pick 1
wait 1
tap issueCommentBtn
wait 1
)"},
    {"PicturePreview", "EKEPreviewViewController",
     toComposer + "item conllection 0\ntap 从相册中选取\npick 2\nwait 1\nitem conllection 0\nwait 1\n",
     R"(tap btnDelete
alert 0
wait 1
tap btnSave
wait 1
item conllection 0
wait 1
tap btnBack
wait 1
)"},
    {"Post", "TopicNoteReplyViewController", toPost, R"(tap hostBtn
wait 1
tap hostBtn
wait 1
tap moreBtn
row menuTable 0
alert 0
scroll tableView 2
tap tableView[0,2].functionBtn
alert 1
tap tableView[0,2].commentBtn
wait 1
back
wait 1
tap addPicButton
type inputText 好
tap senderButton
wait 1
tap backBtn
wait 1
)"},
    {"ReplyFloor", "TopicFloorViewController",
     toPost + "scroll tableView 2\ntap tableView[0,2].commentBtn\nwait 1\n",
     R"(type inputText 好
tap senderButton
wait 1
tap backBtn
wait 1
)"},
    {"Supporters",
     "TopicSupportViewController",
     toPost + "scroll tableView 1\n",
     R"(row tableView 0
wait 1
back
wait 1
tap backBtn
wait 1
)",
     false,
     "",
     {{"getPostSupportUser", supporters()}},
     "tableView[0,1].supportCollect"},
    {"CircleChatRoom", "ChatRoomViewController", toOwnCircle + "row tableView 4\nwait 1\n",
     R"(type inputText 好
tap senderButton
wait 1
tap emojiKeyBtn
tap emoji_1
tap faceDelete
tap picBtn
alert 2
tap backBtn
wait 1
)"},
    // The photo browser, opened from a post's picture and from a picture message, and left.
    {"PhotosOfAPost", "PhotoBrowser", toPostList + "tap totalTable[0,0].notePicture0\nwait 1\n",
     "tap doneButton\nwait 1\ntap backBtn\nwait 1\n"},
    {"PhotosOfAMessage",
     "PhotoBrowser",
     toMessages + "row recentTable 0\nwait 1\nrow chatTableView 1\nwait 1\n",
     "tap doneButton\nwait 1\ntap backBtn\nwait 1\n",
     false,
     "",
     {{"getIosMsgList",
       "<rs><rt>0</rt><messages><item><userId>2002</userId><userName>林小跑</userName>"
       "<userMsg>http://127.0.0.1:9/vt/photo1.jpg</userMsg><type>1</type>"
       "<sendtime>2016-05-06 07:15:00</sendtime></item></messages></rs>"}}},
    {"Messages", "ChatHomeViewController", toMessages, R"(row recentTable 0
wait 1
back
wait 1
tap friendBtn
wait 1
type searchField 林
tap searchClearBtn
tap recieveBtn
wait 1
tap recentBtn
wait 1
tap backBtn
wait 1
)"},
    {"FriendChat", "ChatViewController", toMessages + "row recentTable 0\nwait 1\n", R"(type inputText 好
tap senderButton
wait 1
tap emojiKeyBtn
tap emoji_1
tap faceDelete
tap picBtn
alert 2
tap backBtn
wait 1
)"},
    {"PersonPage", "PersonInfoViewController",
     toMessages + "tap friendBtn\nwait 1\nrow chatHomeTable 0 1\nwait 1\n", "tap backBtn\nwait 1\n"},
    {"Fans", "FansViewController",
     "tab 3\nwait 1\nscroll tableView 4 1\ntap tableView[1,4].fansBtn\nwait 1\n",
     "row fansTab 0\nwait 1\ntap backBtn\nwait 1\n"},
    {"Follows", "FocusViewController",
     "tab 3\nwait 1\nscroll tableView 4 1\ntap tableView[1,4].followBtn\nwait 1\n",
     "row focusTab 0\nwait 1\ntap backBtn\nwait 1\n"},
    {"FindingFriends", "SeekTypeViewController", toSeekFriends,
     "row tableView 0\nwait 1\nback\nwait 1\ntap backBtn\nwait 1\n"},
    {"FriendSearch", "LookForViewController", toSeekFriends + "row tableView 0\nwait 1\n", R"(tap backBtn
wait 1
row tableView 0
wait 1
type lookTextField 林
wait 1
tap resignBtn
tap cancelBtn
wait 1
)"},
    {"AddressBook", "AddressBookViewController",
     toSeekFriends + "contacts 晨跑者 13800138000\nrow tableView 1\nwait 1\n",
     "row tableView 0\nwait 1\nback\nwait 1\ntap backBtn\nwait 1\n"},
    {"Activity", "JoinActivityViewController", toPaidActivity, R"(tap btnShare
alert 4
tap btnJoin
wait 1
back
wait 1
tap btnBack
wait 1
row tableView 0
wait 1
tap btnJoin
tap cancelBtn
tap btnJoin
tap btnOK
wait 1
)"},
    {"PaidForm", "ActivityPayViewController", toPaidForm, R"(row tableView 2
wait 1
back
wait 1
scroll tableView 9
row tableView 9
tap btnPay
wait 1
tap btnOK
tap backBtn
wait 1
)"},
    {"FormField", "SetSlefInfoViewController", toPaidForm + "row tableView 2\nwait 1\n", R"(tap backBtn
wait 1
row tableView 2
wait 1
type text 13800138000
tap btn
wait 1
)"},
    {"OwnActivities", "MyActivityViewController",
     "tab 3\nwait 1\nscroll tableView 2 1\nrow tableView 2 1\nwait 1\n",
     R"(scroll tableView 0 2
row tableView 0 2
wait 1
back
wait 1
tap backBtn
wait 1
)"},
};

// Each size adds one case for every entry of the table. If a wider one is added, the twelve items
// from supporters() must still outnumber what its strip holds, or the last item would no longer
// open the whole list.
const PhoneSize phoneSizes[] = {{320, 480}, {320, 568}, {375, 667}, {414, 736}};

// Combine crosses the two lists, so screens and sizes can be added independently of each other.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenSizeSimTest,
                         ::testing::Combine(::testing::ValuesIn(screens), ::testing::ValuesIn(phoneSizes)),
                         [](const auto& info) {
                             // Login on {320, 480} becomes "Login320x480". GoogleTest rejects
                             // duplicate names, so two entries may not share both a name and a
                             // size.
                             return std::get<0>(info.param).name + nameOf(std::get<1>(info.param));
                         });

}  // namespace everySize
}  // namespace

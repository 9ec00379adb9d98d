/*
 * Drives the activity page through its user interface against a fake server and checks what is
 * sent, how the join button looks and which dialog or toast follows. A test stubs the server's
 * reply first, opens or pushes the page with an activity, then goes through the confirmation and
 * the phone dialog, whose submission sends applyFreeActivity. An accepted sign-up or a matching
 * payment closes the button, while a refusal leaves it active. Stalled replies let a test leave
 * the page and return while the sign-up is still pending.
 */
#include <gtest/gtest.h>

#include "activities/ActivityPayViewController.h"
#include "activities/InputDialogView.h"
#include "activities/JoinActivityViewController.h"
#include "kit/clients/QQClient.h"
#include "kit/clients/WeChatClient.h"
#include "kit/ui/URLCache.h"
#include "tests/src/activities/ActivityFixture.h"
#include "tests/support/UnusableCodeReply.h"
#include "ui/DialogWithOkView.h"

namespace {

class JoinActivity : public ActivityFixture {
  protected:
    // The web page is stubbed before the screen is shown, because the web view already holds its
    // request when this returns. The default nil passFlag stands for a page not opened from the
    // user's own activities.
    std::shared_ptr<JoinActivityViewController> open(std::shared_ptr<ActivityInfo> info,
                                                     kit::Value passFlag = {}) {
        server().page(activityPagePath, "<html>activity</html>");
        return show<JoinActivityViewController>("JoinActivityViewController",
                                                [&](JoinActivityViewController& page) {
                                                    page.passInfo = std::move(info);
                                                    page.passFlag = std::move(passFlag);
                                                });
    }
    // Through the confirmation and the phone dialog, up to the sent command.
    void signUpWith(const std::string& phone) {
        // A failed ASSERT ends only this helper, so the calling test carries on. btnOK is tapped
        // twice: the first tap confirms the question and brings up the phone dialog, the second
        // submits the phone.
        ASSERT_TRUE(ui().tap("btnJoin"));
        ASSERT_TRUE(ui().tap("btnOK"));
        ASSERT_TRUE(ui().type("txPhone", phone));
        ASSERT_TRUE(ui().tap("btnOK"));
    }
    // The activity's page pushed over `below`, its web page served.
    std::shared_ptr<JoinActivityViewController> pushPage(kit::ViewController& below,
                                                         const std::shared_ptr<ActivityInfo>& info) {
        server().page(activityPagePath, "<html>activity</html>");
        auto page = std::dynamic_pointer_cast<JoinActivityViewController>(
            kit::Storyboard::main().instantiateViewControllerWithIdentifier("JoinActivityViewController"));
        // Yields null if the storyboard builds some other class, and then nothing is pushed. below
        // must already sit in a navigation controller, since that is what takes the page.
        if (page) {
            page->passInfo = info;
            below.navigationController()->pushViewController(page, false);
        }
        return page;
    }
    static bool joinClosed(const JoinActivityViewController& page, const std::string& title) {
        return !page.btnJoin->hidden && !page.btnJoin->userInteractionEnabled &&
               page.btnJoin->currentTitle() == title;
    }
};

struct LookCase {
    const char* applyAble;
    const char* isOver;
    const char* state;
    bool fromMyActivities;
    bool hidden;
    const char* closedTitle;  // nullptr: active
};

class JoinButtonLook : public JoinActivity, public ::testing::WithParamInterface<LookCase> {};

TEST_P(JoinButtonLook, FollowsTheActivitysFlags) {
    const LookCase& look = GetParam();
    auto info = activity("0");
    info->applyAble = look.applyAble;
    info->isOver = look.isOver;
    info->state = look.state;
    auto page = open(info, look.fromMyActivities ? kit::Value("1") : kit::Value());
    EXPECT_EQ(page->btnJoin->hidden, look.hidden);
    EXPECT_EQ(page->btnJoin->cornerRadius, 5);
    if (look.closedTitle) {
        EXPECT_TRUE(joinClosed(*page, look.closedTitle));
    } else {
        // The hidden rows come here as well: a hidden join button keeps its enabled state and its
        // ordinary title.
        EXPECT_TRUE(page->btnJoin->userInteractionEnabled);
        EXPECT_EQ(page->btnJoin->currentTitle(), "我要报名");
    }
}

// The rows fix which flag wins. applyAble "0" hides the button even with isOver and state both
// "1". isOver "1" beats state "1", so the title is 活动已经结束 and not 已经参加; with isOver "0" the state
// decides. The last row differs from the one before it only in where the page was opened from, and
// that alone hides the button.
INSTANTIATE_TEST_SUITE_P(Flags, JoinButtonLook,
                         ::testing::Values(LookCase{"0", "1", "1", false, true, nullptr},
                                           LookCase{"1", "1", "1", false, false, "活动已经结束"},
                                           LookCase{"1", "0", "1", false, false, "已经参加"},
                                           LookCase{"1", "0", "0", false, false, nullptr},
                                           LookCase{"1", "0", "0", true, true, nullptr}));

TEST_F(JoinActivity, LoadsThePageUncachedAndHidesTheOverlayWhenItArrives) {
    // An entry for an unrelated address is put in the shared cache, so its absence later shows
    // that opening the page empties the cache and does not merely bypass it for this request.
    kit::URLCache::sharedURLCache().storeCachedResponse("http://old.example/", {200, "stale"});
    auto page = open(activity("0"));
    const kit::WebRequest& request = *page->webView->request();
    EXPECT_EQ(request.url, server().baseUrl() + activityPagePath);
    EXPECT_EQ(request.cachePolicy, kit::WebRequest::CachePolicy::ReloadIgnoringLocalAndRemoteCacheData);
    EXPECT_EQ(request.timeoutInterval, 15);
    EXPECT_EQ(request.headers.at("Cache-Control"), "no-cache");
    EXPECT_TRUE(page->webView->scalesPageToFit);
    EXPECT_FALSE(kit::URLCache::sharedURLCache().cachedResponseForURL("http://old.example/"));
    EXPECT_FALSE(page->showLoad->loadImage()->hidden);
    ASSERT_TRUE(waitFor([&] { return page->showLoad->loadImage()->hidden; }));
    EXPECT_EQ(page->webView->pageContent(), "<html>activity</html>");
    EXPECT_TRUE(page->showLoad->noContentImage()->hidden);
}

TEST_F(JoinActivity, APageThatCannotLoadShowsNoContent) {
    auto info = activity("0");
    // Replaces the activity's address, so the page that open() serves is not the one loaded and
    // the load fails.
    info->url = "http://127.0.0.1:9/unreachable";
    auto page = open(info);
    ASSERT_TRUE(waitForToast("网络不给力"));
    EXPECT_TRUE(page->showLoad->loadImage()->hidden);
    EXPECT_FALSE(page->showLoad->noContentImage()->hidden);
}

TEST_F(JoinActivity, FreeSignUpAsksThenSendsTheEscapedPhoneAndClosesTheButton) {
    server().reply("applyFreeActivity", FakeReply::xml(reply("<rt>0</rt>")));
    // Priced below one yuan: joined the free way.
    auto page = open(activity("0.5"));
    ASSERT_TRUE(ui().tap("btnJoin"));
    EXPECT_EQ(DialogWithOkView::defaultView()->lbText->text(), "确定参加活动?");
    ASSERT_TRUE(ui().tap("btnOK"));
    auto phoneDialog = InputDialogView::defaultView();
    ASSERT_TRUE(phoneDialog->isShown());
    EXPECT_FALSE(DialogWithOkView::defaultView()->isShown());

    // Submitting an empty field shows the warning label and sends nothing, and the dialog stays up
    // for the typing that follows, which takes the warning away.
    ASSERT_TRUE(ui().tap("btnOK"));
    EXPECT_TRUE(ui().isShown("lbWPhone"));
    EXPECT_TRUE(server().commands("applyFreeActivity").empty());
    // The limit of eleven applies to the typed text, here seven characters; the escaped phone in
    // the command is seventeen characters long.
    ASSERT_TRUE(ui().type("txPhone", "138&<1>"));
    EXPECT_FALSE(ui().isShown("lbWPhone"));
    ASSERT_TRUE(ui().tap("btnOK"));
    EXPECT_FALSE(phoneDialog->isShown());

    ReceivedCommand command = awaitCommand("applyFreeActivity");
    // Compares the raw text, since a parsed field would give the phone back unescaped and hide
    // both the escaping and the order of the elements.
    EXPECT_EQ(
        command.raw,
        "<request><opType>applyFreeActivity</opType><userId>12</userId><runActivityId>A7</runActivityId>"
        "<phone>138&amp;&lt;1&gt;</phone></request>");
    ASSERT_TRUE(waitForDialog());
    EXPECT_EQ(dialogTexts(), std::make_pair(std::string("成功"), std::string("报名成功")));
    EXPECT_TRUE(joinClosed(*page, "已经报名"));
    EXPECT_FALSE(ui().tap("btnJoin"));
}

struct RefusalCase {
    FakeReply reply;
    const char* title;  // nullptr: no dialog
    const char* text;
};

RefusalCase refusalWithCode(const std::string& rt, const char* title, const char* text) {
    return {FakeReply::xml("<rs><rt>" + rt + "</rt></rs>"), title, text};
}

class JoinRefusal : public JoinActivity, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(JoinRefusal, IsToldAndLeavesTheButtonActive) {
    server().reply("applyFreeActivity", GetParam().reply);
    auto page = open(activity("0"));
    signUpWith("13800000000");
    awaitCommand("applyFreeActivity");
    if (GetParam().title) {
        ASSERT_TRUE(waitForDialog());
        EXPECT_EQ(dialogTexts(), std::make_pair(std::string(GetParam().title), std::string(GetParam().text)));
        ASSERT_TRUE(ui().tap("btnOK"));
    } else {
        // A dialog that must not come cannot be waited for, so pending work is given its time
        // before the check.
        settle();
        EXPECT_FALSE(dialogShown());
    }
    EXPECT_TRUE(page->btnJoin->userInteractionEnabled);
    // The overlay goes once the page's own load has ended too.
    ASSERT_TRUE(waitFor([&] { return !page->webView->isLoading(); }));
    EXPECT_TRUE(page->showLoad->loadImage()->hidden);
}

// Codes 1 to 5 each have their own text, while 6 is answered without a dialog. The replies with an
// unusable code are appended as further cases and expect what code 1 gives.
INSTANTIATE_TEST_SUITE_P(Replies, JoinRefusal,
                         ::testing::ValuesIn(UnusableCodeReply::appendedTo(
                             std::vector<RefusalCase>{
                                 refusalWithCode("1", "提示", "报名失败"),
                                 refusalWithCode("2", "提示", "用户信息错误，请稍后再试"),
                                 refusalWithCode("3", "提示", "活动已结束"),
                                 refusalWithCode("4", "提示", "你已经报名参加了这个活动，请不要重复报名"),
                                 refusalWithCode("5", "提示", "手机号码有误，请重新输入。"),
                                 refusalWithCode("6", nullptr, nullptr)},
                             // A reply without a usable code is the first refusal.
                             [](const UnusableCodeReply& unusable) {
                                 return RefusalCase{unusable.reply, "提示", "报名失败"};
                             })));

struct LeavingCase {
    const char* name;
    const char* answer;  // nullptr: the sign-up times out
    bool joined;
    const char* toast;  // nullptr: none
};

// The user signs up, then goes back from the page before the answer. The server signed the user
// up once it accepts: that is told over the screen in front, and the activity opened again shows
// it; a refusal or a time-out is told there too, as a toast.
class SignUpAfterLeaving : public JoinActivity, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(SignUpAfterLeaving, CountsOnlyWhenAccepted) {
    const LeavingCase& leaving = GetParam();
    server().reply("applyFreeActivity", FakeReply::stall());
    auto below = std::make_shared<kit::ViewController>();
    window().setRootViewController(kit::NavigationController::make(below));
    const auto info = activity("0");
    // Weak, so that the test itself does not keep the page alive: expired() after the pop then
    // shows that the pending sign-up does not hold it either.
    std::weak_ptr<JoinActivityViewController> page = pushPage(*below, info);
    signUpWith("13800000000");
    awaitCommand("applyFreeActivity");
    below->navigationController()->popViewControllerAnimated(false);
    EXPECT_TRUE(page.expired());
    if (leaving.answer) {
        server().answerStalled("applyFreeActivity", 0, FakeReply::xml(reply(leaving.answer)));
        settle();
    } else {
        // Moves the device's clock just past the request's time limit, so the time-out comes
        // without waiting for it in real time.
        device.advance(UseUrlConnect::defaultRequestTime + 1);
    }
    EXPECT_EQ(device.topScreen(), below.get());
    EXPECT_EQ(ZQShowMessage::toastTexts(),
              leaving.toast ? std::vector<std::string>{leaving.toast} : std::vector<std::string>{});
    EXPECT_EQ(dialogShown(), leaving.joined);
    if (leaving.joined) {
        EXPECT_EQ(dialogTexts(), std::make_pair(std::string("成功"), std::string("报名成功")));
        ASSERT_TRUE(ui().tap("btnOK"));
    }
    // The first page is gone, so a closed button here can only come from state kept outside it.
    // Both pages are given the same activity object.
    const auto again = pushPage(*below, info);
    EXPECT_EQ(joinClosed(*again, "已经报名"), leaving.joined);
}

// Code 4 has the same text as on an open page, but comes as a toast and not in a 提示 dialog.
// GoogleTest needs the generated case names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Endings, SignUpAfterLeaving,
    ::testing::Values(LeavingCase{"Accepted", "<rt>0</rt>", true, nullptr},
                      LeavingCase{"Refused", "<rt>4</rt>", false, "你已经报名参加了这个活动，请不要重复报名"},
                      LeavingCase{"TimedOut", nullptr, false, "网络不给力"}),
    [](const ::testing::TestParamInfo<LeavingCase>& info) { return std::string(info.param.name); });

// While a sign-up is with the server the join button takes no taps, on its page and on the
// activity's page opened again, which hears how it ends.
TEST_F(JoinActivity, ASecondSignUpWaitsForTheFirst) {
    server().reply("applyFreeActivity", FakeReply::stall());
    auto below = std::make_shared<kit::ViewController>();
    window().setRootViewController(kit::NavigationController::make(below));
    const auto info = activity("0");
    pushPage(*below, info);
    signUpWith("13800000000");
    awaitCommand("applyFreeActivity");
    EXPECT_FALSE(ui().tap("btnJoin"));
    below->navigationController()->popViewControllerAnimated(false);
    auto again = pushPage(*below, info);
    EXPECT_FALSE(ui().tap("btnJoin"));

    // With a page for this activity open again, the refusal comes as a dialog; with no such page
    // open it would be a toast.
    server().answerStalled("applyFreeActivity", 0, FakeReply::xml(reply("<rt>1</rt>")));
    ASSERT_TRUE(waitForDialog());
    EXPECT_EQ(dialogTexts(), std::make_pair(std::string("提示"), std::string("报名失败")));
    ASSERT_TRUE(ui().tap("btnOK"));
    ASSERT_TRUE(waitFor([&] { return !again->webView->isLoading(); }));
    EXPECT_TRUE(again->showLoad->loadImage()->hidden);
    server().reply("applyFreeActivity", FakeReply::xml(reply("<rt>0</rt>")));
    signUpWith("13800000000");
    // Asks for the second command, because the first sign-up's is already on record and would
    // satisfy a wait for one.
    awaitCommand("applyFreeActivity", 2);
    ASSERT_TRUE(waitFor([&] { return joinClosed(*again, "已经报名"); }));
}

TEST_F(JoinActivity, AFailedSignUpSaysSoAndKeepsTheButton) {
    // The connection drops without an answer: that gives the network toast and not the dialog of a
    // refusal, yet the button stays usable likewise.
    server().reply("applyFreeActivity", FakeReply::close());
    auto page = open(activity("0"));
    signUpWith("13800000000");
    ASSERT_TRUE(waitForToast("网络不给力"));
    ASSERT_TRUE(waitFor([&] { return !page->webView->isLoading(); }));
    EXPECT_TRUE(page->showLoad->loadImage()->hidden);
    EXPECT_TRUE(page->btnJoin->userInteractionEnabled);
}

TEST_F(JoinActivity, ThePhoneFieldStopsAtElevenCharactersAndKeepsItsTextUntilCancel) {
    open(activity("0"));
    ASSERT_TRUE(ui().tap("btnJoin"));
    ASSERT_TRUE(ui().tap("btnOK"));
    auto phoneDialog = InputDialogView::defaultView();
    // Thirteen characters are cut to the first eleven, 1380013800099 to 13800138000, and reaching
    // the limit also ends the editing.
    ASSERT_TRUE(ui().paste("txPhone", "1380013800099"));
    EXPECT_EQ(phoneDialog->txPhone->text(), "13800138000");
    EXPECT_FALSE(phoneDialog->txPhone->isFirstResponder());

    ASSERT_TRUE(ui().tap("cancelBtn"));
    EXPECT_FALSE(phoneDialog->isShown());
    EXPECT_EQ(phoneDialog->txPhone->text(), "");
}

TEST_F(JoinActivity, APaidActivityOpensTheSignUpForm) {
    auto info = activity("30");
    open(info);
    ASSERT_TRUE(ui().tap("btnJoin"));
    // The cast gives null for any other screen, hence the ASSERT before the form is used. At a
    // price of 30 the tap goes straight to the form, without the confirmation a free activity asks
    // for.
    auto* form = dynamic_cast<ActivityPayViewController*>(device.topScreen());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->activityInfo, info);
    EXPECT_FALSE(DialogWithOkView::defaultView()->isShown());
}

// A payment names the activity it paid: one naming another activity, or none, closes nothing.
TEST_F(JoinActivity, OnlyAPaymentForItsOwnActivityClosesTheButton) {
    auto page = open(activity("30"));
    for (const kit::Value& paid : {kit::Value("B9"), kit::Value()}) {
        kit::NotificationCenter::defaultCenter().postNotificationName("paySucceed", paid);
        EXPECT_TRUE(page->btnJoin->userInteractionEnabled) << paid.text();
    }
    // A7 is the activity's own id, the one a free sign-up sends as runActivityId. The button is
    // checked right after the post, so the page must react within that call.
    kit::NotificationCenter::defaultCenter().postNotificationName("paySucceed", kit::Value("A7"));
    EXPECT_TRUE(joinClosed(*page, "已经报名"));
}

TEST_F(JoinActivity, APhoneOfBlanksIsNoPhone) {
    auto page = open(activity("0"));
    // Spaces, a tab and ideographic spaces.
    signUpWith(" \t\u3000\u3000");
    // Blanks get the same warning as an empty field, so the phone is judged by what is left
    // without them, ideographic spaces included.
    EXPECT_TRUE(ui().isShown("lbWPhone"));
    settle();
    EXPECT_TRUE(server().commands("applyFreeActivity").empty());
    EXPECT_TRUE(page->btnJoin->userInteractionEnabled);
}

TEST_F(JoinActivity, SharesThePageWithTheActivityAndItsNameOnlyToQQ) {
    auto page = open(activity("0"));
    for (int choice : {0, 2}) {
        ASSERT_TRUE(ui().tap("btnShare"));
        ASSERT_TRUE(ui().answerAlert(choice));
    }
    const auto& weChat = kit::WeChatClient::shared().messageRequests();
    ASSERT_EQ(weChat.size(), 1u);
    EXPECT_EQ(weChat[0].scene, kit::WeChatMessageRequest::sceneTimeline);
    EXPECT_EQ(weChat[0].message.description, kit::Value("城市夜跑"));
    // Both messages carry the same description; only the QQ one has a title.
    EXPECT_TRUE(weChat[0].message.title.isNil());
    EXPECT_EQ(weChat[0].message.webpageUrl, page->passInfo->url);
    EXPECT_FALSE(weChat[0].message.thumbData.empty());
    const auto& qq = kit::QQClient::shared().sentMessages();
    ASSERT_EQ(qq.size(), 1u);
    EXPECT_EQ(qq[0].title, kit::Value("夜跑"));
    EXPECT_EQ(qq[0].description, kit::Value("城市夜跑"));
}

}  // namespace

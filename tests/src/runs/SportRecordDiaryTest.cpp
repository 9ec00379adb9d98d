/*
 * Drives the week diary screen of the running app against a fake server, and checks what the
 * screen asks for, shows and shares. A test scripts the reply first, opens the screen from the
 * profile screen, then taps buttons or rows and waits until the server has received the command it
 * expects. A command's arrival says nothing about its reply having been read, so tests that look
 * at rows wait for those separately. The share tests go one step further, to the WeChat client's
 * list of requests, with the picture served, absent or held back on the phone network.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "kit/clients/WeChatClient.h"
#include "kit/foundation/PhoneNetwork.h"
#include "kit/ui/Image.h"
#include "kit/ui/JpegCodec.h"
#include "kit/ui/TextPainter.h"
#include "kit/ui/URLCache.h"
#include "kit/ui/WebImageLoader.h"
#include "runs/SportTableViewCell.h"
#include "tests/src/runs/RunDetailFixture.h"

namespace {

// Two runs, with ids 71 and 72, in the order the table shows them. The text has to begin with
// exactly "<rs>", since one test skips those four characters to put another item in front.
const char* twoRunsWeek =
    "<rs><item><rt>0</rt><sportId>71</sportId><distance>523.5</distance><startRunTime>07:01</startRunTime>"
    "<runTime>00:20:00</runTime><yearTime>2016-05-02</yearTime></item>"
    "<item><rt>0</rt><sportId>72</sportId><distance>5000</distance><startRunTime>18:30</startRunTime>"
    "<runTime>00:31:00</runTime><yearTime>2016-05-04</yearTime></item></rs>";

class SportRecordDiaryTest : public RunDetailTest {
  protected:
    // Opens the diary from the profile screen, as the user does.
    std::shared_ptr<SportRecordViewController> open(const std::string& weekReply = twoRunsWeek) {
        // The reply has to be in place before the segue, because the screen asks for its week as
        // it opens, without a tap.
        device.server().reply("getWeekSportsDiary", FakeReply::xml(weekReply));
        EXPECT_TRUE(navigation->topViewController()->performSegueWithIdentifier("goSportJilu"));
        // Gives null when the segue led to a screen of another type.
        auto screen = std::dynamic_pointer_cast<SportRecordViewController>(navigation->topViewController());
        // Returns when the request has arrived, not when its runs are on screen: a caller that
        // reads rows waits for the row count itself.
        EXPECT_TRUE(device.server().waitForCommands("getWeekSportsDiary"));
        return screen;
    }
    // index counts rows within section 0. A cell of another type makes the reference cast throw
    // std::bad_cast, which fails the test at once.
    SportTableViewCell& row(SportRecordViewController& screen, int index) {
        return dynamic_cast<SportTableViewCell&>(*screen.tableView->cellForRowAtIndexPath({0, index}));
    }
    // The page number of each week request so far, as text, in order of arrival. The screen opens
    // on page 0; btnLeft adds one and btnRight takes one away.
    std::vector<std::string> weeksAsked() {
        std::vector<std::string> weeks;
        for (const auto& command : device.server().commands("getWeekSportsDiary")) {
            weeks.push_back(command.field("page"));
        }
        return weeks;
    }
};

TEST_F(SportRecordDiaryTest, LoadsTheWeekPageUncachedAndTheWeeksRuns) {
    const std::string earlierPage =
        device.server().baseUrl() + "/vantu/show/sport.action?userId=1001&pageNo=1";
    // Page 1 is put in the cache although the screen will show page 0. Its absence at the end
    // shows that opening the diary clears more than the entry of its own page.
    kit::URLCache::sharedURLCache().storeCachedResponse(earlierPage, {200, "stale week"});
    auto screen = open();
    ASSERT_TRUE(screen);
    waitFor([&] { return screen->tableView->totalRows() == 2; });

    const auto& request = screen->webView->request();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->url, device.server().baseUrl() + "/vantu/show/sport.action?userId=1001&pageNo=0");
    EXPECT_EQ(request->cachePolicy, kit::WebRequest::CachePolicy::ReloadIgnoringLocalAndRemoteCacheData);
    EXPECT_EQ(request->timeoutInterval, 15.0);
    EXPECT_TRUE(screen->webView->scalesPageToFit);
    // The web page is fetched by a GET of its own, apart from the XML command, so the two rows on
    // screen do not prove that it has reached the server.
    waitFor([&] { return !device.server().gets().empty(); });
    const auto get = device.server().gets().at(0);
    EXPECT_EQ(get.target, "/vantu/show/sport.action?userId=1001&pageNo=0");
    auto header = get.headers.find("Cache-Control");
    ASSERT_NE(header, get.headers.end());
    EXPECT_EQ(header->second, "no-cache");
    EXPECT_FALSE(kit::URLCache::sharedURLCache().cachedResponseForURL(earlierPage));

    // Comparing the raw text pins the order of the fields as well: here page comes before userId,
    // while the share command sends userId before pageNo.
    EXPECT_EQ(device.server().commands("getWeekSportsDiary").at(0).raw,
              "<request><opType>getWeekSportsDiary</opType><page>0</page><userId>1001</userId></request>");
    auto& first = row(*screen, 0);
    EXPECT_EQ(first.startDate->text(), "2016-05-02");
    EXPECT_EQ(first.startTime->text(), "07:01");
    EXPECT_EQ(first.runTime->text(), "00:20:00");
    // Distances are shown with three decimals whatever the server wrote: 523.5 becomes 523.500 and
    // 5000 becomes 5000.000.
    EXPECT_EQ(first.runDistance->text(), "523.500");
    // Row 0 is tinted and row 1 is white. The channels run from 0 to 1, and dividing by 255.0
    // rather than 255 matters: 254 / 255 in integers is 0.
    EXPECT_EQ(first.backgroundColor, kit::Color::rgba(254 / 255.0, 250 / 255.0, 240 / 255.0));
    EXPECT_EQ(row(*screen, 1).runDistance->text(), "5000.000");
    // Every column is drawn whole, none cut with an ellipsis.
    for (const kit::Label* column : {first.startDate, first.startTime, first.runTime, first.runDistance}) {
        // Lays the text out again with the label's own bounds and style. The one line expected
        // starts at 0 and spans the whole text, so "2016-05-02" has to give {0, 10, false}; a
        // wrapped text gives more lines and fails too.
        const auto lines = kit::TextPainter::linesFor(column->text(), column->bounds(), column->textStyle());
        EXPECT_EQ(lines, (std::vector<kit::TextPainter::Line>{{0, column->text().size(), false}}))
            << column->identifier;
    }
    EXPECT_EQ(row(*screen, 1).backgroundColor, kit::Color::white());
    EXPECT_EQ(screen->tableView->rectForRowAtIndexPath({0, 1}).size.height, 50.0);
}

// taps are pressed in order, starting from page 0. week is the page number they must end on, kept
// as text because it is compared with a request field and appended to the page's address.
struct WeekCase {
    const char* name;
    std::vector<const char*> taps;
    std::string week;
};

class SportRecordWeekTest : public SportRecordDiaryTest, public ::testing::WithParamInterface<WeekCase> {};

TEST_P(SportRecordWeekTest, ThePageAndTheListFollowTheWeekButtons) {
    auto screen = open();
    waitFor([&] { return screen->tableView->totalRows() == 2; });
    // The empty week replaces the two runs only after those are on screen, so the fall from two
    // rows to none can come only from a reply to a tap.
    device.server().reply("getWeekSportsDiary", FakeReply::xml("<rs></rs>"));
    for (const char* button : GetParam().taps) {
        ASSERT_TRUE(device.ui().tap(button));
    }
    // Each tap replaces the list request still running, so only the last one is sure to arrive,
    // and not always after the ones it replaced.
    waitFor([&] {
        auto asked = weeksAsked();
        return std::find(asked.begin(), asked.end(), GetParam().week) != asked.end();
    });
    waitFor([&] { return screen->tableView->totalRows() == 0; });
    EXPECT_EQ(screen->webView->request()->url,
              device.server().baseUrl() + "/vantu/show/sport.action?userId=1001&pageNo=" + GetParam().week);
    // Pages reached by the buttons have to bypass caches just as the first one does.
    EXPECT_EQ(screen->webView->request()->headers.at("Cache-Control"), "no-cache");
}

// One tap on the right goes from 0 to -1. Left, left, right gives 0 + 1 + 1 - 1 = 1: taps in quick
// succession build on the week last asked for, even while its runs are still on the way. Counting
// from the week still shown would end on -1.
INSTANTIATE_TEST_SUITE_P(Buttons, SportRecordWeekTest,
                         ::testing::Values(WeekCase{"RightOnTheFirstWeek", {"btnRight"}, "-1"},
                                           WeekCase{
                                               "LeftLeftRight", {"btnLeft", "btnLeft", "btnRight"}, "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// One way the server can answer the request for page 1, and whether the screen moves there.
struct OtherWeekCase {
    const char* name;
    FakeReply reply;
    // The server never answers: the request's time-out ends it.
    bool stalls;
    // True when the answer counts as a failure, so page 0 and its two runs stay; false when page 1
    // is shown, which in these cases has no rows.
    bool keepsWeek;
};

class SportRecordOtherWeekTest : public SportRecordDiaryTest,
                                 public ::testing::WithParamInterface<OtherWeekCase> {};

// Another week is shown once its runs come, an empty week too. A week whose runs do not come
// changes nothing: the page, the rows and a share stay with the week shown, and the next tap
// moves on from it.
TEST_P(SportRecordOtherWeekTest, AWeekIsShownOnlyWithItsRuns) {
    auto screen = open();
    waitFor([&] { return screen->tableView->totalRows() == 2; });
    device.server().reply("getWeekSportsDiary", GetParam().reply);
    ASSERT_TRUE(device.ui().tap("btnLeft"));
    // The first command came from open(), the second from the tap. Waiting for it also makes sure
    // that the time-out below runs for a request already sent.
    ASSERT_TRUE(device.server().waitForCommands("getWeekSportsDiary", 2));
    if (GetParam().stalls) {
        // Moves the device's clock by the whole time-out instead of waiting for it to pass.
        device.advance(UseUrlConnect::defaultRequestTime);
    }
    if (GetParam().keepsWeek) {
        // A kept week changes nothing that could be waited for. Settling gives a wrong change the
        // time to appear before the checks.
        settle();
    } else {
        waitFor([&] { return screen->tableView->totalRows() == 0; });
    }
    const std::string week = GetParam().keepsWeek ? "0" : "1";
    EXPECT_EQ(screen->tableView->totalRows(), GetParam().keepsWeek ? 2 : 0);
    // The array behind the table has to agree with the rows, since a tapped row is looked up in
    // it.
    EXPECT_EQ(screen->sportArray.empty(), !GetParam().keepsWeek);
    EXPECT_EQ(screen->webView->request()->url,
              device.server().baseUrl() + "/vantu/show/sport.action?userId=1001&pageNo=" + week);

    ASSERT_TRUE(device.ui().tap("btnShare"));
    ASSERT_TRUE(device.ui().answerAlert(1));
    ASSERT_TRUE(device.server().waitForCommands("getShareSportListUrl"));
    // The share names the week on screen, not the week last asked for: after a failed request for
    // page 1 it still says 0.
    EXPECT_EQ(device.server().commands("getShareSportListUrl").at(0).field("pageNo"), week);

    device.server().reply("getWeekSportsDiary", FakeReply::xml("<rs></rs>"));
    ASSERT_TRUE(device.ui().tap("btnLeft"));
    ASSERT_TRUE(device.server().waitForCommands("getWeekSportsDiary", 3));
    // After a failure the tap starts from 0 and asks for page 1 again; after page 1 was shown it
    // asks for 2. A counter left moved by the failed request would give 2 in both.
    EXPECT_EQ(weeksAsked().back(), std::to_string(std::stoi(week) + 1));
}

// An rt of 1 is a refusal both inside an item and directly under rs. An rs without items is a
// valid empty week, with or without an rt of 0. The two flags after each reply are stalls and
// keepsWeek; the time-out case alone sets the first.
INSTANTIATE_TEST_SUITE_P(
    Replies, SportRecordOtherWeekTest,
    ::testing::Values(OtherWeekCase{"RefusedItem", FakeReply::xml("<rs><item><rt>1</rt></item></rs>"), false,
                                    true},
                      OtherWeekCase{"Refused", FakeReply::xml("<rs><rt>1</rt></rs>"), false, true},
                      OtherWeekCase{"Unreadable", FakeReply::xml("<rs><item>"), false, true},
                      // A well-formed page of another kind (a maintenance page) answers nothing.
                      OtherWeekCase{"MaintenancePage",
                                    FakeReply::xml("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                                   "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head>"
                                                   "<title>维护中</title></head><body><p>系统维护中</p>"
                                                   "</body></html>"),
                                    false, true},
                      OtherWeekCase{"ConnectionDropped", FakeReply::close(), false, true},
                      OtherWeekCase{"TimedOut", FakeReply::stall(), true, true},
                      OtherWeekCase{"NoRuns", FakeReply::xml("<rs><rt>0</rt></rs>"), false, false},
                      OtherWeekCase{"Empty", FakeReply::xml("<rs></rs>"), false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// twoRunsWeek + 4 points just past the opening "<rs>", so the new item and the two runs share one
// root element. The runs become rows 1 and 2, and the item without a sportId is row 0.
TEST_F(SportRecordDiaryTest, ARunOpensItsDetailsAndARowWithoutRunIdDoesNot) {
    // The row without an id comes first.
    auto screen = open("<rs><item><rt>0</rt><distance>1</distance></item>" + std::string(twoRunsWeek + 4));
    waitFor([&] { return screen->tableView->totalRows() == 3; });
    ASSERT_TRUE(device.ui().selectRow("tableView", 0));
    EXPECT_EQ(device.topScreenName(), "SportRecordViewController");
    // The row that leads nowhere is deselected as well, so it does not stay highlighted.
    EXPECT_FALSE(screen->tableView->indexPathForSelectedRow());

    ASSERT_TRUE(device.ui().selectRow("tableView", 2));
    auto details = std::dynamic_pointer_cast<RecordDetailsViewController>(navigation->topViewController());
    ASSERT_TRUE(details);
    // The details screen is handed the entry of the tapped row, then asks the server for that run.
    // Row 2 is the second run of twoRunsWeek, hence id 72 below.
    EXPECT_EQ(details->passInfo, screen->sportArray.at(2));
    ASSERT_TRUE(device.server().waitForCommands("getRecordBySportId"));
    EXPECT_EQ(device.server().commands("getRecordBySportId").at(0).field("sportId"), "72");
}

// Adds the steps from the share button to the WeChat request, and the two pictures a share can
// carry: the server's or the bundled one.
class SportRecordShareTest : public SportRecordDiaryTest {
  protected:
    // The phone network is shared by the whole process, so a picture held by one test would hold
    // up the next. The reset stands here, not at the end of the test, so that it also runs when an
    // assertion ends the test early.
    void TearDown() override {
        kit::PhoneNetwork::shared().reset();
        SportRecordDiaryTest::TearDown();
    }

    // Shares the week to a WeChat friend; the share reply names the picture.
    void shareWeek(const std::string& picUrl) {
        // The reply carries the picture's address, so it has to be set before the choice that
        // sends the command. An ASSERT that fails in here leaves this helper and not the calling
        // test.
        device.server().reply(
            "getShareSportListUrl",
            FakeReply::xml("<rs><rt>0</rt><title>Week</title><desc>3 runs</desc><url>http://v/w</url>"
                           "<pic>" +
                           picUrl + "</pic></rs>"));
        open();
        ASSERT_TRUE(device.ui().tap("btnShare"));
        // Choice 1 of the sheet is a WeChat friend, which sharedPicture() confirms by the session
        // scene.
        ASSERT_TRUE(device.ui().answerAlert(1));
        ASSERT_TRUE(device.server().waitForCommands("getShareSportListUrl"));
    }
    // The picture of the one share WeChat received.
    std::string sharedPicture() {
        // A reference to the client's own list, so the wait below sees a share that is added after
        // this line.
        const auto& sent = kit::WeChatClient::shared().messageRequests();
        EXPECT_TRUE(device.waitFor([&] { return !sent.empty(); }));
        // ASSERT_EQ compiles only in functions that return void, so the count is checked by hand.
        // Returning here also keeps sent[0] from being read in an empty list.
        if (sent.size() != 1) {
            ADD_FAILURE() << sent.size() << " shares";
            return "";
        }
        EXPECT_EQ(sent[0].scene, kit::WeChatMessageRequest::sceneSession);
        EXPECT_EQ(sent[0].message.title, "Week");
        EXPECT_EQ(sent[0].message.webpageUrl, "http://v/w");
        return sent[0].message.thumbData;
    }
    // The address of a picture the server has.
    std::string servedPicture() {
        device.server().page("/p.jpg", std::string(servedJpeg.begin(), servedJpeg.end()));
        return device.server().baseUrl() + "/p.jpg";
    }
    // The bundled picture is sent encoded at quality 1.0, while a fetched one is encoded again at
    // 0.3; the exact bytes therefore tell which of the two was used.
    static std::string bundledPicture() {
        const auto fallback = kit::JpegCodec::encode(*kit::Image::named("share_default"), 1.0);
        return {fallback.begin(), fallback.end()};
    }

    const std::vector<std::uint8_t> servedJpeg = kit::JpegCodec::encode(kit::Image(4, 4), 1.0);
};

TEST_F(SportRecordShareTest, SendsTheWeekWithTheServersPicture) {
    shareWeek(servedPicture());
    const std::string sent = sharedPicture();
    EXPECT_EQ(
        device.server().commands("getShareSportListUrl").at(0).raw,
        "<request><opType>getShareSportListUrl</opType><userId>1001</userId><pageNo>0</pageNo></request>");
    // Starts from the decoded JPEG and not from the 4 by 4 image it was made from. JPEG loses
    // detail at each encoding, so the bytes match only when the same steps are repeated in the
    // same order.
    const auto again = kit::JpegCodec::encode(*kit::JpegCodec::decode(servedJpeg), 0.3);
    EXPECT_EQ(sent, std::string(again.begin(), again.end()));
}

// No page has been set up for this path, so the fetch fails without the clock being moved.
TEST_F(SportRecordShareTest, FallsBackToTheBundledPictureWhenThePictureCannotBeFetched) {
    shareWeek(device.server().baseUrl() + "/missing.jpg");
    EXPECT_EQ(sharedPicture(), bundledPicture());
}

// A picture whose answer never comes is given up at the picture loader's time-out, and the week
// goes with the bundled picture; the late answer shares nothing more.
TEST_F(SportRecordShareTest, FallsBackToTheBundledPictureWhenThePictureNeverComes) {
    // The hold has to come before the share, or the picture's answer could already be through.
    kit::PhoneNetwork::shared().hold("picture");
    shareWeek(servedPicture());
    // Time is moved only once the picture's answer is being held; moved earlier, the clock could
    // pass before the loader had begun to count.
    ASSERT_TRUE(device.waitFor([] { return kit::PhoneNetwork::shared().keptCount() == 1; }));
    // One second short of the time-out nothing may be shared yet; the last second, further down,
    // brings the bundled picture.
    device.advance(kit::WebImageLoader::timeoutSeconds - 1);
    settle();
    EXPECT_TRUE(kit::WeChatClient::shared().messageRequests().empty());

    device.advance(1);
    EXPECT_EQ(sharedPicture(), bundledPicture());
    kit::PhoneNetwork::shared().release("picture");
    settle();
    EXPECT_EQ(kit::WeChatClient::shared().messageRequests().size(), 1u);
}

// The first choice gets no reply, the second is answered and shared, and then the first reply is
// let go. It must not add a share or change the scene.
TEST_F(SportRecordShareTest, TwoQuickChoicesWithALateFirstReplyShareOnceToTheSecondService) {
    const std::string shareReply =
        "<rs><rt>0</rt><title>Week</title><desc>3 runs</desc><url>http://v/w</url><pic>" +
        device.server().baseUrl() + "/missing.jpg</pic></rs>";
    device.server().reply("getShareSportListUrl", FakeReply::stall());
    open();
    ASSERT_TRUE(device.ui().tap("btnShare"));
    ASSERT_TRUE(device.ui().answerAlert(0));
    // Without this wait the first request might still be under way when the reply is changed, and
    // it would get the answer meant for the second.
    ASSERT_TRUE(device.server().waitForCommands("getShareSportListUrl"));
    device.server().reply("getShareSportListUrl", FakeReply::xml(shareReply));
    ASSERT_TRUE(device.ui().tap("btnShare"));
    ASSERT_TRUE(device.ui().answerAlert(1));
    const auto& sent = kit::WeChatClient::shared().messageRequests();
    ASSERT_TRUE(device.waitFor([&] { return !sent.empty(); }));
    // The stalled reply is let go only after the second share is out, which makes it surely the
    // later of the two.
    device.server().releaseStalled();
    device.settle();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].scene, kit::WeChatMessageRequest::sceneSession);
}

}  // namespace

/*
 * Tests a paged picture banner, first alone on a manual clock and then inside the hub screen
 * against a fake server. The first group feeds records straight to the banner and reads back its
 * pages, offset, page control and reported taps. The second follows the whole path: the hub asks
 * for banner records, a tap on a page asks for the circle that record names, and the answer opens
 * a details screen or ends in a failure. A server reply has to be scripted before the action that
 * asks for it, so the order of the steps in the hub tests matters.
 */
#include <gtest/gtest.h>

#include "circles/ZQBannerView.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "tests/src/circles/HubFixture.h"

namespace {

// Keeps the pages in the order they were reported, so a test can compare the entire sequence and
// also notice a missing or extra call.
class PageRecorder : public ZQBannerViewDelegate {
  public:
    void bannerViewItemDidSelectPage(std::int64_t page) override { pages.push_back(page); }
    std::vector<std::int64_t> pages;
};

std::vector<kit::Value> records(int count) {
    std::vector<kit::Value> list;
    for (int i = 0; i < count; ++i) {
        kit::Value::Dictionary record;
        record["bannerPic"] = kit::Value("http://pics/" + std::to_string(i));
        record["pic"] = kit::Value("http://other/" + std::to_string(i));
        list.emplace_back(std::move(record));
    }
    return list;
}

// The banner alone, on the manual clock.
class ZQBannerViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Time on this clock moves through advance() and not by waiting, which lets the tests
        // check both sides of a deadline.
        kit::RunLoop::main().reset(std::make_shared<kit::ManualClock>());
        banner = kit::View::make<ZQBannerView>(kit::Rect::make(0, 0, 375, 160));
        banner->delegate = recorder;
    }
    int page() const { return banner->pageControl()->currentPage(); }
    double offset() const { return banner->scrollView()->contentOffset().x; }
    // at(0) throws when the banner has no recognizer, so a missing one fails the test instead of
    // being undefined behaviour.
    void tap() { banner->scrollView()->gestureRecognizers().at(0)->tap(); }

    std::shared_ptr<PageRecorder> recorder = std::make_shared<PageRecorder>();
    std::shared_ptr<ZQBannerView> banner;
};

TEST_F(ZQBannerViewTest, BuildsOnePagePerRecordFromTheSwitchedField) {
    banner->setupViews3(records(3), ZQBannerView::switchBannerPic);
    EXPECT_EQ(banner->scrollView()->contentSize.width, 3 * 375.0);
    ASSERT_EQ(banner->bannerItemArray.size(), 3u);
    // Pages lie side by side at the banner's width, so page 2 starts at 2 * 375 = 750.
    EXPECT_EQ(banner->bannerItemArray[2]->frame(), kit::Rect::make(750, 0, 375, 160));
    EXPECT_EQ(banner->bannerItemArray[2]->imageView()->imageURL(), "http://pics/2");
    EXPECT_EQ(banner->pageControl()->frame(), kit::Rect::make(0, 140, 375, 10));
    EXPECT_EQ(banner->pageControl()->numberOfPages, 3);

    // Building again on the same banner replaces its pages: two subviews are left, not 3 + 2 = 5.
    banner->setupViews3(records(2), ZQBannerView::switchPic);
    EXPECT_EQ(banner->bannerItemArray.at(1)->fileName, "http://other/1");
    EXPECT_EQ(banner->scrollView()->subviews().size(), 2u);
}

TEST_F(ZQBannerViewTest, AdvancesAfterSevenSecondsThenEveryFiveAndWrapsAround) {
    banner->setupViews3(records(3), ZQBannerView::switchBannerPic);
    kit::RunLoop::main().advance(6.9);
    EXPECT_EQ(page(), 0);
    // Counted from the build, the steps end at 7, 11.9, 12, 17 and 22 s. The one at 11.9 s shows
    // that the second advance does not come early, and the one at 17 s wraps from page 2 to page
    // 0.
    const std::vector<std::pair<double, int>> steps = {{0.1, 1}, {4.9, 1}, {0.1, 2}, {5, 0}, {5, 1}};
    for (const auto& [seconds, expected] : steps) {
        kit::RunLoop::main().advance(seconds);
        EXPECT_EQ(page(), expected);
        EXPECT_EQ(offset(), expected * 375.0);
    }
}

TEST_F(ZQBannerViewTest, OnePageNeverMoves) {
    banner->setupViews3(records(1), ZQBannerView::switchBannerPic);
    // With more pages, 17 s would cover the advances at 7, 12 and 17 s.
    kit::RunLoop::main().advance(17);
    EXPECT_EQ(offset(), 0.0);
    EXPECT_EQ(page(), 0);
}

TEST_F(ZQBannerViewTest, AnAdvanceMovesOnFromWhereTheUserDragged) {
    banner->setupViews3(records(3), ZQBannerView::switchBannerPic);
    kit::RunLoop::main().advance(6);
    // An offset of 700 is about 1.87 pages, which counts as page 2. The advance due at 7 s then
    // wraps to page 0; one that still counted from page 0 would give page 1.
    banner->scrollView()->drag({700, 0});
    EXPECT_EQ(page(), 2);
    kit::RunLoop::main().advance(1);
    EXPECT_EQ(page(), 0);
}

TEST_F(ZQBannerViewTest, ARebuildKeepsTheEarlierPendingAdvance) {
    banner->setupViews3(records(3), ZQBannerView::switchBannerPic);
    kit::RunLoop::main().advance(4);
    // The first build's advance is due at 7 s, this one's own at 4 + 7 = 11 s.
    banner->setupViews3(records(3), ZQBannerView::switchBannerPic);
    kit::RunLoop::main().advance(3);
    EXPECT_EQ(page(), 1);
    // That advance took every pending one with it: the next comes 5 s later, not at 7 s.
    kit::RunLoop::main().advance(4);
    // It is now 11 s, when the second build's own advance would have moved the banner to page 2.
    EXPECT_EQ(page(), 1);
    kit::RunLoop::main().advance(1);
    EXPECT_EQ(page(), 2);
}

TEST_F(ZQBannerViewTest, ATapReportsThePageShown) {
    banner->setupViews3(records(3), ZQBannerView::switchBannerPic);
    tap();
    banner->scrollView()->drag({375, 0});
    tap();
    EXPECT_EQ(recorder->pages, (std::vector<std::int64_t>{0, 1}));
}

// The banner of the hub and the circle it opens.
class HubBannerTest : public HubTest {
  protected:
    static constexpr const char* twoTopics =
        "<rs><item><rt>0</rt><topicId>s1</topicId><bannerPic>http://pics/a</bannerPic></item>"
        "<item><rt>0</rt><topicId>s2</topicId><bannerPic>http://pics/b</bannerPic></item></rs>";

    // The banner reply is set before the hub opens, because opening the hub sends the request. The
    // pages appear once the answer has been handled, hence the wait. The returned banner belongs
    // to the hub.
    ZQBannerView& bannerWithTwoPages() {
        device.server().reply("getTopicBanner", FakeReply::xml(twoTopics));
        GuildInteractionViewController& hub = openHub();
        ZQBannerView& banner = *hub.banner->bannerView;
        waitFor([&] { return banner.bannerItemArray.size() == 2; });
        return banner;
    }
    // Drags by one page width so that the tap falls on the second record. The tap sends
    // findSocInfoBySocId, so callers script that reply first.
    void tapSecondPage(ZQBannerView& banner) {
        banner.scrollView()->drag({375, 0});
        banner.scrollView()->gestureRecognizers().at(0)->tap();
    }
};

TEST_F(HubBannerTest, ATappedPictureOpensItsCircleWithTheRecord) {
    ZQBannerView& banner = bannerWithTwoPages();
    EXPECT_EQ(banner.bannerItemArray[1]->fileName, "http://pics/b");
    device.server().reply(
        "findSocInfoBySocId",
        FakeReply::xml("<rs><rt>0</rt><socId>s2</socId><socName>Hill runners</socName></rs>"));
    tapSecondPage(banner);
    waitFor([&] { return device.topScreenName() == "GuildDetailsViewController"; });
    // Comparing the raw text fixes the order of the elements too, and s2 shows that the id came
    // from the tapped record.
    EXPECT_EQ(device.server().commands("findSocInfoBySocId").at(0).raw,
              "<request><opType>findSocInfoBySocId</opType><socId>s2</socId><userId>1001</userId></request>");
    EXPECT_EQ(standIn()->property("passInfo")["socName"], kit::Value("Hill runners"));
}

TEST_F(HubBannerTest, ACircleAnsweredAfterTheUserLeftTheHubOpensNothing) {
    ZQBannerView& banner = bannerWithTwoPages();
    // Fetched while the hub is still on top, since top() would find another screen later. The hub
    // stays in the navigation stack, so the reference remains usable.
    auto& hub = *top<GuildInteractionViewController>();
    // Holds the answer back until answerStalled, so the user can leave while the request is under
    // way.
    device.server().reply("findSocInfoBySocId", FakeReply::stall());
    tapSecondPage(banner);
    waitForCommands("findSocInfoBySocId");
    ASSERT_TRUE(device.ui().selectRow("tableView", 0));
    ASSERT_EQ(device.topScreenName(), "GuildRootViewController");

    device.server().answerStalled("findSocInfoBySocId", 0,
                                  FakeReply::xml("<rs><rt>0</rt><socId>s2</socId></rs>"));
    // The loading image going away shows that the hub has handled the late answer. Without this
    // wait the checks below could pass simply because nothing had arrived yet.
    waitFor([&] { return hub.showLoad->loadImage()->hidden; });
    settle();
    EXPECT_EQ(device.topScreenName(), "GuildRootViewController");
    EXPECT_EQ(hub.navigationController()->viewControllers().size(), 2u);
}

// A null toast means that no toast may appear.
struct OpeningFailureCase {
    const char* name;
    FakeReply reply;
    const char* toast;
};

class CircleOpeningFailureTest : public HubBannerTest,
                                 public ::testing::WithParamInterface<OpeningFailureCase> {};

TEST_P(CircleOpeningFailureTest, NothingOpensAndTheLoadingImageGoes) {
    ZQBannerView& banner = bannerWithTwoPages();
    device.server().reply("findSocInfoBySocId", GetParam().reply);
    tapSecondPage(banner);
    auto& hub = *top<GuildInteractionViewController>();
    // Checked before the run loop turns again. It also proves that the wait below starts from a
    // visible image and cannot succeed at once.
    EXPECT_FALSE(hub.showLoad->loadImage()->hidden);
    waitFor([&] { return hub.showLoad->loadImage()->hidden; });
    EXPECT_EQ(device.topScreenName(), "GuildInteractionViewController");
    EXPECT_EQ(ZQShowMessage::toastTexts(),
              GetParam().toast ? std::vector<std::string>{GetParam().toast} : std::vector<std::string>{});
}

// An answer without a result code of 0 or without a circle id counts as no circle and shows the
// toast; a closed connection gives none here.
INSTANTIATE_TEST_SUITE_P(
    Replies, CircleOpeningFailureTest,
    ::testing::Values(
        OpeningFailureCase{"NoSuchCircle", FakeReply::xml("<rs><rt>1</rt></rs>"), "未获取到圈子信息"},
        OpeningFailureCase{"RecordWithoutId", FakeReply::xml("<rs><rt>0</rt><socName>x</socName></rs>"),
                           "未获取到圈子信息"},
        OpeningFailureCase{"NoResultCode", FakeReply::xml("<rs><socId>s2</socId></rs>"), "未获取到圈子信息"},
        OpeningFailureCase{"ConnectionLost", FakeReply::close(), nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubBannerTest, PicturesLeadingToNoCircleAreDropped) {
    device.server().reply(
        "getTopicBanner",
        FakeReply::xml("<rs><item><topicId>s1</topicId><bannerPic>http://pics/a</bannerPic></item>"
                       "<item><topicId></topicId><bannerPic>http://pics/blank</bannerPic></item>"
                       "<item><bannerPic>http://pics/none</bannerPic></item>"
                       "<item><topicId>s3</topicId><bannerPic>http://pics/c</bannerPic></item></rs>"));
    ZQBannerView& banner = *openHub().banner->bannerView;
    waitFor([&] { return !banner.bannerItemArray.empty(); });
    ASSERT_EQ(banner.bannerItemArray.size(), 2u);
    EXPECT_EQ(banner.bannerItemArray[1]->fileName, "http://pics/c");
    device.server().reply("findSocInfoBySocId", FakeReply::xml("<rs><rt>0</rt><socId>s3</socId></rs>"));
    // The second page is now the fourth record, s3. If pictures were dropped but their records
    // kept, this tap would find the blank id instead.
    tapSecondPage(banner);
    waitFor([&] { return device.topScreenName() == "GuildDetailsViewController"; });
    EXPECT_EQ(device.server().commands("findSocInfoBySocId").at(0).raw,
              "<request><opType>findSocInfoBySocId</opType><socId>s3</socId><userId>1001</userId></request>");
}

TEST_F(HubBannerTest, AnEmptyOrFailedReplyKeepsThePages) {
    ZQBannerView& banner = bannerWithTwoPages();
    for (FakeReply reply : {FakeReply::xml("<rs></rs>"), FakeReply::close()}) {
        device.server().reply("getTopicBanner", reply);
        // Opening the hub has already asked for the banner, so the wait below needs one request
        // more than the count so far.
        const std::size_t asked = device.server().commands("getTopicBanner").size();
        top<GuildInteractionViewController>()->viewWillAppear(false);
        waitForCommands("getTopicBanner", asked + 1);
        settle();
        EXPECT_EQ(banner.bannerItemArray.size(), 2u);
    }
    // Taps after an empty reply find no record to open.
    EXPECT_TRUE(top<GuildInteractionViewController>()->banner->photoADArray.empty());
}

}  // namespace

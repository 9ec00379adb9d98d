/*
 * Drives the list of the user's circles as the place to post a run picture with its text. Choosing
 * a row brings up a panel, its issue button uploads the picture, and the file name in the upload's
 * reply then goes into an addPost command for the chosen circle. MineGuildTest keeps the picture
 * and the steps shared by all tests; the parameterized suites vary the replies to the list, the
 * upload and the post. Upload and post replies must be scripted before issueTo(), which starts the
 * whole chain.
 */
#include <gtest/gtest.h>

#include "circles/MineGuildViewController.h"
#include "circles/RecordShareView.h"
#include "kit/ui/JpegCodec.h"
#include "tests/src/circles/CircleHomeFixture.h"

namespace {

constexpr const char* mineTwoCircles =
    "<rs><soc><item><rt>0</rt><socId>11</socId><socName>晨跑团</socName><countUser>5</countUser></item>"
    "<item><rt>0</rt><socId>12</socId><socName>夜跑团</socName><countUser>8</countUser></item></soc></rs>";

class MineGuildTest : public CircleHomeTest {
  protected:
    void SetUp() override {
        CircleHomeTest::SetUp();
        // A real 30 by 20 JPEG is needed because the panel decodes it and its pixel width is
        // checked. The string serves only as a byte container, so the upload can be compared with
        // it byte for byte.
        auto jpeg = kit::JpegCodec::encode(*photo(30, 20), 0.5);
        picture = std::string(jpeg.begin(), jpeg.end());
    }
    // The picture is read when this runs, so a test that wants another one must change the member
    // beforehand. The text contains XML special characters on purpose, to show how they travel in
    // the request.
    std::shared_ptr<MineGuildViewController> open() {
        return push<MineGuildViewController>("MineGuildViewController", [&](MineGuildViewController& screen) {
            screen.setRunPicture(picture, "我已运动5公里<快>&");
        });
    }
    // Waits for the rows, since selecting one before the reply is shown would fail.
    std::shared_ptr<MineGuildViewController> openWithCircles() {
        device.server().reply("findMySocs", FakeReply::xml(mineTwoCircles));
        auto screen = open();
        EXPECT_TRUE(device.waitFor([&] { return screen->guildArray.size() == 2; }));
        return screen;
    }
    // The panel comes from a static accessor and can exist without being on display, so what
    // counts is whether this screen's view is its parent.
    static bool panelShown(MineGuildViewController& screen) {
        auto panel = RecordShareView::defaultView();
        return panel && panel->superview() == screen.view().get();
    }
    // Picks the circle of that row and presses the panel's issue button.
    void issueTo(int row) {
        ASSERT_TRUE(device.ui().selectRow("tableView", row));
        ASSERT_TRUE(device.ui().tap("issueBtn"));
    }

    std::string picture;
};

TEST_F(MineGuildTest, ListsTheUsersCircles) {
    device.server().reply("findMySocs", FakeReply::xml(mineTwoCircles));
    auto screen = open();
    // Checked before anything is awaited, while the list request is still unanswered.
    EXPECT_FALSE(screen->showLoad->loadImage()->hidden);
    EXPECT_EQ(awaitCommand("findMySocs").fields, (Fields{{"userId", "1001"}}));
    ASSERT_TRUE(device.waitFor([&] { return screen->guildArray.size() == 2; }));
    EXPECT_TRUE(screen->showLoad->loadImage()->hidden);
    EXPECT_TRUE(screen->showLoad->noContentImage()->hidden);
    EXPECT_EQ(screen->tableView->totalRows(), 2);
    EXPECT_EQ(screen->tableView->rectForRowAtIndexPath(kit::IndexPath::forRow(1, 0)).size.height, 60);
    EXPECT_NE(device.ui().describeScreen().find("夜跑团"), std::string::npos);
}

// A reply to the list request with its expected outcome. An empty toast means there is none to
// wait for, and noContent tells whether the no-content picture shows.
struct ListCase {
    const char* name;
    FakeReply reply;
    const char* toast;
    bool noContent;
};

class MineGuildListFailureTest : public MineGuildTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(MineGuildListFailureTest, NoCircleToPostInto) {
    device.server().reply("findMySocs", GetParam().reply);
    auto screen = open();
    awaitCommand("findMySocs");
    ASSERT_TRUE(device.waitFor([&] { return screen->showLoad->loadImage()->hidden; }));
    // Looks at the first character, which is the terminating zero when the case names no toast.
    if (*GetParam().toast) {
        EXPECT_TRUE(waitForToast(GetParam().toast));
    }
    EXPECT_EQ(screen->tableView->totalRows(), 0);
    EXPECT_EQ(!screen->showLoad->noContentImage()->hidden, GetParam().noContent);
}

// The table is empty in every case, but the picture is not always shown: an empty list or a lost
// connection brings it up, a refusal gives only the toast.
INSTANTIATE_TEST_SUITE_P(
    Replies, MineGuildListFailureTest,
    ::testing::Values(ListCase{"InNoCircle", FakeReply::xml("<rs><soc></soc></rs>"), "", true},
                      ListCase{"Refused", FakeReply::xml("<rs><soc><item><rt>1</rt></item></soc></rs>"),
                               "系统忙", false},
                      ListCase{"RefusedBare", FakeReply::xml("<rs><rt>1</rt></rs>"), "系统忙", false},
                      ListCase{"NoConnection", FakeReply::close(), "网络不给力", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MineGuildTest, ThePanelShowsThePictureAndTextAndCancelSendsNothing) {
    auto screen = openWithCircles();
    ASSERT_TRUE(device.ui().selectRow("tableView", 0));
    ASSERT_TRUE(panelShown(*screen));
    auto panel = RecordShareView::defaultView();
    EXPECT_EQ(panel->descLab->text(), "我已运动5公里<快>&");
    ASSERT_TRUE(panel->shareImg->image());
    EXPECT_EQ(panel->shareImg->image()->pixelWidth(), 30);
    EXPECT_EQ(panel->center(),
              (kit::Point{screen->view()->bounds().midX(), screen->view()->bounds().midY()}));
    EXPECT_EQ(panel->transformScaleX(), 1.0);
    EXPECT_FALSE(device.ui().tapOnScreen("btnBack")) << "only the panel's buttons take a touch";

    ASSERT_TRUE(device.ui().tap("cancelBtn"));
    EXPECT_FALSE(panelShown(*screen));
    // Time for an upload or post started by mistake to reach the server before both logs are
    // checked.
    settle();
    EXPECT_TRUE(device.server().uploads().empty());
    EXPECT_TRUE(device.server().commands("addPost").empty());
}

TEST_F(MineGuildTest, PostingUploadsThePictureThenSendsThePostUnderTheOverlay) {
    device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames>run/1.jpg</fileNames></rs>"));
    // Holding the post back keeps the screen between the two steps, so the overlay can be checked
    // after the upload has succeeded and before the post is answered.
    device.server().reply("addPost", FakeReply::stall());
    auto screen = openWithCircles();
    issueTo(1);
    EXPECT_FALSE(panelShown(*screen));
    EXPECT_FALSE(screen->showLoad->loadImage()->hidden);
    ASSERT_TRUE(device.server().waitForUploads());
    const auto parts = device.server().uploads().at(0).parts;
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].content, picture);
    // The whole text is compared, which fixes the order of the elements as well as the escaping:
    // the typed <快>& has to arrive as &lt;快&gt;&amp;. The pics value is the name returned by the
    // upload.
    EXPECT_EQ(awaitCommand("addPost").raw,
              "<request><opType>addPost</opType><socId>12</socId><pics>run/1.jpg</pics>"
              "<text>我已运动5公里&lt;快&gt;&amp;</text><userId>1001</userId></request>");
    // One overlay covers both steps; it must not drop when the upload ends.
    EXPECT_FALSE(screen->showLoad->loadImage()->hidden);

    device.server().reply("addPost", FakeReply::xml("<rs><rt>0</rt></rs>"));
    device.server().releaseStalled();
    ASSERT_TRUE(waitForToast("发布成功"));
    EXPECT_TRUE(screen->showLoad->loadImage()->hidden);
    // A successful post leaves the user on the list.
    EXPECT_EQ(device.topScreen(), screen.get());
}

// No picture could be made of the run: nothing goes up and the user is told why.
TEST_F(MineGuildTest, WithoutAPictureNothingIsUploadedAndTheUserIsTold) {
    // Cleared before the screen opens, because open() hands the picture over at that moment.
    picture.clear();
    auto screen = openWithCircles();
    issueTo(0);
    EXPECT_TRUE(waitForToast(MineGuildViewController::noPictureText));
    settle();
    EXPECT_TRUE(device.server().uploads().empty());
    EXPECT_TRUE(device.server().commands("addPost").empty());
    // The overlay must not be left standing when the chain ends before its first request.
    EXPECT_TRUE(screen->showLoad->loadImage()->hidden);
}

TEST_F(MineGuildTest, EachPostUploadsThePictureAgainWithItsOwnFileNames) {
    device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames>a.jpg</fileNames></rs>"));
    device.server().reply("addPost", FakeReply::xml("<rs><rt>0</rt></rs>"));
    auto screen = openWithCircles();
    issueTo(0);
    awaitCommand("addPost");
    // The first post has to be finished before the upload reply is changed, so that each post can
    // be matched to its own name.
    ASSERT_TRUE(device.waitFor([&] { return screen->showLoad->loadImage()->hidden; }));
    device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames>b.jpg</fileNames></rs>"));
    issueTo(1);
    const auto second = awaitCommand("addPost", 2);
    EXPECT_EQ(device.server().uploads().size(), 2u);
    EXPECT_EQ(device.server().commands("addPost").at(0).field("pics"), "a.jpg");
    EXPECT_EQ(device.server().commands("addPost").at(0).field("socId"), "11");
    // The second post carries b.jpg, so the name from the first upload was not kept and reused,
    // although the picture is the same.
    EXPECT_EQ(second.field("pics"), "b.jpg");
    EXPECT_EQ(second.field("socId"), "12");
}

// A picture on its way into one circle: that circle's issue button takes no taps until the answer,
// another circle's does.
TEST_F(MineGuildTest, APictureInFlightIntoACircleTakesNoSecondIssueThere) {
    device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames>a.jpg</fileNames></rs>"));
    device.server().reply("addPost", FakeReply::stall());
    auto screen = openWithCircles();
    issueTo(0);
    awaitCommand("addPost");
    // The panel may be opened again for the same circle while its post is pending; only the issue
    // button is blocked.
    ASSERT_TRUE(device.ui().selectRow("tableView", 0));
    auto panel = RecordShareView::defaultView();
    EXPECT_FALSE(panel->issueBtn->enabled);
    EXPECT_FALSE(device.ui().tap("issueBtn"));
    ASSERT_TRUE(device.ui().tap("cancelBtn"));
    ASSERT_TRUE(device.ui().selectRow("tableView", 1));
    // The same panel object is now showing circle 12, so the button's state has to follow the
    // chosen circle and not the panel.
    EXPECT_TRUE(panel->issueBtn->enabled);
    ASSERT_TRUE(device.ui().tap("cancelBtn"));

    device.server().reply("addPost", FakeReply::xml("<rs><rt>0</rt></rs>"));
    device.server().releaseStalled();
    ASSERT_TRUE(waitForToast("发布成功"));
    settle();
    // One upload and one post in all: the blocked tap and the two cancelled panels added nothing.
    EXPECT_EQ(device.server().uploads().size(), 1u);
    EXPECT_EQ(device.server().commands("addPost").size(), 1u);
}

struct LeftPost {
    const char* name;
    FakeReply reply;
    const char* toast;
};

class MineGuildLeftTest : public MineGuildTest, public ::testing::WithParamInterface<LeftPost> {};

// The runner leaves before the post is answered: its answer is still told.
TEST_P(MineGuildLeftTest, TheAnswerIsToldOverTheScreenInFront) {
    device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames>a.jpg</fileNames></rs>"));
    device.server().reply("addPost", FakeReply::stall());
    // The returned pointer is dropped on purpose of the scenario: the test itself does not keep
    // the screen alive once it is popped.
    openWithCircles();
    issueTo(1);
    awaitCommand("addPost");
    // The post has reached the server but is still held back, so its answer comes after the screen
    // has left the navigation stack.
    navigation->popViewControllerAnimated(false);
    settle();
    device.server().reply("addPost", GetParam().reply);
    device.server().releaseStalled();
    EXPECT_TRUE(waitForToast(GetParam().toast));
}

INSTANTIATE_TEST_SUITE_P(
    Replies, MineGuildLeftTest,
    ::testing::Values(LeftPost{"Posted", FakeReply::xml("<rs><rt>0</rt></rs>"), "发布成功"},
                      LeftPost{"Refused", FakeReply::xml("<rs><rt>1</rt></rs>"), "上传失败"},
                      LeftPost{"Cut", FakeReply::close(), "网络不给力"}),
    [](const auto& info) { return std::string(info.param.name); });

// Replies to the two steps of posting and the expected outcome. posted tells whether the chain got
// as far as addPost; where it is false, the post reply is only a filler.
struct PostFailureCase {
    const char* name;
    FakeReply upload;
    FakeReply post;
    const char* toast;
    bool posted;
};

class MineGuildPostFailureTest : public MineGuildTest,
                                 public ::testing::WithParamInterface<PostFailureCase> {};

TEST_P(MineGuildPostFailureTest, AFailedStepHidesTheOverlayWithItsOwnToast) {
    device.server().replyToUploads(GetParam().upload);
    device.server().reply("addPost", GetParam().post);
    auto screen = openWithCircles();
    issueTo(0);
    ASSERT_TRUE(waitForToast(GetParam().toast));
    ASSERT_TRUE(device.waitFor([&] { return screen->showLoad->loadImage()->hidden; }));
    // A failed upload must stop the chain, so no post may be sent without a usable file name.
    EXPECT_EQ(device.server().commands("addPost").size(), GetParam().posted ? 1u : 0u);
    EXPECT_FALSE(toastShown("发布成功"));
}

// One picture goes up, so exactly one name must come back. A code of 0 with no name, with only an
// ideographic space (U+3000), or with two names separated by a comma counts as a failed upload.
// For the post, 1 or a missing code gives the failure toast, 2 the one about the unknown user, and
// -1 the busy one.
INSTANTIATE_TEST_SUITE_P(
    Steps, MineGuildPostFailureTest,
    ::testing::Values(
        PostFailureCase{"UploadRefused", FakeReply::xml("<rs><rt>1</rt></rs>"), FakeReply::xml(""), "系统忙",
                        false},
        PostFailureCase{"UploadCut", FakeReply::close(), FakeReply::xml(""), "网络不给力", false},
        PostFailureCase{"UploadNamesNoFile", FakeReply::xml("<rs><rt>0</rt></rs>"), FakeReply::xml(""),
                        "上传失败", false},
        PostFailureCase{"UploadNamesAnIdeographicBlank",
                        FakeReply::xml("<rs><rt>0</rt><fileNames>\u3000</fileNames></rs>"),
                        FakeReply::xml(""), "上传失败", false},
        PostFailureCase{"UploadNamesTwoFiles",
                        FakeReply::xml("<rs><rt>0</rt><fileNames>a.jpg,b.jpg</fileNames></rs>"),
                        FakeReply::xml(""), "上传失败", false},
        PostFailureCase{"PostRefused", FakeReply::xml("<rs><rt>0</rt><fileNames>a.jpg</fileNames></rs>"),
                        FakeReply::xml("<rs><rt>1</rt></rs>"), "上传失败", true},
        PostFailureCase{"UnknownUser", FakeReply::xml("<rs><rt>0</rt><fileNames>a.jpg</fileNames></rs>"),
                        FakeReply::xml("<rs><rt>2</rt></rs>"), "未获取到用户信息", true},
        PostFailureCase{"UploadWithoutCode", FakeReply::xml("<rs><fileNames>a.jpg</fileNames></rs>"),
                        FakeReply::xml(""), "系统忙", false},
        PostFailureCase{"UploadUnknownCode", FakeReply::xml("<rs><rt>7</rt></rs>"), FakeReply::xml(""),
                        "系统忙", false},
        PostFailureCase{"PostWithoutCode", FakeReply::xml("<rs><rt>0</rt><fileNames>a.jpg</fileNames></rs>"),
                        FakeReply::xml("<rs></rs>"), "上传失败", true},
        PostFailureCase{"PostUnknownCode", FakeReply::xml("<rs><rt>0</rt><fileNames>a.jpg</fileNames></rs>"),
                        FakeReply::xml("<rs><rt>-1</rt></rs>"), "系统忙", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Checks the details screen of a recorded run against a fake server. Opening the screen sends a
 * command for the run's track and loads three chart pages. The reply's JSON rows become a line on
 * the map, a start and an end pin and a pin for each kilometre newly reached, while the table
 * shows figures of the run itself. The reply is handled after the command has gone out, so tests
 * that expect a drawing wait for the line first, and the tests of bad replies settle before they
 * look.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/foundation/Settings.h"
#include "kit/ui/Label.h"
#include "runs/RecordDetailsTableViewCell.h"
#include "runs/RecordTimeTableViewCell.h"
#include "tests/src/runs/RunDetailFixture.h"

namespace {

// Distances 0.9, 1.2, 3.4, 3.9 and 4.1 km; some values come as numeric strings.
const char* fiveRowTrack =
    R"([{"id":1,"lat":31.2300,"lon":121.4700,"isPause":0,"sumLoc":900,"sportCode":1462143660000},)"
    R"({"id":2,"lat":"31.2310","lon":"121.4710","isPause":"0","sumLoc":"1200.5"},)"
    R"({"id":3,"lat":31.2320,"lon":121.4690,"isPause":1,"sumLoc":3400},)"
    R"({"id":4,"lat":31.2330,"lon":121.4720,"isPause":0,"sumLoc":3900},)"
    R"({"id":5,"lat":31.2340,"lon":121.4730,"isPause":100,"sumLoc":"4100"}])";

// The record goes in unescaped, so it must not contain characters that XML reserves, such as < or
// &.
std::string trackReply(const std::string& record) {
    return "<rs><rt>0</rt><record>" + record + "</record></rs>";
}

class RecordDetailsScreenTest : public RunDetailTest {
  protected:
    std::shared_ptr<RecordDetailsViewController> showTrack(const std::string& reply,
                                                           const std::string& sportId = "77",
                                                           const std::string& distance = "345.678") {
        // The reply has to be in place before the screen opens, because opening it sends the
        // command. The wait below ends when the command has arrived, not when the track is drawn.
        device.server().reply("getRecordBySportId", FakeReply::xml(reply));
        auto screen = openDetails(run(sportId, distance));
        EXPECT_TRUE(device.server().waitForCommands("getRecordBySportId"));
        return screen;
    }
    kit::MapView& map() { return *device.ui().findAs<kit::MapView>("mapView"); }
    std::vector<std::string> pinTitles() {
        std::vector<std::string> titles;
        for (const auto& annotation : map().annotations()) {
            titles.push_back(annotation->title);
        }
        return titles;
    }
    // The cast to a reference throws std::bad_cast when the row holds another kind of cell, so a
    // wrong cell fails the test at once.
    template <class Cell>
    Cell& cell(RecordDetailsViewController& screen, int row) {
        return dynamic_cast<Cell&>(*screen.tableView->cellForRowAtIndexPath({0, row}));
    }
};

TEST_F(RecordDetailsScreenTest, AsksForTheTrackOfTheRunItShows) {
    showTrack(trackReply("[]"));
    const auto sent = device.server().commands("getRecordBySportId");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].raw, "<request><opType>getRecordBySportId</opType><sportId>77</sportId></request>");
}

TEST_F(RecordDetailsScreenTest, DrawsTheTrackWithStartEndAndKilometrePins) {
    auto screen = showTrack(trackReply(fiveRowTrack));
    waitFor([&] { return !map().overlays().empty(); });

    // Start and end pins come first, then the stages in track order. The rows reach 0, 1, 3, 3 and
    // 4 whole kilometres, and a row gets a stage only when that number rises, which makes three.
    EXPECT_EQ(pinTitles(), (std::vector<std::string>{"起点", "终点", "阶段", "阶段", "阶段"}));
    using PinColor = kit::PinAnnotationView::PinColor;
    const auto annotations = map().annotations();
    auto pinColor = [&](int i) {
        return dynamic_cast<kit::PinAnnotationView&>(*map().viewForAnnotation(*annotations[i])).pinColor;
    };
    EXPECT_EQ(pinColor(0), PinColor::Green);
    EXPECT_EQ(pinColor(1), PinColor::Purple);
    EXPECT_EQ(annotations[1]->coordinate, (kit::Coordinate{31.2340, 121.4730}));
    // Kilometres 1, 3 and 4 on the second, third and fifth rows; kilometre 2 was jumped over.
    const std::pair<const char*, kit::Coordinate> stages[] = {
        {"1", {31.2310, 121.4710}}, {"3", {31.2320, 121.4690}}, {"4", {31.2340, 121.4730}}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto flag = map().viewForAnnotation(*annotations[2 + i]);
        ASSERT_EQ(flag->kind(), "annotation");
        // A stage's view is not a PinAnnotationView like those of the start and end; its second
        // subview is the label with the kilometre.
        EXPECT_EQ(dynamic_cast<kit::Label&>(*flag->subviews().at(1)).text(), stages[i].first);
        EXPECT_EQ(annotations[2 + i]->coordinate, stages[i].second);
    }
    // The track's own array holds the stages alone, without the start and end pins.
    EXPECT_EQ(screen->track->arrayAnnotations.size(), 3u);

    const auto line = map().overlays().at(0);
    // The rows with isPause 1 and 100 neither break the line nor drop out of it.
    ASSERT_EQ(line->points().size(), 5u);
    EXPECT_EQ(map().viewForOverlay(*line)->strokeColor, kit::Color::rgba(1.0, 84 / 255.0, 0));
    EXPECT_EQ(map().viewForOverlay(*line)->lineWidth, 3.0);
    // The whole track is in view.
    const kit::MapRect visible = map().visibleMapRect();
    for (const kit::MapPoint& point : line->points()) {
        EXPECT_TRUE(point.x > visible.minX() && point.x < visible.maxX() && point.y > visible.minY() &&
                    point.y < visible.maxY());
    }
    const kit::MapRect bounds = line->boundingMapRect();
    // The visible area is centred on the line's bounding rectangle; the tolerance allows for
    // floating-point error.
    EXPECT_NEAR(visible.mid().x, bounds.mid().x, 1e-6);
    EXPECT_NEAR(visible.mid().y, bounds.mid().y, 1e-6);
}

// The only row is both the first and the last, and at 0 m it reaches no kilometre, so there is no
// stage pin.
TEST_F(RecordDetailsScreenTest, ATrackOfOneRowHasBothPinsOnItsOnlyPoint) {
    showTrack(trackReply(R"([{"lat":31.23,"lon":121.47,"sumLoc":0}])"));
    waitFor([&] { return !map().overlays().empty(); });
    EXPECT_EQ(pinTitles(), (std::vector<std::string>{"起点", "终点"}));
    EXPECT_EQ(map().annotations()[0]->coordinate, map().annotations()[1]->coordinate);
    EXPECT_EQ(map().overlays()[0]->points().size(), 1u);
}

// The reply's code is read as a number, blanks around it allowed.
TEST_F(RecordDetailsScreenTest, ACodeWithBlanksAroundItIsReadAsItsNumber) {
    showTrack(R"(<rs><rt> 0 </rt><record>[{"lat":31.23,"lon":121.47,"sumLoc":0}]</record></rs>)");
    waitFor([&] { return !map().overlays().empty(); });
    EXPECT_EQ(pinTitles(), (std::vector<std::string>{"起点", "终点"}));
}

// Rows written before the first fix stand at 0, 0; numbers past any integer's range clamp.
TEST_F(RecordDetailsScreenTest, RowsWithoutAPositionAreLeftOutAndHugeNumbersClamp) {
    showTrack(trackReply(R"([{"lat":0,"lon":0,"isPause":1,"sumLoc":0},)"
                         R"({"lat":31.23,"lon":121.47,"sumLoc":5,"sportCode":1e300},)"
                         R"({"lat":31.24,"lon":121.48,"sumLoc":1e300,"isPause":"99999999999999"}])"));
    waitFor([&] { return !map().overlays().empty(); });
    EXPECT_EQ(pinTitles(), (std::vector<std::string>{"起点", "终点", "阶段"}));
    // With the row at 0, 0 left out, the second row is the first of the track and carries the
    // start pin.
    EXPECT_EQ(map().annotations()[0]->coordinate, (kit::Coordinate{31.23, 121.47}));
    EXPECT_EQ(map().overlays()[0]->points().size(), 2u);
    auto flag = map().viewForAnnotation(*map().annotations()[2]);
    // 2147483647 is the largest 32-bit int. The clamp falls on the kilometres: 1e300 m clamped
    // before the division by 1000 would show 2147483.
    EXPECT_EQ(dynamic_cast<kit::Label&>(*flag->subviews().at(1)).text(), "2147483647");
}

// The name becomes the suffix of the generated test's name, so it must be unique and made of
// letters, digits and underscores only.
struct BadTrackCase {
    const char* name;
    std::string reply;
};

class RecordDetailsBadTrackTest : public RecordDetailsScreenTest,
                                  public ::testing::WithParamInterface<BadTrackCase> {};

TEST_P(RecordDetailsBadTrackTest, DrawsNothingAndKeepsTheScreen) {
    auto screen = showTrack(GetParam().reply);
    settle();
    EXPECT_TRUE(map().overlays().empty());
    EXPECT_TRUE(map().annotations().empty());
    EXPECT_EQ(device.topScreenName(), "RecordDetailsViewController");
}

// The refused replies and those with a missing or empty code carry a row with a usable position,
// so it is the code that keeps the map empty: no code counts as a refusal, not as 0. Where the
// code is 0, the record is absent, is not JSON, is an object instead of an array, or is an array
// without row objects.
INSTANTIATE_TEST_SUITE_P(
    Replies, RecordDetailsBadTrackTest,
    ::testing::Values(
        BadTrackCase{"EmptyTrack", trackReply("[]")}, BadTrackCase{"NotJson", trackReply("lat=31")},
        BadTrackCase{"AnObject", trackReply(R"({"lat":31.23,"lon":121.47})")},
        BadTrackCase{"RowsThatAreNoObjects", trackReply("[1,\"a\",null]")},
        BadTrackCase{"NoRecord", "<rs><rt>0</rt></rs>"},
        BadTrackCase{"Refused", "<rs><rt>1</rt><record>[{\"lat\":31,\"lon\":121}]</record></rs>"},
        BadTrackCase{"RefusedWithBlanks", "<rs><rt> 1 </rt><record>[{\"lat\":31,\"lon\":121}]</record></rs>"},
        BadTrackCase{"NoResultCode", "<rs><record>[{\"lat\":31,\"lon\":121}]</record></rs>"},
        BadTrackCase{"EmptyResultCode", "<rs><rt></rt><record>[{\"lat\":31,\"lon\":121}]</record></rs>"},
        BadTrackCase{"NoItems", "<rs></rs>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordDetailsScreenTest, ShowsTheFiguresOfTheRun) {
    auto screen = showTrack(trackReply("[]"));
    auto& time = cell<RecordTimeTableViewCell>(*screen, 0);
    EXPECT_EQ(time.totalTime->text(), "00:35:12");
    // 345.678 m is shown in km with two decimals here, as 0.35, and with three in the share
    // sentence below, as 0.346.
    EXPECT_EQ(time.totalDistance->text(), "0.35");
    // Each entry lists three headings, then their three values. Speed and pace are not worked out
    // from the distance and time shown: 0.346 km in 35 min 12 s would be about 0.6 km/h, not 10.0.
    const std::vector<std::vector<std::string>> rows = {
        {"运动日期", "开始时间", "结束时间", "2016-05-02", "07:01", "07:36"},
        {"大卡", "运动速率", "平均配速", "312", "10.0", "6'00''"}};
    for (int row = 1; row <= 2; ++row) {
        SCOPED_TRACE(row);
        auto& figures = cell<RecordDetailsTableViewCell>(*screen, row);
        const std::vector<std::string> shown = {figures.nameLab1->text(),  figures.nameLab2->text(),
                                                figures.nameLab3->text(),  figures.runDate->text(),
                                                figures.startTime->text(), figures.endTime->text()};
        EXPECT_EQ(shown, rows[static_cast<std::size_t>(row - 1)]);
    }
    EXPECT_EQ(screen->tableView->rectForRowAtIndexPath({0, 0}).size.height, 50.0);
    EXPECT_EQ(screen->tableView->rectForRowAtIndexPath({0, 2}).size.height, 70.0);
    EXPECT_EQ(screen->shareDesc, "我已运动0.346公里，平均时速约为10.0公里每小时，配速约为6'00''每公里");
}

TEST_F(RecordDetailsScreenTest, AMissingDistanceShowsZero) {
    auto info = run("77", "");
    // showTrack passes the distance as a string, so the run is built by hand here and its value
    // replaced before the screen opens.
    info->distance = kit::Value();
    device.server().reply("getRecordBySportId", FakeReply::xml(trackReply("[]")));
    auto screen = openDetails(info);
    EXPECT_EQ(cell<RecordTimeTableViewCell>(*screen, 0).totalDistance->text(), "0.00");
}

TEST_F(RecordDetailsScreenTest, RequestsTheThreeChartPagesAtLoad) {
    auto screen = showTrack(trackReply("[]"));
    waitFor([&] { return device.server().gets().size() == 3; });
    std::vector<std::string> targets;
    for (const auto& get : device.server().gets()) {
        targets.push_back(get.target);
    }
    // The three pages are requested independently and may reach the server in any order, so the
    // targets are sorted before they are compared.
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(targets, (std::vector<std::string>{"/vantu/shortsDiary/sportAlt?sportId=77",
                                                 "/vantu/shortsDiary/sportFullInfo?sportId=77",
                                                 "/vantu/shortsDiary/sportSpeed?sportId=77"}));
    for (const char* name : {"runDetailWeb", "runPaceWeb", "runChartWeb"}) {
        SCOPED_TRACE(name);
        const auto& request = device.ui().findAs<kit::WebView>(name)->request();
        ASSERT_TRUE(request);
        EXPECT_EQ(request->cachePolicy, kit::WebRequest::CachePolicy::UseProtocolCachePolicy);
        EXPECT_EQ(request->timeoutInterval, 15.0);
    }
    // These marks need not be set yet when the requests have arrived, so they are waited for
    // instead of checked once.
    waitFor([&] { return screen->webDic["web1"].text() == "1" && screen->webDic["web3"].text() == "1"; });
}

// The same id needs two encodings. In an address a raw & would end the sportId parameter, so the
// space, &, =, < and > become percent codes; in the XML command only &, < and > are escaped, and
// the parsed field gives the id back unchanged.
TEST_F(RecordDetailsScreenTest, EncodesTheRunIdInPageAddressesAndEscapesItInTheCommand) {
    showTrack(trackReply("[]"), "7 7&x=<1>");
    waitFor([&] { return device.server().gets().size() == 3; });
    for (const auto& get : device.server().gets()) {
        EXPECT_NE(get.target.find("?sportId=7%207%26x%3D%3C1%3E"), std::string::npos) << get.target;
    }
    const auto sent = device.server().commands("getRecordBySportId").at(0);
    EXPECT_EQ(sent.field("sportId"), "7 7&x=<1>");
    EXPECT_NE(sent.raw.find("<sportId>7 7&amp;x=&lt;1&gt;</sportId>"), std::string::npos);
}

TEST_F(RecordDetailsScreenTest, OnAShortScreenTheMapIs180PointsHigh) {
    // The height has to be set before the screen opens, since the map's height depends on it.
    kit::Settings::shared().set("screen.height", 480);
    showTrack(trackReply("[]"));
    EXPECT_EQ(map().frame().size.height, 180.0);
}

}  // namespace

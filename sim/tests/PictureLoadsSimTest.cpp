#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScriptedPhone.h"
#include "circles/GuildPersonListViewController.h"
#include "kit/ui/Image.h"
#include "kit/ui/JpegCodec.h"
#include "kit/ui/WebImageLoader.h"

namespace {

// A circle of 1,500 members, each with a head picture of its own address, which the owner opens.
class PictureLoadsSimTest : public ::testing::Test, protected ScriptedPhone {
  protected:
    static constexpr int memberCount = 1500;

    void SetUp() override {
        const auto jpeg = kit::JpegCodec::encode(*kit::Image::solid({64, 64}, kit::Color::white()), 0.8);
        server().page("/head.jpg", std::string(jpeg.begin(), jpeg.end()));
        const char* circle =
            "<rt>0</rt><socId>3101</socId><socName>晨跑者俱乐部</socName><regUserId>1001</"
            "regUserId><countUser>1500</countUser>";
        server().reply("phoneLogin", FakeReply::xml("<rs><rt>0</rt><userId>1001</userId><userName>晨跑者</"
                                                    "userName></rs>"));
        server().reply("findMySocs",
                       FakeReply::xml(std::string("<rs><soc><item>") + circle + "</item></soc></rs>"));
        server().reply("findSocInfoBySocId", FakeReply::xml(std::string("<rs>") + circle + "</rs>"));
        std::string items;
        for (int id = 1; id <= memberCount; ++id) {
            const std::string number = std::to_string(id);
            items += "<item><rt>0</rt><userId>" + number + "</userId><userName>跑者" + number +
                     "</userName><userHead>" + server().baseUrl() + "/head.jpg?u=" + number +
                     "</userHead></item>";
        }
        server().reply("findSocUsersBySocId", FakeReply::xml("<rs><soc>" + items + "</soc></rs>"));
        run(std::string(loginScript) +
            "tab 0\nwait 1\nrow tableView 0 1\nwait 1\nrow mineTableView 0\nwait 1\nrow tableView 2\nwait "
            "1\n");
        auto* list = dynamic_cast<GuildPersonListViewController*>(device.topScreen());
        ASSERT_NE(list, nullptr) << device.topScreenName();
        ASSERT_EQ(list->tableView->numberOfRowsInSection(0), memberCount);
        nearAtOpen = rowsWithCells(*list->tableView);
        ASSERT_EQ(picturesAsked(), nearAtOpen);
    }

    FakeServer& server() { return device.server(); }
    std::size_t picturesAsked() {
        const auto gets = device.server().gets();
        return static_cast<std::size_t>(
            std::ranges::count_if(gets, [](const auto& get) { return get.target.starts_with("/head.jpg"); }));
    }
    static std::size_t rowsWithCells(const kit::TableView& table) {
        std::size_t cells = 0;
        for (int row = 0; row < table.numberOfRowsInSection(0); ++row) {
            cells += table.cellForRowAtIndexPath({0, row}) ? 1 : 0;
        }
        return cells;
    }

    std::size_t nearAtOpen = 0;
};

// Flung to its end and left: only the rows near where the list stood and where it stopped asked
// for their pictures; nothing is asked after the list is gone.
TEST_F(PictureLoadsSimTest, AMemberListFlungToItsEndAndLeftAsksOnlyWhatWasNearView) {
    run("scroll tableView 1499\n");
    auto* list = dynamic_cast<GuildPersonListViewController*>(device.topScreen());
    ASSERT_NE(list, nullptr);
    const std::size_t nearAtEnd = rowsWithCells(*list->tableView);
    const std::string shown = run("back\nwait 1\n");
    EXPECT_EQ(shown.find("error"), std::string::npos) << shown;
    EXPECT_LE(picturesAsked(), nearAtOpen + nearAtEnd);
    EXPECT_GT(nearAtEnd, 0u);
}

// The pictures of the rows where the list stopped wait for the workers when the network goes off:
// none reaches the server after, but those already on their way.
TEST_F(PictureLoadsSimTest, PicturesQueuedWhenTheNetworkGoesOffNeverReachTheServer) {
    run("scroll tableView 1499\nnet off\n");
    const std::size_t beforeOff = picturesAsked();
    run("wait 1\n");
    EXPECT_LE(picturesAsked(), beforeOff + kit::WebImageLoader::defaultWorkers);
}

}  // namespace

#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/NavigationController.h"
#include "kit/ui/Storyboard.h"
#include "kit/ui/TableView.h"
#include "posts/TopicDetailTableViewCell.h"
#include "posts/TopicDetailsViewController.h"
#include "posts/TopicNoteReplyViewController.h"
#include "records/UserInfo.h"
#include "store/ZQFileCenter.h"
#include "tests/src/posts/PostFixture.h"
#include "tests/support/Device.h"
#include "ui/ZQShowMessage.h"

// A launched phone with a logged-in user ("1001") on a navigation stack, ready to open the post
// list of circle "88" the way the circle home does.
class PostListTest : public PostFixture {
  protected:
    static constexpr const char* socId = "88";

    void SetUp() override {
        launch([] { return std::make_shared<kit::ViewController>(); });
    }

    // A command in flight holds its screen until it is answered: let every one end.
    void TearDown() override {
        server().stop();
        device.settle();
    }

    FakeServer& server() { return device.server(); }

    // A picture on the fake server, so nothing leaves the machine.
    std::string pictureUrl(const std::string& name) { return server().baseUrl() + "/pictures/" + name; }

    // One post of a page reply, with id `postId` and author "u<postId>".
    static std::string post(int postId, const std::string& extra = "") {
        const std::string id = std::to_string(postId);
        return "<item><rt>0</rt><postId>" + id + "</postId><userId>u" + id + "</userId><userName>跑者" + id +
               "</userName><text>今天跑了" + id + "公里</text><regTime>05-02 07:01</regTime>" + extra +
               "</item>";
    }
    // A page of `count` posts numbered from `first`.
    static std::string page(int first, int count) {
        std::string items;
        for (int id = first; id < first + count; ++id) {
            items += post(id);
        }
        return "<rs>" + items + "</rs>";
    }

    // Opens the list and waits for its first page to be shown.
    std::shared_ptr<TopicDetailsViewController> openList(const std::string& firstPage) {
        return openList(FakeReply::xml(firstPage));
    }
    std::shared_ptr<TopicDetailsViewController> openList(FakeReply firstPage) {
        server().reply("getPostBySocId", std::move(firstPage));
        auto screen = std::dynamic_pointer_cast<TopicDetailsViewController>(
            kit::Storyboard::main().instantiateViewControllerWithIdentifier("TopicDetailsViewController"));
        EXPECT_TRUE(screen);
        if (!screen) {
            return nullptr;
        }
        screen->setPassSocId(socId);
        navigation->pushViewController(screen, false);
        EXPECT_TRUE(server().waitForCommands("getPostBySocId"));
        waitFor([&] { return screen->showLoad->loadImage()->hidden; });
        return screen;
    }

    // Opens the post at that row, its supporters and replies answered empty, once its rows show.
    std::shared_ptr<TopicNoteReplyViewController> openPostAt(int row) {
        server().reply("getPostComment", FakeReply::xml("<rs></rs>"));
        server().reply("getPostSupportUser", FakeReply::xml("<rs></rs>"));
        EXPECT_TRUE(device.ui().selectRow("totalTable", row));
        auto opened =
            std::dynamic_pointer_cast<TopicNoteReplyViewController>(navigation->topViewController());
        EXPECT_TRUE(opened);
        if (opened) {
            waitFor([&] { return opened->tableView->numberOfRowsInSection(0) == 2; });
        }
        return opened;
    }

    // Opens the post at that row, then goes back: what its post screen reports to the list.
    std::function<void(std::int64_t)> openedPostReports(int row) {
        EXPECT_TRUE(device.ui().selectRow("totalTable", row));
        auto opened =
            std::dynamic_pointer_cast<TopicNoteReplyViewController>(navigation->topViewController());
        EXPECT_TRUE(opened);
        auto reports = opened ? opened->postListBlock() : nullptr;
        navigation->popViewControllerAnimated(false);
        return reports;
    }

    // A finger pulls the list up past its last row, far enough to load more.
    void pullUp(const TopicDetailsViewController& screen) {
        const kit::TableView& table = *screen.totalTable;
        const double bottom = std::max(table.contentSize.height, table.bounds().height());
        ASSERT_TRUE(device.ui().scroll("totalTable", {0, bottom - table.bounds().height() + 70}));
    }
    // A finger pulls the list down past its top, far enough to reload.
    void pullDown() { ASSERT_TRUE(device.ui().scroll("totalTable", {0, -70})); }

    // Loads the next page and waits until its reply has been handled.
    void loadMore(const TopicDetailsViewController& screen, const std::string& reply,
                  std::size_t commandsBefore, const std::function<bool()>& handled) {
        server().reply("getPostBySocId", FakeReply::xml(reply));
        pullUp(screen);
        ASSERT_TRUE(server().waitForCommands("getPostBySocId", commandsBefore + 1));
        waitFor(handled);
    }

    TopicDetailTableViewCell& row(const TopicDetailsViewController& screen, int index) {
        auto cell = screen.totalTable->cellForRowAtIndexPath({0, index});
        EXPECT_TRUE(cell);
        return dynamic_cast<TopicDetailTableViewCell&>(*cell);
    }
};

/*
 * Drives the post screen and the floor screen inside a launched device whose server plays scripted
 * replies. The static builders turn ids and counts into records and reply XML; the open helpers
 * set those replies, push a screen and return once its first requests have gone out and its
 * loading image is gone. Replies must be set before the push, because pushing a screen makes it
 * ask for its data. All tests share the fixture's device, navigation stack and list of recorded
 * codes.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/RunLoop.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Storyboard.h"
#include "kit/ui/TableView.h"
#include "net/UseUrlConnect.h"
#include "posts/TopicFloorViewController.h"
#include "posts/TopicNoteReplyViewController.h"
#include "posts/ZQNoteInfo.h"
#include "records/UserInfo.h"
#include "store/ZQFileCenter.h"
#include "tests/src/posts/PostFixture.h"
#include "tests/support/Device.h"
#include "ui/ZQShowMessage.h"

// A launched phone with a logged-in user ("1001") and a navigation stack, ready to open the
// post screen on a post as the post list would, with the list's block recorded.
class PostScreenTest : public PostFixture {
  protected:
    // Written into both the post record and each supporter item, so the two always name the same
    // post.
    static constexpr const char* postId = "P7";

    void SetUp() override {
        launch(
            [] {
                return kit::Storyboard::main().instantiateViewControllerWithIdentifier("MineViewController");
            },
            "http://heads.example/1001.jpg");
    }

    // Commands still in flight end by their time-out, so none outlives the test holding its caller.
    void TearDown() override { device.advance(UseUrlConnect::defaultRequestTime); }

    // Each call returns a record of its own, so two screens given the same arguments share no
    // state through the pointer.
    static std::shared_ptr<ZQNoteInfo> makePost(const std::string& author, const std::string& isSupport = "0",
                                                const std::string& supportCount = "0") {
        auto post = std::make_shared<ZQNoteInfo>();
        post->postId = postId;
        post->userId = author;
        post->userName = "Runner " + author;
        post->text = "Ran ten kilometres by the river";
        post->isSupport = isSupport;
        post->supportCount = supportCount;
        post->commentCount = "0";
        post->regTime = "05-02 07:30";
        return post;
    }

    // One <item> of a reply list; the reply's author is given, its id is "C<number>".
    static std::string replyItem(int number, const std::string& author = "2002",
                                 const std::string& extra = "") {
        const std::string id = std::to_string(number);
        return "<item><rt>0</rt><commentId>C" + id + "</commentId><userId>" + author +
               "</userId><userName>Runner " + author + "</userName><content>Reply " + id +
               "</content><floor>" + id + "</floor><regTime>05-02</regTime><commentCount>0</commentCount>" +
               extra + "</item>";
    }
    // Numbers run from `first`, so replies(13, 2) holds C13 and C14; a count of 0 gives a page
    // with an empty comment list.
    static std::string replies(int first, int count, const std::string& author = "2002") {
        std::string items;
        for (int number = first; number < first + count; ++number) {
            items += replyItem(number, author);
        }
        return "<rs><comment>" + items + "</comment></rs>";
    }
    // Ids count up from `firstId`: supporters(2) names 3000 and 3001, apart from the user 1001 and
    // the usual author 2002. The items sit directly under the root, without the wrapper a reply
    // page has.
    static std::string supporters(int count, int firstId = 3000) {
        std::string items;
        for (int index = 0; index < count; ++index) {
            const std::string id = std::to_string(firstId + index);
            items += "<item><rt>0</rt><userId>" + id + "</userId><userHead>http://heads.example/" + id +
                     ".jpg</userHead><postId>" + postId + "</postId></item>";
        }
        return "<rs>" + items + "</rs>";
    }
    static std::string rt(int code) { return "<rs><rt>" + std::to_string(code) + "</rt></rs>"; }

    // Opens the post screen, also again, with the first supporters and replies answered as given.
    std::shared_ptr<TopicNoteReplyViewController> openPost(std::shared_ptr<ZQNoteInfo> post,
                                                           const std::string& supporterReply,
                                                           const std::string& replyPage,
                                                           std::size_t expectedSupporters = 0) {
        device.server().reply("getPostSupportUser", FakeReply::xml(supporterReply));
        device.server().reply("getPostComment", FakeReply::xml(replyPage));
        // Both counts are taken before the push and compared as count + 1, so a second opening in
        // the same test waits for its own requests and is not satisfied by those of the first.
        const std::size_t pages = device.server().commands("getPostComment").size();
        const std::size_t supporterLists = device.server().commands("getPostSupportUser").size();
        auto screen = std::dynamic_pointer_cast<TopicNoteReplyViewController>(
            kit::Storyboard::main().instantiateViewControllerWithIdentifier("TopicNoteReplyViewController"));
        screen->passInfo = std::move(post);
        // The block captures the fixture, so codes from every screen opened here land in one list,
        // in the order they arrive.
        screen->didDelePostSuccess([this](std::int64_t code) { listCodes.push_back(code); });
        navigation->pushViewController(screen, true);
        // The request alone proves only that the page was asked for; the hidden loading image
        // shows that the screen is done with it.
        waitFor([&] {
            return device.server().commands("getPostComment").size() == pages + 1 &&
                   !screen->showLoad->loadImage()->isVisible();
        });
        waitFor([&] { return device.server().commands("getPostSupportUser").size() == supporterLists + 1; });
        // With supporters expected, the array size tells when their list has been taken in. With
        // none, the size may be 0 from the start and proves nothing, so the helper settles
        // instead.
        if (expectedSupporters > 0) {
            waitFor([&] { return screen->supportArray.size() == expectedSupporters; });
        } else {
            settle();
        }
        return screen;
    }

    // Opens the floor of reply "C9", with one answer of the user's own ("C1") and one of another ("C2").
    std::shared_ptr<TopicFloorViewController> openFloor() {
        device.server().reply("getReplyComment", FakeReply::xml("<rs><comment>" + replyItem(1, userId) +
                                                                replyItem(2) + "</comment></rs>"));
        // Counted before the push for the same reason as in openPost: the floor may be opened
        // several times in one test.
        const std::size_t asked = device.server().commands("getReplyComment").size();
        auto head = std::make_shared<ZQNoteInfo>();
        head->commentId = "C9";
        head->userId = "2002";
        head->floor = "3";
        auto screen = std::dynamic_pointer_cast<TopicFloorViewController>(
            kit::Storyboard::main().instantiateViewControllerWithIdentifier("TopicFloorViewController"));
        screen->passInfo = head;
        navigation->pushViewController(screen, true);
        waitFor([&] { return device.server().commands("getReplyComment").size() == asked + 1; });
        waitFor([&] { return !screen->showLoad->loadImage()->isVisible(); });
        settle();
        return screen;
    }

    // Drags the table past its bottom edge, as a finger asking for the next page.
    static void pullUp(kit::TableView& table) {
        // The furthest resting offset is content height less table height, and the drag goes 80
        // beyond it: content 900 in a table of 600 gives 300 + 80 = 380. Content shorter than the
        // table counts as the table's height, so 200 in 600 gives 0 + 80 rather than a negative
        // offset.
        const double height = table.bounds().size.height;
        table.drag({0, std::max(table.contentSize.height, height) - height + 80});
        // Back to the top, so that the next drag and the row lookups start from the same place.
        table.setContentOffset({0, 0});
    }
    static void pullDown(kit::TableView& table) {
        table.drag({0, -80});
        table.setContentOffset({0, 0});
    }

    // Filled by the block that openPost hands to the screen; stays empty as long as no screen
    // reports a code.
    std::vector<std::int64_t> listCodes;
};

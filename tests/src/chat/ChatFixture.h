/*
 * Sets up a logged-in phone for chat tests and opens friend chats or circle rooms on it against
 * scripted server replies. SetUp logs the device in, launches it and saves the test user; openChat
 * and openRoom then script a reply and push a screen onto the window's navigation controller, in
 * that order, because the push sets off the request. The static builders compose the XML those
 * replies carry, and rowTexts reads back what the rows of a screen show.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chat/ChatRoomViewController.h"
#include "chat/ChatViewController.h"
#include "chat/ZQChatRoomUpData.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"
#include "kit/ui/Storyboard.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/Window.h"
#include "net/UseUrlConnect.h"
#include "store/ZQFileCenter.h"
#include "tests/support/PhoneFixture.h"
#include "ui/ZQShowMessage.h"

// A logged-in phone showing the tab frame, ready to open the friend chat and circle chat rooms.
class ChatTest : public PhoneFixture {
  protected:
    static constexpr const char* userId = "u1";
    static constexpr const char* userName = "小鹿";
    static constexpr const char* friendId = "u2";

    // The login state is set before the launch, so the application starts up as logged in.
    void SetUp() override {
        device.setUserLoggedIn(true);
        device.launch();
        UserInfo user;
        user.userId = userId;
        user.userName = userName;
        user.userHead = "";
        ZQFileCenter::sharedFileCenter().saveUserInfo(user);
    }

    // Requests still in flight end by their time-out, and the shared poller stops, so none
    // outlives the test holding a screen.
    void TearDown() override {
        // Stopped before the clock moves, so that advancing it does not set off further polls.
        ZQChatRoomUpData::defaultZQUpDataChatRoom()->stopUpdataChat();
        device.advance(UseUrlConnect::defaultRequestTime);
    }

    kit::NavigationController& navigation() {
        // A cast to a reference throws std::bad_cast when the root is of another type, so a wrong
        // start screen ends the test here.
        return dynamic_cast<kit::NavigationController&>(*device.delegate().window->rootViewController());
    }

    // The circles hub registers itself on the delegate when its view loads.
    void loadHub() {
        // The tab frame sits at the bottom of the navigation stack. Asking its first tab for
        // view() is done only to make that view load; the result is not needed.
        auto& frame = dynamic_cast<kit::TabBarController&>(*navigation().viewControllers().front());
        frame.viewControllers().at(0)->view();
    }

    // Returns once the chat has asked for its first page and taken its loading image down, so a
    // test can look at the rows straight away.
    std::shared_ptr<ChatViewController> openChat(const std::string& firstPage,
                                                 const std::string& partnerId = friendId) {
        device.server().reply("getIosMsgList", FakeReply::xml(firstPage));
        // Counted before the push, so a second chat in the same test waits for its own request:
        // with 1 already sent, it waits for 2.
        const std::size_t fetched = device.server().commands("getIosMsgList").size();
        auto chat = std::make_shared<ChatViewController>();
        auto partner = std::make_shared<FriendInfo>();
        partner->c_userId = partnerId;
        partner->c_userName = "阿宝";
        chat->setInfo(partner);
        navigation().pushViewController(chat, true);
        device.advance(0);
        waitForCommands("getIosMsgList", fetched + 1);
        waitFor([&] { return !chat->showLoad->loadImage()->isVisible(); });
        return chat;
    }

    // Unlike openChat this does not wait for the reply, so the list may also be one that stalls or
    // fails; the caller waits for what it expects.
    std::shared_ptr<ChatRoomViewController> openRoom(const std::string& socId, FakeReply list) {
        device.server().reply("findChatSociatyList", std::move(list));
        auto room = std::dynamic_pointer_cast<ChatRoomViewController>(
            kit::Storyboard::main().instantiateViewControllerWithIdentifier("ChatRoomViewController"));
        room->setPassSocId(kit::Value(socId));
        navigation().pushViewController(room, true);
        return room;
    }

    // ASSERT_TRUE needs a void function and returns only from this one. A failed wait is recorded,
    // but the caller runs on.
    void waitFor(const std::function<bool()>& condition) { ASSERT_TRUE(device.waitFor(condition)); }
    void waitForCommands(const std::string& opType, std::size_t count) {
        ASSERT_TRUE(device.server().waitForCommands(opType, count)) << opType << " x" << count;
    }

    // "<item>...</item>" for a message.
    static std::string item(const std::string& sender, const std::string& text, const std::string& time,
                            const std::string& type = "0", const std::string& timeElement = "sendtime") {
        return "<item><userId>" + sender + "</userId><userName>name-" + sender +
               "</userName><userLogo>logo-" + sender + "</userLogo><userMsg>" + text + "</userMsg><type>" +
               type + "</type><" + timeElement + ">" + time + "</" + timeElement + "></item>";
    }
    // No items give a successful page with an empty messages element.
    static std::string page(const std::vector<std::string>& items) {
        std::string body = "<rs><rt>0</rt><messages>";
        for (const auto& one : items) {
            body += one;
        }
        return body + "</messages></rs>";
    }
    // Room items sit directly under the root, with neither a code nor a messages element around
    // them.
    static std::string roomList(const std::vector<std::string>& items) {
        std::string body = "<rs>";
        for (const auto& one : items) {
            body += one;
        }
        return body + "</rs>";
    }

    // The texts of the rows, time rows as shown and message rows as "<msg>".
    static std::vector<std::string> rowTexts(const ChatScreen& screen) {
        std::vector<std::string> texts;
        // Rows are counted as int for timeTextForRow and cast back to index the array. The record
        // is read only for rows that are not times.
        for (int row = 0; row < static_cast<int>(screen.chatMessageArray.size()); ++row) {
            texts.push_back(
                screen.chatMessageArray[static_cast<std::size_t>(row)].isTime()
                    ? screen.timeTextForRow(row)
                    : screen.chatMessageArray[static_cast<std::size_t>(row)].record->userMsg.text());
        }
        return texts;
    }
};

#include "kit/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class NotificationCenterTest : public ::testing::Test {
  protected:
    // Each observer records "<label>:<name>:<object>" when called.
    std::shared_ptr<void> observe(const std::string& label, const std::string& name, kit::Value object = {}) {
        auto owner = std::make_shared<int>(0);
        center.addObserver(
            owner, name,
            [this, label](const kit::Notification& note) {
                calls.push_back(label + ":" + note.name + ":" + note.object.text());
            },
            std::move(object));
        return owner;
    }

    kit::NotificationCenter center;
    std::vector<std::string> calls;
};

TEST_F(NotificationCenterTest, DeliversToMatchingNameAndObjectInRegistrationOrder) {
    auto any = observe("any", "paySucceed");
    auto onlyOne = observe("one", "paySucceed", "1");
    auto other = observe("other", "notificationWxLogin");
    auto anyAgain = observe("any2", "paySucceed");

    struct Case {
        kit::Value object;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"1", {"any:paySucceed:1", "one:paySucceed:1", "any2:paySucceed:1"}},
        {"2", {"any:paySucceed:2", "any2:paySucceed:2"}},
        {{}, {"any:paySucceed:", "any2:paySucceed:"}},
    };
    for (const auto& c : cases) {
        calls.clear();
        center.postNotificationName("paySucceed", c.object);
        EXPECT_EQ(calls, c.expected) << c.object.description();
    }
}

TEST_F(NotificationCenterTest, CallbackReceivesNameObjectAndUserInfo) {
    auto owner = std::make_shared<int>(0);
    kit::Notification received;
    center.addObserver(owner, "notificationWxLogin", [&](const kit::Notification& note) { received = note; });
    kit::Value userInfo;
    userInfo.set("state", "abc");

    center.postNotificationName("notificationWxLogin", "code-1", userInfo);

    EXPECT_EQ(received.name, "notificationWxLogin");
    EXPECT_EQ(received.object, kit::Value("code-1"));
    EXPECT_EQ(received.userInfo["state"].text(), "abc");
}

TEST_F(NotificationCenterTest, DestroyedOwnerIsNeverCalled) {
    auto kept = observe("kept", "paySucceed");
    auto dropped = observe("dropped", "paySucceed");
    dropped.reset();

    center.postNotificationName("paySucceed");

    EXPECT_EQ(calls, (std::vector<std::string>{"kept:paySucceed:"}));
}

TEST_F(NotificationCenterTest, RemovesEveryRegistrationOfAnOwnerOrOnlyOneName) {
    auto owner = std::make_shared<int>(0);
    auto record = [this](const std::string& label) {
        return [this, label](const kit::Notification&) { calls.push_back(label); };
    };
    center.addObserver(owner, "a", record("a"));
    center.addObserver(owner, "b", record("b"));
    auto other = observe("other", "a");

    center.removeObserver(owner.get(), "a");
    center.postNotificationName("a");
    center.postNotificationName("b");
    EXPECT_EQ(calls, (std::vector<std::string>{"other:a:", "b"}));

    calls.clear();
    center.addObserver(owner, "a", record("a"));
    center.removeObserver(owner.get());
    center.postNotificationName("a");
    center.postNotificationName("b");
    EXPECT_EQ(calls, (std::vector<std::string>{"other:a:"}));
}

TEST_F(NotificationCenterTest, ChangesMadeByACallbackDuringAPost) {
    auto first = std::make_shared<int>(0);
    auto late = std::make_shared<int>(0);
    std::shared_ptr<void> victim;
    center.addObserver(first, "tick", [&](const kit::Notification&) {
        calls.push_back("first");
        center.removeObserver(first.get());
        center.removeObserver(victim.get());
        center.addObserver(late, "tick", [&](const kit::Notification&) { calls.push_back("late"); });
    });
    auto after = observe("after", "tick");
    victim = observe("victim", "tick");

    center.postNotificationName("tick");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "after:tick:"}));

    calls.clear();
    center.postNotificationName("tick");
    EXPECT_EQ(calls, (std::vector<std::string>{"after:tick:", "late"}));
}

TEST_F(NotificationCenterTest, OwnerStaysAliveWhileItsCallbackRuns) {
    struct Screen {
        std::string title = "profile";
    };
    auto screen = std::make_shared<Screen>();
    Screen* raw = screen.get();
    std::string seen;
    center.addObserver(screen, "logout", [&](const kit::Notification&) {
        screen.reset();  // the last outside reference goes while the callback runs
        seen = raw->title;
    });

    center.postNotificationName("logout");

    EXPECT_EQ(seen, "profile");
}

}  // namespace

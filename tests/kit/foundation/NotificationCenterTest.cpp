/*
 * Checks which observers a post reaches, in what order, and what happens when registrations change
 * before or during it. A registration belongs to an owner that the center does not keep alive, so
 * a test has to hold the owner for as long as it expects calls. Callbacks append to a shared list
 * of strings, and comparing that list with the expected one checks recipients and order at once.
 * The last test repeats this at random against a simple model.
 */
#include "kit/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

class NotificationCenterTest : public ::testing::Test {
  protected:
    // Each observer records "<label>:<name>:<object>" when called.
    std::shared_ptr<void> observe(const std::string& label, const std::string& name, kit::Value object = {}) {
        // The int serves only as an identity and a lifetime. Callers must store the returned
        // pointer: once it is dropped the registration is dead, and the test would see no call
        // from it.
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
    // An observer registered without an object hears each post of its name; one registered with
    // "1" hears only posts carrying "1". Posting "2" or nil therefore skips `one`, and `other` is
    // absent throughout because its name differs.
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
    // The note is copied out so that it can be examined after the post has returned.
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
    // This was the last reference to the owner. No removeObserver call follows: the owner's end
    // alone must silence the registration.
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

    // Only the pair of this owner and "a" goes. The post of "a" then reaches just the other owner,
    // and "b" still reaches this one.
    center.removeObserver(owner.get(), "a");
    center.postNotificationName("a");
    center.postNotificationName("b");
    EXPECT_EQ(calls, (std::vector<std::string>{"other:a:", "b"}));

    calls.clear();
    // Registering again after a removal is allowed. With "a" and "b" both in place, the call
    // without a name has to take both away.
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
    // The callback removes its own registration while running, removes one whose turn has not
    // come, and adds a new one. In the first post the victim is skipped and `late` is not yet
    // called; the second post reaches `after` and then `late`, which joined at the end.
    center.addObserver(first, "tick", [&](const kit::Notification&) {
        calls.push_back("first");
        center.removeObserver(first.get());
        center.removeObserver(victim.get());
        center.addObserver(late, "tick", [&](const kit::Notification&) { calls.push_back("late"); });
    });
    // Registration order is first, after, victim. `after` stands between the two removed entries,
    // so a delivery that lost its place on removal would miss it. The callback captured `victim`
    // by reference and sees the value assigned here.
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
    // The callback empties `screen`, so it needs this raw pointer to reach the object. The pointer
    // stays valid only if the center holds its own strong reference during the call.
    Screen* raw = screen.get();
    std::string seen;
    center.addObserver(screen, "logout", [&](const kit::Notification&) {
        screen.reset();  // the last outside reference goes while the callback runs
        seen = raw->title;
    });

    center.postNotificationName("logout");

    EXPECT_EQ(seen, "profile");
}

// Owners added, destroyed and removed at random, past many sweeps of the destroyed: every post
// reaches what a plain list of the registrations, in order, says it should.
TEST(NotificationCenterIndexTest, EveryPostReachesWhatTheRegistrationsInOrderSay) {
    // One registration as the model sees it. The weak pointer tells whether the owner still lives
    // without prolonging its life; the address is stored separately because an expired weak
    // pointer can no longer give it, and removal goes by address.
    struct Registered {
        const void* address;
        std::weak_ptr<void> owner;
        std::string name;
        kit::Value object;
        std::string label;
    };
    const std::vector<std::string> names{"a", "b", "c"};
    const std::vector<kit::Value> objects{{}, "1", "2"};
    kit::NotificationCenter center;
    std::vector<std::shared_ptr<void>> owners(40);
    std::vector<Registered> model;
    std::vector<std::string> calls;
    // The fixed seed repeats the same sequence on each run of one build, so a reported step number
    // can be reached again.
    std::mt19937 random(7);
    // The distribution includes both bounds, hence count - 1. A count of zero would wrap round to
    // a huge bound, so the count must be at least 1.
    auto pick = [&random](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    auto erase = [&model](auto predicate) { std::erase_if(model, predicate); };

    for (int step = 0; step < 10000; ++step) {
        auto& owner = owners[pick(owners.size())];
        const std::string& name = names[pick(names.size())];
        // Of six equally likely draws, two add a registration, one destroys an owner, two remove
        // and the last one posts and compares.
        switch (pick(6)) {
            case 0:
            case 1: {
                // A living owner is used again, so one owner can gather several registrations,
                // even with equal name and object. Each of them has its own label and counts as a
                // separate call.
                if (!owner) {
                    owner = std::make_shared<int>(step);
                }
                const kit::Value& object = objects[pick(objects.size())];
                const std::string label = std::to_string(step);
                center.addObserver(
                    owner, name, [&calls, label](const kit::Notification&) { calls.push_back(label); },
                    object);
                model.push_back({owner.get(), owner, name, object, label});
                break;
            }
            case 2:
                // The model keeps the entries of a destroyed owner; the expired() test passes over
                // them when the expected calls are gathered.
                owner.reset();
                break;
            case 3:
                // The slot may be empty, and then null is passed. No model entry has a null
                // address, so such a removal must change nothing.
                center.removeObserver(owner.get());
                erase([&](const Registered& entry) { return entry.address == owner.get(); });
                break;
            case 4:
                center.removeObserver(owner.get(), name);
                erase([&](const Registered& entry) {
                    return entry.address == owner.get() && entry.name == name;
                });
                break;
            default: {
                const kit::Value& object = objects[pick(objects.size())];
                std::vector<std::string> expected;
                for (const auto& entry : model) {
                    // A nil filter accepts whatever is posted, any other needs equality. Posting
                    // "1" picks entries with nil or "1"; posting nil picks only those with nil.
                    if (entry.name == name && (entry.object.isNil() || entry.object == object) &&
                        !entry.owner.expired()) {
                        expected.push_back(entry.label);
                    }
                }
                calls.clear();
                center.postNotificationName(name, object);
                ASSERT_EQ(calls, expected) << "step " << step;
            }
        }
    }
}

}  // namespace

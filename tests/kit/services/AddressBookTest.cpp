/*
 * Checks who gets to read the contacts and how the permission question is answered. The address
 * book is one shared object, so the fixture resets it around each test. The answer arrives through
 * a callback on another thread, and ask() turns that into a plain return value by blocking on a
 * future.
 */
#include "kit/services/AddressBook.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

using kit::AddressBook;

class AddressBookTest : public ::testing::Test {
  protected:
    void SetUp() override { book().resetDevice(); }
    void TearDown() override { book().resetDevice(); }
    static AddressBook& book() { return AddressBook::shared(); }

    // The answer and the thread it came on.
    static std::pair<bool, std::thread::id> ask() {
        std::promise<std::pair<bool, std::thread::id>> answer;
        auto future = answer.get_future();
        // The callback fills a promise on this stack frame, so the function has to stay here until
        // the answer has been set.
        book().requestAccess([&answer](bool granted) {
            answer.set_value({granted, std::this_thread::get_id()});
        });
        EXPECT_EQ(future.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        return future.get();
    }
};

TEST_F(AddressBookTest, TheUserIsAskedOnceAndTheAnswerComesOnAnotherThread) {
    EXPECT_EQ(book().authorizationStatus(), AddressBook::AuthorizationStatus::NotDetermined);
    book().setUserAnswer(false);
    auto [granted, thread] = ask();
    EXPECT_FALSE(granted);
    EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_EQ(book().authorizationStatus(), AddressBook::AuthorizationStatus::Denied);

    // Later requests get the stored answer without asking.
    book().setUserAnswer(true);
    // Still false although the user would now say yes: the stored refusal wins.
    EXPECT_FALSE(ask().first);
    EXPECT_EQ(book().timesAsked(), 1);
}

TEST_F(AddressBookTest, ContactsAreGivenOnlyWithAccess) {
    const std::vector<kit::AddressBookContact> contacts{{"张", "", "三", {"138", "139"}}};
    book().setContacts(contacts);
    // Before access is granted the result is present but empty, which callers can tell from the
    // null result further down.
    EXPECT_TRUE(book().allPeople()->empty());
    EXPECT_TRUE(ask().first);
    ASSERT_TRUE(book().allPeople());
    ASSERT_EQ(book().allPeople()->size(), 1u);
    EXPECT_EQ(book().allPeople()->front().phoneNumbers, (std::vector<std::string>{"138", "139"}));

    // Without a contact list allPeople() gives null, even though access was granted above.
    book().setContacts(std::nullopt);
    EXPECT_FALSE(book().allPeople());
}

}  // namespace

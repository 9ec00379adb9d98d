/*
 * Drives the Weibo account store and compose sheet against the shared service, which stands in for
 * the phone: a test sets the grant, the account or the availability there, then checks what the
 * store or the sheet reports. An access request is answered on another thread, and the fixture
 * carries that answer back to the main loop before a test looks at it. A sheet has to be filled
 * first, presented next and finished last; a call out of that order returns false.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ClientsFixture.h"
#include "kit/clients/ClientJournal.h"
#include "kit/clients/WeiboAccountStore.h"
#include "kit/clients/WeiboComposeSheet.h"
#include "kit/clients/WeiboService.h"
#include "kit/ui/Application.h"
#include "kit/ui/UiDriver.h"

namespace {

class WeiboTest : public ClientsFixture {
  protected:
    // Asks for access the way the sharer does: the answer is carried back to the main loop.
    void askForAccess() {
        // The callback runs off the main thread, so it leaves `answers` to a task posted on the
        // main loop. The thread id is written before the post and is therefore in place once an
        // answer can be seen.
        store.requestAccessToSinaWeiboAccounts([this](bool granted) {
            answeringThread = std::this_thread::get_id();
            kit::RunLoop::main().post([this, granted] { answers.push_back(granted); });
        });
        // Running the loop here is what executes the posted push. On a timeout the ASSERT leaves
        // only this helper, and the calling test goes on to its own checks.
        ASSERT_TRUE(kit::RunLoop::main().runUntil([this] { return !answers.empty(); }, 30.0))
            << "no answer within 30 s";
    }

    kit::WeiboService& service = kit::WeiboService::shared();
    kit::WeiboAccountStore store;
    std::thread::id answeringThread;
    std::vector<bool> answers;
};

TEST_F(WeiboTest, AccessAnswerComesOnAnotherThreadAndMakesTheAccountVisible) {
    EXPECT_TRUE(store.accountsWithSinaWeiboType().empty()) << "not granted yet";

    askForAccess();

    // An id never written also differs from the current thread's, so this check has to hold for
    // the next one to mean anything.
    EXPECT_NE(answeringThread, std::thread::id());
    EXPECT_NE(answeringThread, std::this_thread::get_id());
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(store.accountsWithSinaWeiboType(), std::vector<std::string>{"runner@weibo"});
    EXPECT_EQ(service.accessRequestCount(), 1);
}

TEST_F(WeiboTest, RefusedAccessKeepsTheAccountHidden) {
    service.setGrantsAccess(false);
    askForAccess();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(service.isAccessGranted());
    EXPECT_TRUE(store.accountsWithSinaWeiboType().empty());
}

TEST_F(WeiboTest, GrantWithNoAccountOnThePhoneShowsNoAccount) {
    service.setAccount("");
    askForAccess();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(store.accountsWithSinaWeiboType().empty());
}

TEST_F(WeiboTest, PresentedSheetKeepsItsContentAndReportsHowItEnded) {
    using Result = kit::WeiboComposeSheet::Result;
    for (Result ending : {Result::Done, Result::Cancelled}) {
        std::vector<Result> results;
        auto sheet = kit::WeiboComposeSheet::make();
        sheet->setTitle("跑了5公里");
        sheet->setInitialText("快来一起跑");
        sheet->addImage("jpeg bytes");
        sheet->addURL("http://host/run/1");
        sheet->setCompletionHandler([&](Result result) { results.push_back(result); });
        // A refused finish must not reach the handler either: `results` is later expected to hold
        // exactly one entry.
        EXPECT_FALSE(sheet->finish(ending)) << "not on screen yet";

        sheet->present();
        EXPECT_FALSE(sheet->addURL("http://late")) << "a presented sheet takes no more";
        ASSERT_EQ(service.presentedSheet(), sheet);
        EXPECT_EQ(sheet->title(), kit::Value("跑了5公里"));
        EXPECT_EQ(sheet->initialText(), "快来一起跑");
        EXPECT_EQ(sheet->images(), std::vector<std::string>{"jpeg bytes"});
        EXPECT_EQ(sheet->urls(), std::vector<std::string>{"http://host/run/1"});

        EXPECT_TRUE(sheet->finish(ending));
        EXPECT_EQ(results, std::vector<Result>{ending});
        EXPECT_EQ(service.presentedSheet(), nullptr);
    }
}

// The sheet stands in front of the window as the other sheets do, one at a time.
TEST_F(WeiboTest, ASheetStandsInFrontAndASecondIsNotStackedOverIt) {
    kit::Application::shared().reset();
    auto first = kit::WeiboComposeSheet::make();
    first->setInitialText("快来一起跑");
    ASSERT_TRUE(first->present());
    EXPECT_EQ(kit::UiDriver::frontDialog(), first);
    // The line breaks at both ends make this match one whole line: an unset title shows as an
    // empty pair of quotes, followed by the initial text.
    EXPECT_NE(kit::UiDriver().describeScreen().find("\nWeibo sheet \"\" \"快来一起跑\"\n"),
              std::string::npos);

    auto second = kit::WeiboComposeSheet::make();
    EXPECT_FALSE(second->present());
    EXPECT_FALSE(second->finish(kit::WeiboComposeSheet::Result::Done)) << "never shown";
    EXPECT_EQ(kit::UiDriver::frontDialog(), first);
    EXPECT_EQ(service.presentedSheet(), first);
    // Two presents were tried but the journal holds one call, so a refused present is not
    // recorded.
    EXPECT_EQ(kit::ClientJournal::shared().calls().size(), 1u);

    EXPECT_TRUE(first->finish(kit::WeiboComposeSheet::Result::Cancelled));
    EXPECT_EQ(kit::UiDriver::frontDialog(), nullptr);
}

TEST_F(WeiboTest, AvailabilityIsThePhones) {
    EXPECT_TRUE(kit::WeiboComposeSheet::isAvailable());
    service.setAvailable(false);
    EXPECT_FALSE(kit::WeiboComposeSheet::isAvailable());
}

}  // namespace

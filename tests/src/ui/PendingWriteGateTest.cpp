/*
 * Binds controls to record keys and checks that they are shut while a write of the same key is
 * open and usable again once it ends. A write lasts as long as the object returned by
 * PendingWrites::begin, so the tests end one by leaving a block or by resetting it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/TextField.h"
#include "net/PendingWrites.h"
#include "ui/PendingWriteGate.h"

namespace {

TEST(PendingWriteGate, AControlTakesNoTapsWhileItsRecordIsWrittenWhoeverWritesIt) {
    auto button = std::make_shared<kit::Button>();
    auto field = std::make_shared<kit::TextField>();
    PendingWriteGate::bind(*button, "support/5");
    PendingWriteGate::bind(*field, "support/5");
    EXPECT_TRUE(button->enabled);

    auto other = PendingWrites::begin("support/6");
    EXPECT_TRUE(button->enabled) << "another record's write";
    {
        // The variable is never read, but it has to be kept: a dropped result would end the write
        // before the checks.
        auto write = PendingWrites::begin("support/5");
        EXPECT_FALSE(button->enabled);
        EXPECT_FALSE(field->enabled);
    }
    EXPECT_TRUE(button->enabled) << "answered";
    EXPECT_TRUE(field->enabled);
}

TEST(PendingWriteGate, ATappablePictureIgnoresTouchesWhileItsRecordIsWritten) {
    auto picture = std::make_shared<kit::ImageView>();
    picture->userInteractionEnabled = true;
    PendingWriteGate::bind(*picture, "circleLogo/7");
    {
        auto write = PendingWrites::begin("circleLogo/7");
        // A picture is shut through userInteractionEnabled, where a control uses enabled.
        EXPECT_FALSE(picture->userInteractionEnabled);
    }
    EXPECT_TRUE(picture->userInteractionEnabled);
}

TEST(PendingWriteGate, AControlBoundAgainFollowsItsNewRecordOnly) {
    auto button = std::make_shared<kit::Button>();
    auto first = PendingWrites::begin("applicant/1");
    PendingWriteGate::bind(*button, "applicant/1");
    EXPECT_FALSE(button->enabled) << "bound while the write is in flight";

    // The write of applicant/1 is still open here, so the button can only come back on by
    // following the new key.
    PendingWriteGate::bind(*button, "applicant/2");
    EXPECT_TRUE(button->enabled) << "a reused row shows its own record";
    first.reset();
    auto second = PendingWrites::begin("applicant/2");
    EXPECT_FALSE(button->enabled);
    second.reset();
    EXPECT_TRUE(button->enabled);
    auto again = PendingWrites::begin("applicant/1");
    EXPECT_TRUE(button->enabled) << "the old record no longer moves it";
}

}  // namespace

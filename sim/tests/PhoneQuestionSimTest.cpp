#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ScriptedPhone.h"

namespace {

// The free sign-up of the first activity, its answer held by the network, then the third activity
// opened: its 我要报名 asks first "确定参加活动?", then the phone question.
const std::string heldSignUpThenAnother =
    "net hold applyFreeActivity\ntab 2\nwait 1\nrow tableView 0\nwait 1\ntap btnJoin\ntap btnOK\n"
    "type txPhone 13812345678\ntap btnOK\nwait 1\nback\nwait 1\nrow tableView 2\nwait 1\ntap btnJoin\n";
const char* const signedUp = "lbText label \"报名成功\"";

struct Arrival {
    const char* name;
    // From the third activity's "确定参加活动?" to its phone question, the first sign-up's answer
    // arriving on the way.
    const char* road;
};

void PrintTo(const Arrival& arrival, std::ostream* out) {
    *out << arrival.name;
}

class PhoneQuestionSimTest : public ::testing::TestWithParam<Arrival>, protected ScriptedPhone {
  protected:
    void SetUp() override { answerAsTheCannedServer(); }
};

// The phone question waits its turn in the one line of dialogs: the first sign-up's message waits
// for it, and comes once it is answered.
TEST_P(PhoneQuestionSimTest, TheSignUpsMessageWaitsForThePhoneQuestion) {
    run(std::string(loginScript) + heldSignUpThenAnother + GetParam().road);
    const std::string asked = run("screen\n");
    EXPECT_TRUE(shows(asked, "txPhone field \"13812345678\"")) << asked;
    EXPECT_EQ(asked.find(signedUp), std::string::npos) << asked;
    const std::string cancelled = run("tap cancelBtn\nscreen\n");
    EXPECT_TRUE(shows(cancelled, signedUp)) << cancelled;
}

INSTANTIATE_TEST_SUITE_P(Arrivals, PhoneQuestionSimTest,
                         ::testing::Values(Arrival{"WhileThePhoneQuestionStands",
                                                   "tap btnOK\nnet release applyFreeActivity\nwait 1\n"},
                                           Arrival{"BehindTheJoinQuestion",
                                                   "net release applyFreeActivity\nwait 1\ntap btnOK\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Runs one table of result code texts through the three readers of ReplyCode, which agree on
 * usable codes and differ on the rest. For those, ofListItem gives nothing, of gives 1, and
 * ofSilentScreen gives 1 and shows a toast as well.
 */
#include "net/ReplyCode.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "net/ToastHook.h"

namespace {

// An empty code marks a text that is not usable as a result code.
struct ReadCase {
    kit::Value rt;
    std::optional<std::int64_t> code;
};

// The last text has twenty digits, more than a 64-bit integer holds, and must read as no code
// rather than wrap to some number.
const ReadCase readCases[] = {
    {"0", 0},   {" 0 ", 0},  {"\n1\t", 1}, {"-1", -1},  {"+2", 2},   {kit::Value(), {}},           {"", {}},
    {"  ", {}}, {"abc", {}}, {"0k", {}},   {"1 2", {}}, {"+-1", {}}, {"99999999999999999999", {}},
};

TEST(ReplyCodeTest, ReadsAWholeIntegerWithBlanksAndASignAndNothingElse) {
    for (const ReadCase& c : readCases) {
        EXPECT_EQ(ReplyCode::ofListItem(c.rt), c.code) << "\"" << c.rt.text() << "\"";
    }
}

TEST(ReplyCodeTest, AReplyWithoutAUsableCodeReadsAsTheFirstRefusal) {
    for (const ReadCase& c : readCases) {
        EXPECT_EQ(ReplyCode::of(c.rt), c.code.value_or(1)) << "\"" << c.rt.text() << "\"";
    }
}

// A screen whose refusals say nothing still tells a reply that carries no usable code.
class SilentRefusalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The presenter captures the fixture, so TearDown has to put the previous one back before
        // the fixture is destroyed.
        previous_ = ToastHook::install([this](const std::string& text) { toasts.push_back(text); });
    }
    void TearDown() override { ToastHook::install(previous_); }

    std::vector<std::string> toasts;

  private:
    ToastHook::Presenter previous_;
};

TEST_F(SilentRefusalTest, OnlyAReplyWithoutAUsableCodeIsToldAsBusy) {
    for (const ReadCase& c : readCases) {
        toasts.clear();
        EXPECT_EQ(ReplyCode::ofSilentScreen(c.rt), c.code.value_or(1)) << "\"" << c.rt.text() << "\"";
        EXPECT_EQ(toasts, c.code ? std::vector<std::string>{} : std::vector<std::string>{"系统忙"})
            << "\"" << c.rt.text() << "\"";
    }
}

}  // namespace

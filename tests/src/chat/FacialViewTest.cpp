/*
 * Checks the pages of emoji keys: which emoji each page offers, where its keys sit and what a
 * pressed key reports. The fixture builds a page and attaches a listener, and the tests read the
 * page through its subviews, whose tags are the emoji numbers, and through the strings the
 * listener has heard. A key's number leads to a file name, and the file name to the token reported
 * to the delegate.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "chat/FacialView.h"
#include "kit/foundation/Settings.h"
#include "tests/support/Device.h"

namespace {

class Listener : public facialViewDelegate {
  public:
    void selectedFacialView(const std::string& text) override { heard.push_back(text); }
    std::vector<std::string> heard;
};

class FacialViewTest : public ::testing::Test {
  protected:
    std::shared_ptr<FacialView> page(int index) {
        auto view = std::make_shared<FacialView>(kit::Rect::make(0, 15, 375, 170));
        view->loadFacialView(index, {33, 33});
        view->delegate = listener;
        return view;
    }
    static std::vector<int> tags(const FacialView& view) {
        std::vector<int> result;
        for (const auto& key : view.subviews()) {
            result.push_back(key->tag);
        }
        return result;
    }

    Device device;
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(FacialViewTest, TheLastPageEndsWithEmoji116AndTheDeleteKey) {
    auto last = page(4);
    std::vector<int> expected;
    for (int n = 97; n <= 116; ++n) {
        expected.push_back(n);
    }
    expected.push_back(FacialView::deleteTag);
    ASSERT_EQ(tags(*last), expected);
    const kit::Rect deleteKey = last->subviews().back()->frame();
    // Eight keys of 33 leave 375 - 264 = 111 points for nine gaps. The delete key follows 20
    // emoji, so it is the fifth key of the third row, with four keys and five gaps to its left.
    const float gap = (375.0f - 264.0f) / 9.0f;
    EXPECT_FLOAT_EQ(static_cast<float>(deleteKey.minX()), 33 * 4 + gap * 5);
    EXPECT_EQ(deleteKey.minY(), 33 * 2 + 15 * 2);
}

TEST_F(FacialViewTest, FullPagesSkipEveryTwentyFourthEmoji) {
    std::set<int> offered;
    for (int index = 0; index < FacialView::pageCount; ++index) {
        auto keys = tags(*page(index));
        if (index < 4) {
            ASSERT_EQ(keys.size(), 24u);
            EXPECT_EQ(keys.back(), FacialView::deleteTag);
        }
        offered.insert(keys.begin(), keys.end());
    }
    // The delete key takes the 24th place of a full page and the number due there is passed over:
    // page 0 offers 1 to 23 and page 1 goes on with 25.
    for (int skipped : {24, 48, 72, 96}) {
        EXPECT_FALSE(offered.count(skipped)) << skipped;
    }
    // The delete tag is on all the pages but counts once in the set, hence the + 1.
    EXPECT_EQ(offered.size(), 116u - 4u + 1u);
}

TEST_F(FacialViewTest, KeyGapsFollowTheScreenWidth) {
    // The page's own frame stays 375 wide, so the narrower gap of 56 / 9, about 6.2 points, can
    // only come from the screen width setting.
    kit::Settings::shared().set("screen.width", 320);
    auto narrow = page(0);
    EXPECT_NEAR(narrow->subviews()[0]->frame().minX(), (320 - 264) / 9.0, 1e-4);
    EXPECT_NEAR(narrow->subviews()[1]->frame().minX(), 33 + 2 * (320 - 264) / 9.0, 1e-4);
}

TEST_F(FacialViewTest, KeysReportTheirTokenTheDeleteKeyItsWordAndUnknownKeysNothing) {
    auto first = page(0);
    const std::string token = first->dataDic["emoji_1.png"].text();
    ASSERT_FALSE(token.empty());
    first->selected(dynamic_cast<kit::Button&>(*first->subviews()[0]));
    first->selected(dynamic_cast<kit::Button&>(*first->subviews().back()));
    // With its token gone, the second key must add nothing to what the listener heard, not even an
    // empty string.
    first->dataDic.mutableDictionary().erase("emoji_2.png");
    first->selected(dynamic_cast<kit::Button&>(*first->subviews()[1]));
    EXPECT_EQ(listener->heard, (std::vector<std::string>{token, "删除"}));
}

TEST_F(FacialViewTest, TheListHasATokenForEveryKey) {
    const kit::Value list = FacialView::expressionList();
    ASSERT_EQ(list.count(), 116u);
    for (int n = 1; n <= 116; ++n) {
        const std::string token = list[FacialView::fileNameOf(n)].text();
        EXPECT_TRUE(token.size() > 2 && token.front() == '[' && token.back() == ']') << n;
    }
}

}  // namespace

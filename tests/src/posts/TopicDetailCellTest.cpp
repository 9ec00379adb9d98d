/*
 * Checks how a post's cell lays itself out and what it shows. Most tests load the cell from its
 * nib, fill it from a hand-made post and read its frame and subviews without any list around it.
 * The last test goes through the list screen, since the spacing it checks depends on the row the
 * cell is in. Expected heights are built from the font measures below plus fixed spacing, so a
 * change to the cell's layout has to be matched in the table of heights.
 */
#include <gtest/gtest.h>

#include "kit/ui/Nib.h"
#include "tests/src/posts/PostListFixture.h"

namespace {

// Text in "Helvetica" 16 is 19.2 points a line, lines 5 apart; a preview line in 13 is 15.6
// points high and followed by 5.
constexpr double oneTextLine = 16 * 1.2;
// Comes to 20.6, the gap included, so n preview lines take n times this: two make 41.2.
constexpr double onePreviewLine = 13 * 1.2 + 5;

class TopicCellTest : public PostListTest {
  protected:
    // Uses EXPECT because the ASSERT macros can't be used in a function that returns a value. The
    // result may therefore be null, and each caller asserts it before use.
    std::shared_ptr<TopicDetailTableViewCell> configured(const ZQNoteInfo& post) {
        auto cell = kit::Nib::load<TopicDetailTableViewCell>(TopicDetailTableViewCell::nibName);
        EXPECT_TRUE(cell);
        if (cell) {
            cell->configureForPhotoCell(post);
        }
        return cell;
    }
    // Joins the addresses with commas and none at the ends; 3 gives the pictures 0.jpg, 1.jpg and
    // 2.jpg. The numbering lets a test tell which picture a square shows.
    ZQNoteInfo withPictures(int count) {
        ZQNoteInfo post;
        std::string pics;
        for (int index = 0; index < count; ++index) {
            pics += (index ? "," : "") + pictureUrl(std::to_string(index) + ".jpg");
        }
        post.pics = pics;
        return post;
    }
};

struct HeightCase {
    const char* name;
    const char* text;
    bool pictures;
    bool preview;
    // Whole height of the cell in points, at a width of 375.
    double height;
};

class TopicCellHeightTest : public TopicCellTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(TopicCellHeightTest, TheCellSetsItsOwnHeight) {
    const HeightCase& c = GetParam();
    ZQNoteInfo post = c.pictures ? withPictures(3) : ZQNoteInfo{};
    // Without pictures the field is still filled, which shows that the strip is hidden for
    // unusable entries and not just for an empty field.
    if (!c.pictures) {
        post.pics = "a,b";  // too short to name a picture
    }
    post.text = c.text;
    // With no preview the field is left unset rather than set to an empty string.
    if (c.preview) {
        post.comment0 = "好";
    }
    auto cell = configured(post);
    ASSERT_TRUE(cell);
    // Compared as doubles within a few rounding steps, as the sums of 19.2 and 20.6 are not exact
    // in binary.
    EXPECT_DOUBLE_EQ(cell->frame().height(), c.height);
    EXPECT_EQ(cell->frame().width(), 375);
    EXPECT_EQ(cell->noteBackView->hidden, !c.pictures);
    EXPECT_EQ(cell->replyLabView->hidden, !c.preview);
    EXPECT_DOUBLE_EQ(cell->replyLabHeight.constant, c.preview ? onePreviewLine : 0);
}

// PicturesPreviewText adds up to 19.2 + 104 + 88 + 20.6 = 231.8. Beside pictures, text costs its
// lines and 20 more (88 against 68, 85 against 65), and a preview its lines and 3 more. Without
// pictures the base is 70 in every case, and text and preview add just their lines: two lines of
// text make 2 * 19.2 + 5 + 70 = 113.4.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TopicCellHeightTest,
    ::testing::Values(HeightCase{"PicturesPreviewText", "abc", true, true,
                                 oneTextLine + 104 + 88 + onePreviewLine},
                      HeightCase{"PicturesPreviewNoText", "", true, true, 104 + 68 + onePreviewLine},
                      HeightCase{"PicturesText", "abc", true, false, oneTextLine + 104 + 85},
                      HeightCase{"PicturesOnly", "", true, false, 104 + 65},
                      HeightCase{"PreviewText", "abc", false, true, oneTextLine + 70 + onePreviewLine},
                      HeightCase{"PreviewNoText", "", false, true, 70 + onePreviewLine},
                      HeightCase{"TwoLinesOfText", "第一行\n第二行", false, false, 2 * oneTextLine + 5 + 70},
                      HeightCase{"Nothing", "", false, false, 70}),
    [](const auto& info) { return std::string(info.param.name); });

// `pictures` is what the post names, `squares` what the strip draws, and `badge` the count label's
// text, empty when there is no label.
struct StripCase {
    int pictures;
    int squares;
    const char* badge;
};

class TopicCellStripTest : public TopicCellTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(TopicCellStripTest, ShowsAtMostThreeSquaresAndCountsAllPictures) {
    auto cell = configured(withPictures(GetParam().pictures));
    ASSERT_TRUE(cell);
    const auto& squares = cell->noteBackView->subviews();
    // Stops the test here on a wrong count, as the next checks index the second square; every case
    // therefore has at least two pictures.
    ASSERT_EQ(static_cast<int>(squares.size()), GetParam().squares);
    EXPECT_EQ(squares[1]->frame(), kit::Rect::make(132, 0, 112, 112));
    EXPECT_EQ(dynamic_cast<kit::ImageView&>(*squares[1]).imageURL(), pictureUrl("1.jpg"));
    // The count label is looked up in the whole strip, not among its direct subviews, whose number
    // must equal the squares. A missing label gives null and is compared as an empty text.
    auto* badge = dynamic_cast<kit::Label*>(cell->noteBackView->findByIdentifier("pictureCount"));
    EXPECT_EQ(badge ? badge->text() : "", GetParam().badge);
    // The strip keeps all pictures although it draws three at most: nine pictures give 3 squares
    // and 9 items.
    EXPECT_EQ(cell->noteBackView->imageItemArray.size(), static_cast<std::size_t>(GetParam().pictures));
}

INSTANTIATE_TEST_SUITE_P(Pictures, TopicCellStripTest,
                         ::testing::Values(StripCase{2, 2, ""}, StripCase{3, 3, "共3张"},
                                           StripCase{9, 3, "共9张"}));

// A comment count of "0" is shown as an empty label while other counts appear as they are. The
// post names no head picture, so the head view shows its built-in image.
TEST_F(TopicCellTest, ShowsTheAuthorTheCountsAndTheSupportState) {
    ZQNoteInfo post;
    post.userName = "跑者";
    post.regTime = "05-02 07:01";
    post.text = "晨跑";
    post.commentCount = "0";
    post.supportCount = "12";
    post.isSupport = "2";
    auto cell = configured(post);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->noteName->text(), "跑者");
    EXPECT_EQ(cell->dateLab->text(), "05-02 07:01");
    EXPECT_EQ(cell->descLab->text(), "晨跑");
    EXPECT_EQ(cell->commentLab->text(), "");
    EXPECT_EQ(cell->supportLab->text(), "12");
    EXPECT_EQ(cell->supportImg->displayText(), "TopicSupport");
    EXPECT_EQ(cell->noteImg->displayText(), "CreatHead");
}

// An empty comment and an absent one differ: the empty comment1 is passed over and comment2 still
// shows, giving two lines, while an unset comment1 ends the preview after comment0.
TEST_F(TopicCellTest, PreviewLinesSkipEmptyOnesAndEndAtTheFirstAbsentOne) {
    ZQNoteInfo post;
    post.comment0 = "甲：好";
    post.comment1 = "";
    post.comment2 = "乙：加油";
    auto cell = configured(post);
    ASSERT_TRUE(cell);
    ASSERT_EQ(cell->replyLabView->subviews().size(), 2U);
    EXPECT_EQ(dynamic_cast<kit::Label&>(*cell->replyLabView->subviews()[1]).text(), "乙：加油");
    EXPECT_DOUBLE_EQ(cell->replyLabHeight.constant, 2 * onePreviewLine);

    ZQNoteInfo gap;
    gap.comment0 = "甲：好";
    gap.comment2 = "乙：加油";
    cell = configured(gap);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->replyLabView->subviews().size(), 1U);
    EXPECT_DOUBLE_EQ(cell->frame().height(), 70 + onePreviewLine);
}

// The first row is 10 lower in height than the others: 19.2 + 70 - 10 = 79.2 against 89.2.
TEST_F(PostListTest, TheFirstRowSitsHigherAndAReusedCellGetsTheNibSpacingBack) {
    // Three posts of one line of text each: 89.2 points measured.
    auto screen = openList(page(1, 3));
    ASSERT_TRUE(screen);
    // The second pass runs after a reload, when a cell may serve another row than before. Spacing
    // left over from the first row would then show up in rows 1 and 2.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(row(*screen, 0).topWidth.constant, 10);
        EXPECT_EQ(row(*screen, 0).backTopWidth.constant, 0);
        EXPECT_DOUBLE_EQ(screen->totalTable->rectForRowAtIndexPath({0, 0}).height(), oneTextLine + 70 - 10);
        for (int index = 1; index < 3; ++index) {
            EXPECT_EQ(row(*screen, index).topWidth.constant, TopicDetailTableViewCell::nibTopWidth);
            EXPECT_EQ(row(*screen, index).backTopWidth.constant, TopicDetailTableViewCell::nibBackTopWidth);
            EXPECT_DOUBLE_EQ(screen->totalTable->rectForRowAtIndexPath({0, index}).height(),
                             oneTextLine + 70);
        }
        screen->totalTable->reloadData();
    }
}

}  // namespace

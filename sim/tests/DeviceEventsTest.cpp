/*
 * Tests the interpreter that turns lines of text into touches, pictures, payments, pushes and
 * other events on a simulated phone. The fixture launches the application, feeds scripts to
 * EventScript and keeps what they print. A test usually presents a board of controls that records
 * what reaches it, runs a script, and compares the record, the printed text or the exact error.
 * Clients, address book, run loop and application are shared objects reached through static
 * accessors, so several tests reset or set their state before relying on it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "EventScript.h"
#include "GestureBoard.h"
#include "Phone.h"
#include "kit/clients/AlipayClient.h"
#include "kit/clients/WeChatClient.h"
#include "kit/clients/WeiboComposeSheet.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Settings.h"
#include "kit/services/AddressBook.h"
#include "kit/services/AssetsPickerController.h"
#include "kit/services/ImagePickerController.h"
#include "kit/ui/Application.h"
#include "kit/ui/Button.h"
#include "kit/ui/JpegCodec.h"
#include "kit/ui/Label.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "tests/support/Device.h"
#include "ui/FrameHandles.h"

namespace {

// A launched phone driven by scripts as appsim drives it.
class DeviceEventsTest : public ::testing::Test {
  protected:
    // Launching is itself a scripted event, so a failure here prints the script's own output and
    // the test body does not run.
    void SetUp() override { ASSERT_EQ(run("launch"), 0u) << output.str(); }

    // Returns the script's error count, 0 when each line was carried out. The output is emptied
    // first, so afterwards it holds this script's text alone; read it before the next run.
    std::size_t run(const std::string& script) {
        std::istringstream in(script);
        output.str("");
        return EventScript(phone, output).run(in);
    }
    // The screen shown over the application's top screen.
    template <class Screen>
    std::shared_ptr<Screen> present(std::shared_ptr<Screen> screen) {
        // The screen goes over whatever is on top at that moment, which is why tests that present
        // one in a loop dismiss it before the next turn.
        kit::UiDriver::topScreen()->presentViewController(screen, false);
        return screen;
    }
    // Expects exactly one failure and returns its text from "error: " to the end of that line.
    // When no error was printed it returns an empty string, so the caller's comparison fails with
    // a readable message.
    std::string errorOf(const std::string& script) {
        EXPECT_EQ(run(script), 1u) << script;
        std::string shown = output.str();
        std::size_t at = shown.find("error: ");
        return at == std::string::npos ? "" : shown.substr(at, shown.find('\n', at) - at);
    }

    // Declared before the phone, so it is constructed first and destroyed after it.
    Device device;
    Phone phone;
    std::ostringstream output;
};

TEST_F(DeviceEventsTest, GesturesReachTheRowsItemsAndInputOfTheScreen) {
    // heard holds the board's callbacks in order, rows what its table is left with, and fieldText
    // the final text of the field outside the table.
    struct Case {
        const char* script;
        std::vector<std::string> heard;
        std::vector<std::string> rows;
        std::string fieldText;
    };
    // The rows of a new board. A deletion moves the later rows up, so two swipes at row 0 delete 一
    // and then 二 and leave 三.
    const std::vector<std::string> allRows{"一", "二", "三"};
    // Brackets give section before row, as in board[0,2], while swipe takes the row first and an
    // optional section after it. Erasing counts characters, not bytes: 五公里跑 less 2 leaves 五公, and
    // 😀a less the default 1 leaves the emoji whole. Returning from a cleared note still reports,
    // with empty text after "return ".
    const Case cases[] = {
        {"swipe board 1", {"delete 二"}, {"一", "三"}, ""},
        {"swipe board 0 0\nswipe board 0", {"delete 一", "delete 二"}, {"三"}, ""},
        {"tap board[0,2].likeBtn", {"like 三"}, allRows, ""},
        {"pull board down", {"drag start", "drag end above the top"}, allRows, ""},
        {"pull board up", {"drag start", "drag end past the end"}, allRows, ""},
        {"drag board start\ndrag board end", {"drag start", "drag end"}, allRows, ""},
        {"item grid 2", {"item 2"}, allRows, ""},
        {"type field 晨跑\nreturn field", {"return 晨跑"}, allRows, "晨跑"},
        {"paste field 五公里跑\nerase field 2", {}, allRows, "五公"},
        {"paste field 😀a\nerase field", {}, allRows, "😀"},
        {"type field 十公里\nclear field", {}, allRows, ""},
        {"type board[0,1].noteField 配速\nreturn board[0,1].noteField", {"return 配速"}, allRows, ""},
        {"paste board[0,2].noteField 五公里\nerase board[0,2].noteField 2\nreturn board[0,2].noteField",
         {"return 五"},
         allRows,
         ""},
        {"type board[0,0].noteField 十\nclear board[0,0].noteField\nreturn board[0,0].noteField",
         {"return "},
         allRows,
         ""},
    };
    for (const Case& c : cases) {
        // A new board for each case, because swipes remove rows and typed text would stay for the
        // next one.
        auto board = present(std::make_shared<GestureBoard>());
        EXPECT_EQ(run(c.script), 0u) << c.script << "\n" << output.str();
        EXPECT_EQ(board->heard, c.heard) << c.script;
        EXPECT_EQ(board->rows, c.rows) << c.script;
        EXPECT_EQ(board->field->text(), c.fieldText) << c.script;
        board->dismissViewController(false);
    }
}

TEST_F(DeviceEventsTest, AGestureThatCannotReachItsTargetIsAnError) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"swipe board 5", "error: line 1: no such row in board"},
        {"swipe board x", "error: line 1: usage: swipe TABLE ROW [SECTION]"},
        {"tap board[0,9].likeBtn", "error: line 1: no row [0,9] in board"},
        {"tap board[0,1].shareBtn", "error: line 1: no control shareBtn in row [0,1] of board"},
        {"type board[0,1].likeBtn 赞", "error: line 1: board[0,1].likeBtn does not take text"},
        {"tap grid[0,1].likeBtn", "error: line 1: no table named grid"},
        {"pull board sideways", "error: line 1: usage: pull TABLE down|up"},
        {"pull field down", "error: line 1: field does not scroll"},
        {"drag board end", "error: line 1: board is not being dragged"},
        {"drag board start\ndrag board start",
         "error: line 2: board has scrolling off or is dragged already"},
        {"item grid 7", "error: line 1: no item 7 in grid"},
        {"item board 0", "error: line 1: board is not a collection"},
        {"return board", "error: line 1: board does not take text"},
        {"erase field x", "error: line 1: usage: erase NAME [N]"},
        {"clear nowhere", "error: line 1: no control named nowhere"},
        {"pick 1", "error: line 1: no picture picker in front"},
    };
    for (const Case& c : cases) {
        // A case may leave a drag open, as "drag board start" does; a new board keeps it from the
        // next case.
        auto board = present(std::make_shared<GestureBoard>());
        EXPECT_EQ(errorOf(c.script), c.error);
        board->dismissViewController(false);
    }
}

// A number the event cannot take is refused in words before it reaches anything: none wraps to
// another row, item or count, and no wait carries the clock past the dates it can show.
TEST_F(DeviceEventsTest, ANumberOutOfItsEventsRangeIsRefused) {
    struct Case {
        const char* script;
        const char* error;
    };
    // The ending shared by numbers that count from 0. Cases with another range, such as erase
    // starting at 1, spell out their own.
    const std::string whole = " is out of range (a whole number from 0 to 2147483647)";
    // 4294967296 is 2^32, so cut to 32 bits it would become row 0, 4294967297 would become row 1
    // and 4294967298 item 2, which all exist on the board. 2147483648 is one more than a signed
    // 32-bit number holds. 1e999 is beyond a double, and nan compares false with both ends of a
    // range, so checks for too small and too large would both miss it.
    const Case cases[] = {
        {"row board 4294967296", "row 4294967296"},
        {"row board 1 4294967296", "section 4294967296"},
        {"row board 99999999999999999999", "row 99999999999999999999"},
        {"row board 1.5", "row 1.5"},
        {"swipe board 4294967297", "row 4294967297"},
        {"scroll board -1", "row -1"},
        {"item grid 4294967298", "item 4294967298"},
        {"alert 4294967296", "alert 4294967296"},
        {"pick -1", "pick -1"},
        {"steps 4294967296", "steps 4294967296"},
        {"steps 1e999", "steps 1e999"},
        {"erase field 0", "erase 0 is out of range (a whole number from 1 to 2147483647)"},
        {"erase field 4294967297", "erase 4294967297 is out of range (a whole number from 1 to 2147483647)"},
        {"pay wechat 2147483648",
         "code 2147483648 is out of range (a whole number from -2147483648 to 2147483647)"},
        {"wait 1e308", "wait 1e308 is out of range (0 to "},
        {"wait -1", "wait -1 is out of range (0 to "},
        {"wait nan", "wait nan is out of range (0 to "},
        {"wait inf", "wait inf is out of range (0 to "},
        {"fix 91 0", "latitude 91 is out of range (-90 to 90)"},
        {"fix 0 -180.5", "longitude -180.5 is out of range (-180 to 180)"},
        {"fix 0 0 -5", "accuracy -5 is out of range (0 or more)"},
        {"fix 0 0 5 nan", "altitude nan is out of range (a finite number)"},
        {"scroll field 1e999 0", "dx 1e999 is out of range (a finite number)"},
        {"scroll field 0 -inf", "dy -inf is out of range (a finite number)"},
    };
    // One board serves all the cases, so a number that slipped through would leave its mark for
    // the checks after the loop.
    auto board = present(std::make_shared<GestureBoard>());
    const double before = kit::RunLoop::main().now();
    for (const Case& c : cases) {
        std::string expected = std::string("error: line 1: ") + c.error;
        // A case that already contains the phrase brings its own range; the others get the
        // whole-number ending.
        if (expected.find(" is out of range") == std::string::npos) {
            expected += whole;
        }
        const std::string error = errorOf(c.script);
        // Only the beginning is compared, because the wait cases stop at "(0 to " and leave the
        // upper limit open.
        EXPECT_EQ(error.substr(0, expected.size()), expected) << c.script << "\n" << error;
    }
    EXPECT_TRUE(board->heard.empty());
    EXPECT_EQ(board->rows, (std::vector<std::string>{"一", "二", "三"}));
    // Exact equality is intended: a refused wait must not move the clock at all.
    EXPECT_EQ(kit::RunLoop::main().now(), before);
}

// Serves as delegate of both kinds of picker, so their pictures and cancellations collect in one
// record and can be compared with each other.
class PickerRecord : public kit::ImagePickerControllerDelegate, public kit::AssetsPickerControllerDelegate {
  public:
    void didFinishPickingMediaWithInfo(kit::ImagePickerController&, const kit::PickedMedia& media) override {
        pictures.push_back(media.originalImage);
    }
    void imagePickerControllerDidCancel(kit::ImagePickerController&) override { ++cancels; }
    void didFinishPickingAssets(kit::AssetsPickerController&,
                                const std::vector<std::shared_ptr<kit::Image>>& chosen) override {
        pictures.insert(pictures.end(), chosen.begin(), chosen.end());
    }
    void assetsPickerControllerDidCancel(kit::AssetsPickerController&) override { ++cancels; }

    std::vector<std::shared_ptr<kit::Image>> pictures;
    int cancels = 0;
};

TEST_F(DeviceEventsTest, PickAnswersEitherPickerWithNewCameraPicturesOrCancelsIt) {
    auto record = std::make_shared<PickerRecord>();
    auto single = std::make_shared<kit::ImagePickerController>();
    single->delegate = record;
    present(single);
    EXPECT_EQ(errorOf("pick 2"), "error: line 1: the picture picker takes one picture");
    // Both events can be answered in a row because picking does not close the picker: this
    // delegate does not dismiss it, the test does so below.
    EXPECT_EQ(run("pick 1\npick 0"), 0u) << output.str();
    single->dismissViewController(false);

    auto multiple = std::make_shared<kit::AssetsPickerController>();
    multiple->maximumNumberOfSelection = 3;
    multiple->delegate = record;
    present(multiple);
    // 2147483647 is a number pick accepts as such, so it is the picker's own limit of 3 that must
    // refuse it.
    for (const char* tooMany : {"pick 4", "pick 2147483647"}) {
        EXPECT_EQ(errorOf(tooMany), "error: line 1: the picker takes at most 3 pictures") << tooMany;
    }
    EXPECT_EQ(run("pick 3\npick 0"), 0u) << output.str();

    // One cancellation came from each picker, and 1 + 3 pictures were taken; the refused picks
    // added nothing.
    EXPECT_EQ(record->cancels, 2);
    ASSERT_EQ(record->pictures.size(), 4u);
    for (std::size_t i = 0; i < record->pictures.size(); ++i) {
        const kit::Image& picture = *record->pictures[i];
        EXPECT_EQ(picture.pixelWidth(), 3264);
        EXPECT_EQ(picture.pixelHeight(), 2448);
        // Compares the top left pixel with the bottom left one, row 2447 being the last of 2448.
        EXPECT_NE(picture.pixel(0, 0), picture.pixel(0, 2447)) << "picture " << i << " is of one colour";
        // Each picture is compared with those before it, six pairs for four pictures, so a repeat
        // is noticed even between the two pickers.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(picture.rgba(), record->pictures[j]->rgba()) << "pictures " << j << " and " << i;
        }
    }
}

TEST_F(DeviceEventsTest, ContactsFillTheAddressBookOrRefuseAccess) {
    using Contact = kit::AddressBookContact;
    using Numbers = std::vector<std::string>;
    struct Case {
        const char* script;
        std::vector<Contact> people;
    };
    // Slashes divide a name: one separates family from given name, two also set off a middle name,
    // and /阿杰 has an empty family name. Quotes keep spaces together, a comma adds a second number,
    // and an empty quoted number gives a contact without numbers.
    const Case cases[] = {
        {"contacts 张三 13800000001 李四 139-0000-0002",
         {{"", "", "张三", Numbers{"13800000001"}}, {"", "", "李四", Numbers{"139-0000-0002"}}}},
        {"contacts \"Li Lei\" \"+86 138 0000 0001\"", {{"", "", "Li Lei", Numbers{"+86 138 0000 0001"}}}},
        {"contacts 欧阳/修 13800000001,\"139 0000 0002\"",
         {{"欧阳", "", "修", Numbers{"13800000001", "139 0000 0002"}}}},
        {"contacts 王/大/明 \"\" /阿杰 1", {{"王", "大", "明", Numbers{}}, {"", "", "阿杰", Numbers{"1"}}}},
    };
    kit::AddressBook& book = kit::AddressBook::shared();
    bool granted = false;
    for (const Case& c : cases) {
        // The address book is shared, so the people and the access decision of the previous case
        // must go first.
        book.resetDevice();
        ASSERT_EQ(run(c.script), 0u) << output.str();
        // The answer arrives on another thread. granted may be read only after the second request
        // below has joined that thread.
        book.requestAccess([&](bool answer) { granted = answer; });
        book.requestAccess([](bool) {});  // joins the first answer's thread
        EXPECT_TRUE(granted) << c.script;
        auto people = book.allPeople();
        ASSERT_TRUE(people) << c.script;
        ASSERT_EQ(people->size(), c.people.size()) << c.script;
        for (std::size_t i = 0; i < c.people.size(); ++i) {
            const Contact& got = (*people)[i];
            const Contact& want = c.people[i];
            EXPECT_EQ(std::tie(got.lastName, got.middleName, got.firstName, got.phoneNumbers),
                      std::tie(want.lastName, want.middleName, want.firstName, want.phoneNumbers))
                << c.script << ", contact " << i;
        }
    }
    book.resetDevice();
    ASSERT_EQ(run("contacts deny"), 0u);
    // granted is still true from the cases above, so the check below passes only if this refusal
    // really arrived.
    book.requestAccess([&](bool answer) { granted = answer; });
    book.requestAccess([](bool) {});
    EXPECT_FALSE(granted);
    const std::string usage =
        "error: line 1: usage: contacts [FAMILY/[MIDDLE/]]GIVEN PHONE[,PHONE...] [...] | contacts deny";
    // In turn: a name without a number, a quote left open, and a name of four parts where three
    // are the limit.
    for (const char* wrong : {"contacts 张三", "contacts \"张 三 138", "contacts a/b/c/d 138"}) {
        EXPECT_EQ(errorOf(wrong), usage) << wrong;
    }
    // Leaves no refusal behind in the shared address book.
    book.resetDevice();
}

TEST_F(DeviceEventsTest, ScreenShowsTheButtonsPictureForItsState) {
    auto board = present(std::make_shared<GestureBoard>());
    // The name passed to add is the one scripts use to reach a control and `screen` prints for it.
    kit::SceneBuilder scene(*board, *board->view());
    kit::Button* follow = scene.add<kit::Button>("followBtn", kit::Rect::make(10, 420, 40, 40));
    // The button has a background for its normal state and an image for the selected one. `screen`
    // prints a single picture, so the expected text changes from FansAdd to FansSelect once
    // selected is set.
    follow->setBackgroundImageNamed("FansAdd");
    follow->setImageNamed("FansSelect", kit::Button::State::Selected);
    kit::Button* pane = scene.add<kit::Button>("paneBtn", kit::Rect::make(60, 420, 100, 40));
    pane->setTitle("好友");

    ASSERT_EQ(run("screen"), 0u);
    EXPECT_NE(output.str().find("\nfollowBtn button \"\" picture \"FansAdd\"\n"), std::string::npos)
        << output.str();
    // The line breaks on both sides pin the whole line, which shows that a button without a
    // picture gets no picture entry.
    EXPECT_NE(output.str().find("\npaneBtn button \"好友\"\n"), std::string::npos) << output.str();

    follow->selected = true;
    pane->setBackgroundImageNamed("btnchoose");
    ASSERT_EQ(run("screen"), 0u);
    EXPECT_NE(output.str().find("\nfollowBtn button \"\" picture \"FansSelect\" [selected]\n"),
              std::string::npos)
        << output.str();
    EXPECT_NE(output.str().find("\npaneBtn button \"好友\" picture \"btnchoose\"\n"), std::string::npos)
        << output.str();
}

TEST_F(DeviceEventsTest, ATapNeedsOneControlOfItsNameWithinReach) {
    auto board = present(std::make_shared<GestureBoard>());
    const std::string rows = "board[0,0].likeBtn, board[0,1].likeBtn, board[0,2].likeBtn";
    EXPECT_EQ(errorOf("tap likeBtn"), "error: line 1: likeBtn names 3 controls within reach: " + rows);
    // The buttons are found by the text they show as well as by name, and the error lists the full
    // address of each so that a script can choose one.
    EXPECT_EQ(errorOf("tap 赞"), "error: line 1: 赞 names 3 controls within reach: " + rows);
    EXPECT_EQ(run("tap board[0,1].likeBtn"), 0u) << output.str();

    kit::SceneBuilder scene(*board, *board->view());
    // Spans x 20 to 120 and y 420 to 460, with its centre at (70, 440); the controls added later
    // are placed around these numbers.
    kit::Button* ok = scene.add<kit::Button>("okBtn", kit::Rect::make(20, 420, 100, 40));
    ok->addTarget("ok:", [&board](kit::Control&) { board->heard.push_back("ok"); });
    // A label, or a view told to take no touches, over the button lets the touch through.
    scene.add<kit::Label>("hint", kit::Rect::make(0, 410, 375, 60));
    kit::View* frame = scene.add<kit::View>("frameView", kit::Rect::make(0, 400, 375, 100));
    frame->userInteractionEnabled = false;
    EXPECT_EQ(run("tap okBtn"), 0u) << output.str();
    // A plain view takes touches as it is: in front, it covers even with nothing to do on a tap.
    frame->userInteractionEnabled = true;
    EXPECT_EQ(errorOf("tap okBtn"), "error: line 1: okBtn is covered by frameView");
    // Lets touches through again, so that the following checks depend on the buttons alone.
    frame->userInteractionEnabled = false;
    // A control over the centre leaves the rest of the button to the finger.
    scene.add<kit::Button>("centreBtn", kit::Rect::make(50, 410, 40, 60));
    EXPECT_EQ(run("tap okBtn"), 0u) << output.str();
    // leftBtn covers okBtn up to x 60, centreBtn from 50 to 90 and rightBtn from 80 on, so no
    // strip stays free. The error names the control over the centre, not the one added last.
    scene.add<kit::Button>("leftBtn", kit::Rect::make(0, 400, 60, 80));
    scene.add<kit::Button>("rightBtn", kit::Rect::make(80, 400, 60, 80));
    EXPECT_EQ(errorOf("tap okBtn"), "error: line 1: okBtn is covered by centreBtn");
    // Covers the whole 375 by 667 screen, so the error now names it instead of centreBtn.
    kit::View* cover = scene.add<kit::View>("coverView", kit::Rect::make(0, 0, 375, 667));
    EXPECT_EQ(errorOf("tap okBtn"), "error: line 1: okBtn is covered by coverView");
    // With a recognizer the plain view has something to do on a tap and can be the target itself.
    cover->addGestureRecognizer(kit::TapGestureRecognizer::make(
        "endEditing", [&board](kit::TapGestureRecognizer&) { board->heard.push_back("cover"); }));
    EXPECT_EQ(run("tap coverView"), 0u) << output.str();
    // "ok" stands twice, once for each tap that got through. The refused taps left no trace.
    EXPECT_EQ(board->heard, (std::vector<std::string>{"like 二", "ok", "ok", "cover"}));
}

TEST_F(DeviceEventsTest, ANameOfSeveralControlsFindsTheOneWithinReach) {
    auto board = present(std::make_shared<GestureBoard>());
    kit::SceneBuilder scene(*board, *board->view());
    // Keys of one name on the pages of a panel, the second page beside the screen, the third
    // under a bar.
    std::vector<kit::Button*> keys;
    // The screen is 375 wide, so the key at 400 lies outside it, and the bar added below spans x
    // 100 to 375 and hides the key at 120. That leaves the key at 20.
    for (int left : {20, 400, 120}) {
        keys.push_back(scene.add<kit::Button>("keyBtn", kit::Rect::make(left, 420, 40, 40)));
        // left is captured by copy because the handler runs after the loop variable is gone.
        // Recording it tells which of the equally named keys was hit.
        keys.back()->addTarget(
            "key:", [&board, left](kit::Control&) { board->heard.push_back(std::to_string(left)); });
    }
    kit::Button* bar = scene.add<kit::Button>("barBtn", kit::Rect::make(100, 400, 275, 80));

    EXPECT_EQ(run("tap keyBtn\nscreen"), 0u) << output.str();
    EXPECT_EQ(board->heard, std::vector<std::string>{"20"});
    for (const char* line : {"keyBtn button \"\"", "keyBtn button \"\" [off screen]",
                             "keyBtn button \"\" [covered by barBtn]"}) {
        EXPECT_NE(output.str().find(std::string("\n") + line + "\n"), std::string::npos) << line << "\n"
                                                                                         << output.str();
    }
    // Without the bar the keys at 20 and 120 are both within reach, and the name is ambiguous
    // again. The key at 400 is not counted.
    bar->hidden = true;
    EXPECT_EQ(errorOf("tap keyBtn"), "error: line 1: keyBtn names 2 controls within reach: keyBtn, keyBtn");
    bar->hidden = false;
    // With the first key hidden and the bar back, no key is within reach. The error explains the
    // one under the bar rather than the one off screen.
    keys[0]->hidden = true;
    EXPECT_EQ(errorOf("tap keyBtn"), "error: line 1: keyBtn is covered by barBtn");
}

// Thirty rows of 44 points in a table 300 high, its lower 100 points under a bar.
// Far more strokes than a short list needs: the bound follows the content's length.
TEST_F(DeviceEventsTest, ScrollReachesTheLastRowOfAHundredThousand) {
    // At 44 points a row the content is 4,400,000 points long, so strokes of at most the table's
    // 300 points number more than 14,000. A fixed limit on strokes suited to short lists would
    // stop far too early.
    auto screen = std::make_shared<GestureBoard>();
    screen->rows.assign(100000, "行");
    screen->rows.back() = "最后一行";
    auto board = present(screen);
    EXPECT_EQ(run("scroll board 99999\ntap board[0,99999].likeBtn"), 0u) << output.str();
    // Stops here when nothing was heard, because back() on an empty vector is undefined.
    ASSERT_FALSE(board->heard.empty());
    // The last entry alone is compared, as the strokes before it fill the record with drag
    // callbacks.
    EXPECT_EQ(board->heard.back(), "like 最后一行");
}

// Presents thirty rows of 44 points, 1320 in all, in a table 300 high, so the offset can go from 0
// to 1020. The bar lies over the lower 100 points, which leaves 200 where a row can be touched.
class ScrolledBoardTest : public DeviceEventsTest {
  protected:
    void SetUp() override {
        DeviceEventsTest::SetUp();
        auto screen = std::make_shared<GestureBoard>();
        screen->rows.clear();
        for (int row = 0; row < 30; ++row) {
            screen->rows.push_back("第" + std::to_string(row) + "行");
        }
        board = present(screen);
        kit::SceneBuilder(*board, *board->view())
            .add<kit::Button>("barBtn", kit::Rect::make(0, 200, 375, 100));
    }
    double offset() const { return board->board->contentOffset().y; }

    std::shared_ptr<GestureBoard> board;
};

TEST_F(ScrolledBoardTest, ScrollDragsStrokeByStrokeUntilTheRowStandsClearOfTheBar) {
    const std::vector<std::string> stroke{"drag start", "drag end"};
    // Expected callbacks for a number of strokes: each stroke is one drag start followed by one
    // drag end.
    auto strokes = [&stroke](int count) {
        std::vector<std::string> heard;
        for (int i = 0; i < count; ++i) {
            heard.insert(heard.end(), stroke.begin(), stroke.end());
        }
        return heard;
    };
    struct Case {
        const char* script;
        std::vector<std::string> heard;
        double offset;
    };
    // Each case starts at the offset the one before it left. From 724, row 19 is already clear and
    // needs no stroke. Row 1 begins at 44, and the 680 points back take four strokes of up to 200.
    // Row 27 ends at 1232 and would need offset 1032, but the content stops at 1020; the 976
    // points from 44 take five strokes.
    const Case cases[] = {
        {"scroll board 3", {}, 0},
        // Row 20 ends at 924: it stands above the bar at 724, reached in strokes of the 200 seen.
        {"scroll board 20", strokes(4), 724},
        {"scroll board 19 0", {}, 724},
        {"scroll board 1", strokes(4), 44},
        // The content ends with row 27 half under the bar: the part above it is what a finger gets.
        {"scroll board 27", strokes(5), 1020},
    };
    for (const Case& c : cases) {
        // Clears the record but leaves the table where it is, since the next case counts its
        // strokes from there.
        board->heard.clear();
        EXPECT_EQ(run(c.script), 0u) << c.script << "\n" << output.str();
        EXPECT_EQ(board->heard, c.heard) << c.script;
        EXPECT_EQ(offset(), c.offset) << c.script;
    }
    board->heard.clear();
    // At offset 1020 row 27 stands from 168 to 212, so 32 of its 44 points are above the bar,
    // enough for the tap to reach its button.
    EXPECT_EQ(run("tap board[0,27].likeBtn"), 0u) << output.str();
    EXPECT_EQ(board->heard, (std::vector<std::string>{"like 第27行"}));
}

TEST_F(ScrolledBoardTest, WhatNoScrollingBringsClearIsRefused) {
    struct Case {
        const char* script;
        const char* error;
    };
    // At the largest offset, 1020, row 29 begins at 256, wholly under the bar that starts at 200.
    // With the table at its top, row 12 begins at 528, past the 300 shown, and row 5 stands from
    // 220 to 264, under the bar. Hence "not on screen" for one and "covered" for the other.
    const Case cases[] = {
        // The content ends before the last row clears the bar.
        {"scroll board 29", "error: line 1: row [0,29] of board cannot be scrolled into view"},
        {"scroll board 30", "error: line 1: no row [0,30] of board"},
        {"scroll board x", "error: line 1: usage: scroll TABLE ROW [SECTION]"},
        {"scroll field 0 40", "error: line 1: field does not scroll"},
        {"tap board[0,12].likeBtn", "error: line 1: board[0,12].likeBtn is not on screen"},
        {"tap board[0,5].likeBtn", "error: line 1: board[0,5].likeBtn is covered by barBtn"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorOf(c.script), c.error);
    }
    // The hopeless scroll is refused before a single stroke is made, so the tap cases after it
    // still find the table at offset 0.
    EXPECT_TRUE(board->heard.empty());
}

TEST_F(ScrolledBoardTest, AScrollViewWithoutRowsMovesByTheDistanceWithinItsContent) {
    auto* pane = kit::SceneBuilder(*board, *board->view())
                     .add<kit::ScrollView>("pane", kit::Rect::make(0, 400, 375, 200));
    // The pane shows 375 by 200 of this content, so its offset can reach 375 across and 800 down.
    pane->contentSize = {750, 1000};
    struct Case {
        const char* script;
        kit::Point offset;
    };
    // The distances add up from case to case: 300 down, then 100 back up to 200. The 9000s are cut
    // at the far corner (375, 800) and at the origin.
    const Case cases[] = {
        {"scroll pane 0 300", {0, 300}},
        {"scroll pane 375 -100", {375, 200}},
        {"scroll pane 9000 9000", {375, 800}},
        {"scroll pane -9000 -9000", {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.script), 0u) << c.script << "\n" << output.str();
        EXPECT_EQ(pane->contentOffset(), c.offset) << c.script;
    }
}

TEST_F(DeviceEventsTest, WeChatAnswersThePendingLoginWithItsOwnState) {
    // WeChat's web API, answered by the test's server as devserver answers it.
    kit::Settings::shared().set("wechat.apiBaseUrl", device.server().baseUrl());
    device.server().page("/sns/oauth2/access_token",
                         R"({"access_token":"t1","expires_in":7200,"openid":"o1"})");
    device.server().page("/sns/userinfo", R"({"openid":"o1","nickname":"阿跑","sex":1,"headimgurl":""})");
    device.server().reply("thirdPartyLogin", FakeReply::xml("<rs><rt>0</rt><userId>7</userId></rs>"));
    // A grant needs a login that is waiting for it; none has been started yet.
    EXPECT_EQ(errorOf("wechat grant C1"), "error: line 1: no WeChat authorisation waits");

    // Denying ends the pending login, so the button has to be tapped a second time before the
    // grant finds something to answer.
    ASSERT_EQ(
        run("tap btnTabLogin\ntap weiChatBtn\nwechat deny\ntap weiChatBtn\nwechat grant C2\nwait 1\nclients"),
        0u)
        << output.str();
    ASSERT_TRUE(device.server().waitForCommands("thirdPartyLogin"));
    EXPECT_EQ(device.server().commands("thirdPartyLogin").front().field("openid"), "o1");
    std::vector<std::string> tokenRequests;
    for (const ReceivedGet& get : device.server().gets()) {
        if (get.target.starts_with("/sns/oauth2/access_token")) {
            // Keeps the request from the code onwards, so the parameters before it do not matter
            // to the comparison.
            tokenRequests.push_back(get.target.substr(get.target.find("&code=")));
        }
    }
    // One request in the list means that the denied login did not ask for a token.
    EXPECT_EQ(tokenRequests, std::vector<std::string>{"&code=C2&grant_type=authorization_code"});
    // The state never reaches the script.
    const std::string& state = kit::WeChatClient::shared().authRequests().back().state;
    // An empty string is found in any text, so the search below needs a state that is not empty.
    ASSERT_FALSE(state.empty());
    EXPECT_EQ(output.str().find(state), std::string::npos) << output.str();
    EXPECT_NE(output.str().find("client wechat auth scope=\"snsapi_userinfo\" state=<" +
                                std::to_string(state.size()) + " characters>"),
              std::string::npos)
        << output.str();
}

TEST_F(DeviceEventsTest, PayFinishesThePaymentInFrontAndClientsListItWithoutItsSignature) {
    std::vector<std::string> alipayResults;
    auto record = [&](const kit::Value& result) { alipayResults.push_back(result["resultStatus"].text()); };
    // Starts observing before the payments, so that a notification sent by the cancelled one would
    // be counted too.
    auto wxPaid = device.observe("notificationWxPaySucceed");
    EXPECT_EQ(errorOf("pay alipay 9000"), "error: line 1: no Alipay payment waits");
    EXPECT_EQ(errorOf("pay wechat 0"), "error: line 1: no WeChat payment waits");

    kit::AlipayClient::shared().payOrder(
        "partner=\"2088\"&out_trade_no=\"T1\"&sign=\"c2VjcmV0%2B\"&sign_type=\"RSA\"", "vtAlipay", record);
    // An unknown trade number is refused without using up the waiting payment: the next line still
    // finishes T1.
    EXPECT_EQ(errorOf("pay alipay 9000 T9"), "error: line 1: no Alipay payment of that trade number waits");
    ASSERT_EQ(run("pay alipay 6001 T1"), 0u) << output.str();
    ASSERT_EQ(run("app alipay 0"), 0u);
    // This order ends with its signature, while the first has another field after it; the listing
    // must hide the signature in both positions.
    kit::AlipayClient::shared().payOrder("partner=\"2088\"&out_trade_no=\"T2\"&sign=\"c2VjcmV0%2B\"",
                                         "vtAlipay", record);
    ASSERT_EQ(run("pay alipay 9000"), 0u) << output.str();
    EXPECT_EQ(alipayResults, (std::vector<std::string>{"6001", "9000"}));

    // Sent as the payment form sends it, which leaves the application waiting for the answer.
    kit::WeChatPayRequest order{"1230000001", "wx20160506",   "n0nce", 1462500000,
                                "Sign=WXPay", "MD5SIGNATURE", ""};
    // The waiting entry is added only when the request was sent.
    auto payByWeChat = [&] {
        const bool sent = kit::WeChatClient::shared().sendReq(order);
        if (sent) {
            FrameHandles::current().weChatPaymentsWaiting.add(&order, order.prepayId, [](int) {});
        }
        return sent;
    };
    ASSERT_TRUE(payByWeChat());
    EXPECT_EQ(errorOf("pay wechat 0 wx999"),
              "error: line 1: no WeChat payment of that prepay id went to WeChat");
    ASSERT_EQ(run("pay wechat -2"), 0u) << output.str();
    EXPECT_TRUE(wxPaid->empty());
    // The result -2 finished the first payment without a success notification, so a new one is
    // sent for the result 0.
    ASSERT_TRUE(payByWeChat());
    ASSERT_EQ(run("pay wechat 0\nclients"), 0u) << output.str();
    EXPECT_EQ(wxPaid->size(), 1u);

    std::string shown = output.str();
    EXPECT_EQ(shown.find("c2VjcmV0"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("MD5SIGNATURE"), std::string::npos) << shown;
    // The length of the Alipay signature includes its two quotation marks, 11 + 2 = 13. The WeChat
    // one has no quotes and counts 12.
    const char* inOrder[] = {
        "client wechat register appId=",
        ("client alipay pay scheme=\"vtAlipay\" "
         "order=\"partner=\\\"2088\\\"&out_trade_no=\\\"T1\\\"&sign=<signature, "
         "13 characters>&sign_type=\\\"RSA\\\"\""),
        ("client alipay pay scheme=\"vtAlipay\" "
         "order=\"partner=\\\"2088\\\"&out_trade_no=\\\"T2\\\"&sign=<signature, "
         "13 characters>\""),
        ("client wechat pay partnerId=\"1230000001\" prepayId=\"wx20160506\" nonceStr=\"n0nce\" "
         "timeStamp=1462500000 package=\"Sign=WXPay\" sign=<signature, 12 characters>"),
    };
    // Each search starts where the last line was found, which checks the order too. After a
    // missing line the position stays, so the lines behind it are still looked for.
    std::size_t at = 0;
    for (const char* line : inOrder) {
        std::size_t found = shown.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << "\n" << shown;
        at = found == std::string::npos ? at : found;
    }
}

TEST_F(DeviceEventsTest, ClientsListSharesWithTheSizesOfTheirPictures) {
    // Makes a real JPEG of the given size, so the sizes in the listing can be checked against
    // pictures whose dimensions are known.
    auto jpeg = [](int width, int height) {
        std::vector<std::uint8_t> bytes =
            kit::JpegCodec::encode(*kit::Image::solid({1.0 * width, 1.0 * height}, kit::Color::gray()), 0.5);
        return std::string(bytes.begin(), bytes.end());
    };
    kit::WeChatMessageRequest share;
    share.scene = kit::WeChatMessageRequest::sceneTimeline;
    share.message.media = kit::WeChatMediaMessage::Media::Webpage;
    share.message.title = kit::Value("我的一周");
    share.message.description = kit::Value("本周跑了两次");
    share.message.webpageUrl = kit::Value("http://vantu.example/week");
    share.message.thumbData = jpeg(120, 90);
    ASSERT_TRUE(kit::WeChatClient::shared().sendReq(share));
    auto sheet = kit::WeiboComposeSheet::make();
    sheet->setInitialText("今天跑了十公里");
    sheet->addImage(jpeg(640, 480));
    // These 13 bytes are no picture. The listing must report their number instead of a size and
    // still print the rest of the line.
    sheet->addImage("not a picture");
    sheet->present();

    ASSERT_EQ(run("clients"), 0u);
    EXPECT_NE(
        output.str().find("client wechat share scene=timeline webpage title=\"我的一周\" "
                          "description=\"本周跑了两次\" url=\"http://vantu.example/week\" picture=120x90\n"),
        std::string::npos)
        << output.str();
    EXPECT_NE(
        output.str().find("client weibo share title=\"\" text=\"今天跑了十公里\" url=\"\" picture=640x480 "
                          "picture=<13 bytes, not a JPEG>\n"),
        std::string::npos)
        << output.str();
    // Ends the sheet, so that it is not left open when the test finishes.
    sheet->finish(kit::WeiboComposeSheet::Result::Cancelled);
}

TEST_F(DeviceEventsTest, APushInTheBackgroundOpensWhatItConcernsAndInFrontOnlyHints) {
    struct Case {
        const char* script;
        const char* topScreen;
        int badge;
    };
    // In front, a push leaves both the screen and the badge of 3 alone. In the background it opens
    // the chat, brings the application forward and clears the badge. In the third case coming to
    // the front has already cleared the badge, and the push that follows is treated as one in
    // front.
    const Case cases[] = {
        {"push {\"type\":22,\"userId\":\"u8\"}", "GuildInteractionViewController", 3},
        {"background\npush {\"type\":22,\"userId\":\"u8\"}", "ChatHomeViewController", 0},
        {"background\nforeground\npush {\"type\":22,\"userId\":\"u8\"}", "GuildInteractionViewController", 0},
    };
    for (const Case& c : cases) {
        device.setUserLoggedIn(true);
        // Relaunching gives each case the same starting screen, whatever the previous push opened.
        ASSERT_EQ(run("relaunch\ntab 0\nwait 1"), 0u) << output.str();
        // Starts from 3, so that a 0 afterwards shows the badge was cleared and not merely unset.
        kit::Application::shared().applicationIconBadgeNumber = 3;
        EXPECT_EQ(run(c.script), 0u) << c.script << "\n" << output.str();
        ASSERT_TRUE(kit::UiDriver::topScreen()) << c.script;
        EXPECT_EQ(kit::UiDriver::topScreen()->className(), c.topScreen) << c.script;
        EXPECT_EQ(kit::Application::shared().applicationState, kit::Application::State::Active) << c.script;
        EXPECT_EQ(kit::Application::shared().applicationIconBadgeNumber, c.badge) << c.script;
    }
    // The last case left the application in front, which makes this event an error without any
    // preparation.
    EXPECT_EQ(errorOf("foreground"), "error: line 1: the application is in front already");
    EXPECT_EQ(errorOf("background\nbackground"),
              "error: line 2: the application is in the background already");
}

// In the background no finger reaches the application: every event that touches it is refused in
// the words `screen` prints, until the application is in front again.
TEST_F(DeviceEventsTest, NoTouchReachesTheApplicationInTheBackground) {
    const std::string inFront = "the home screen is in front (the application is in the background)";
    ASSERT_EQ(run("background\nscreen"), 0u) << output.str();
    EXPECT_NE(output.str().find("\n" + inFront + "\n"), std::string::npos) << output.str();
    // With the application in front, "pick 0" would fail for want of a picker. Getting the
    // background message instead shows that this check comes before the search for a target.
    for (const char* touch :
         {"tap btnTabLogin", "tab 0", "back", "type tfUserPhone 1", "row tableView 0", "alert 0",
          "swipe tableView 0", "pull tableView down", "drag tableView start", "scroll tableView 0",
          "item grid 0", "return tfUserPhone", "paste tfUserPhone 1", "erase tfUserPhone",
          "clear tfUserPhone", "pick 0", "weibo send"}) {
        EXPECT_EQ(errorOf(touch), "error: line 1: " + inFront) << touch;
    }
    // The same tap that was refused above must work again once the application is in front, and
    // `screen` must no longer print the home screen's words.
    ASSERT_EQ(run("foreground\nscreen\ntap btnTabLogin"), 0u) << output.str();
    EXPECT_EQ(output.str().find(inFront), std::string::npos) << output.str();
}

}  // namespace

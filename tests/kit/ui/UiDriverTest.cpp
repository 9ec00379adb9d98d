/*
 * Checks the driver that works the interface as a user would: it finds a control by name, action
 * or title, taps, types or swipes, and describes the screen as text. FormScreen and ButtonRows
 * supply the controls and record what reached them, so a test compares the driver's answer with
 * the effect on the screen. A refused gesture has to give its reason and leave the records
 * untouched. The form is the root of a navigation controller, and alerts, sheets and overlays come
 * on top of it.
 */
#include <gmock/gmock.h>

#include "UiTestFixture.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SwipeGestureRecognizer.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "kit/ui/TextField.h"
#include "kit/ui/UiDriver.h"
#include "kit/ui/Utf16.h"
#include "kit/ui/Window.h"

namespace {

using kit::View;

// A small login-like screen: a phone field limited to 11 units, a submit button, a hint label,
// a hidden code button, an untitled button found by its action, and a tap on the background.
class FormScreen : public kit::ViewController, public kit::TextFieldDelegate, public kit::AlertViewDelegate {
  public:
    void viewDidLoad() override {
        tfUserPhone =
            View::named("tfUserPhone", View::make<kit::TextField>(kit::Rect::make(20, 100, 335, 40)));
        // The screen owns the field, so the field gets a weak pointer back; a shared one would
        // keep both alive for good.
        tfUserPhone->delegate = weakAs<kit::TextFieldDelegate>();
        loginBtn = View::named("loginBtn", View::make<kit::Button>(kit::Rect::make(20, 160, 335, 44)));
        loginBtn->setTitle("登录");
        // The text is read at the tap, not when the target is added, so a submit holds what the
        // field shows at that time.
        loginBtn->addTarget("LetGo:", [this](kit::Control&) { submits.push_back(tfUserPhone->text()); });
        hint = View::named("hint", View::make<kit::Label>(kit::Rect::make(20, 220, 335, 20)));
        hint->setText("请填写手机号");
        codeBtn = View::named("getRegisterBtn", View::make<kit::Button>());
        codeBtn->hidden = true;
        // This button gets no name or title, which leaves its action as the one way to find it.
        untitled = View::make<kit::Button>(kit::Rect::make(20, 260, 44, 44));
        untitled->addTarget("doBackBtn:", [this](kit::Control&) { ++backs; });
        for (const std::shared_ptr<View>& control :
             std::vector<std::shared_ptr<View>>{tfUserPhone, loginBtn, hint, codeBtn, untitled}) {
            view()->addSubview(control);
        }
        // The recogniser sits on the root view, so a tap that no control takes ends up here and
        // closes the keyboard.
        view()->addGestureRecognizer(kit::TapGestureRecognizer::make(
            "tapBackView", [this](kit::TapGestureRecognizer&) { view()->endEditing(); }));
    }
    bool shouldChangeCharactersInRange(kit::TextField& field, kit::Range range,
                                       const std::string& text) override {
        // The length after the edit, in UTF-16 units: a twelfth digit gives 11 - 0 + 1 = 12 and is
        // refused.
        return kit::Utf16::length(field.text()) - range.length + kit::Utf16::length(text) <= 11;
    }
    void clickedButtonAtIndex(kit::AlertView&, int index) override { answers.push_back(index); }

    std::shared_ptr<kit::TextField> tfUserPhone;
    std::shared_ptr<kit::Button> loginBtn;
    std::shared_ptr<kit::Label> hint;
    std::shared_ptr<kit::Button> codeBtn;
    std::shared_ptr<kit::Button> untitled;
    std::vector<std::string> submits;
    std::vector<int> answers;
    int backs = 0;
};

class UiDriverTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // The base set-up must come first, as it resets the application whose window is used here.
        // Setting the root loads the form's view, so its controls exist before a test body touches
        // them.
        kit::Application::shared().keyWindow()->setRootViewController(
            kit::NavigationController::make(screen));
    }
    std::shared_ptr<FormScreen> screen = std::make_shared<FormScreen>();
    kit::UiDriver driver;
};

TEST_F(UiDriverTest, TypesThroughTheDelegateAndTapsByNameActionOrTitle) {
    // The delegate refuses an edit as a whole, so 15 digits in one edit would leave the field
    // empty. Typed in small pieces, the first 11 stay and the rest are refused, and the call still
    // succeeds.
    ASSERT_TRUE(driver.type("tfUserPhone", "138001380001234"));
    EXPECT_EQ(screen->tfUserPhone->text(), "13800138000");
    EXPECT_TRUE(screen->tfUserPhone->isFirstResponder());

    ASSERT_TRUE(driver.tap("loginBtn"));
    // The title finds the same button as its name did, which makes the second submit.
    ASSERT_TRUE(driver.tap("登录"));
    ASSERT_TRUE(driver.tap("doBackBtn:"));
    ASSERT_TRUE(driver.tap("hint"));  // a label passes the tap on to the background

    EXPECT_THAT(screen->submits, ::testing::ElementsAre("13800138000", "13800138000"));
    EXPECT_EQ(screen->backs, 1);
    // The tap on the label reached the background, whose recogniser ended the editing.
    EXPECT_FALSE(screen->tfUserPhone->isFirstResponder());
}

TEST_F(UiDriverTest, UnreachableControlsAreReportedNotTouched) {
    struct Case {
        // Changes the screen before the tap. The changes stay for the cases after it, so the order
        // of the cases matters.
        std::function<void()> arrange;
        std::string name;
        std::string why;
    };
    std::vector<Case> cases{
        {[] {}, "nothing", "no control named nothing"},
        {[] {}, "getRegisterBtn", "getRegisterBtn is hidden"},
        {[this] { screen->loginBtn->enabled = false; }, "loginBtn", "loginBtn is disabled"},
        {[] {
             kit::Application::shared().keyWindow()->addSubview(
                 View::named("badge", View::make<kit::Label>()));
         },
         "badge", "badge does not react to a tap"},
        {[this] { screen->view()->userInteractionEnabled = false; }, "loginBtn",
         "loginBtn does not respond to touches"},
    };
    for (const auto& item : cases) {
        item.arrange();
        // In the last case the button is still disabled from an earlier one, yet the reason given
        // is that it does not respond to touches, so that check has to come before the one for
        // disabled controls.
        kit::UiResult result = driver.tap(item.name);
        EXPECT_FALSE(result.ok) << item.name;
        EXPECT_EQ(result.message, item.why);
    }
    EXPECT_TRUE(screen->submits.empty());
}

TEST_F(UiDriverTest, ASwipeReachesTheRecogniserOfItsDirectionThroughViewsWithout) {
    using Direction = kit::SwipeGestureRecognizer::Direction;
    std::vector<std::string> swipes;
    // Kept in a variable because the test later switches this recogniser off and asks which view
    // it is on.
    auto left = kit::SwipeGestureRecognizer::make(
        "swipeLeft:", Direction::Left, [&](kit::SwipeGestureRecognizer&) { swipes.push_back("left"); });
    screen->view()->addGestureRecognizer(left);
    // As on the phone, a label given a gesture must take touches for it to fire.
    screen->hint->userInteractionEnabled = true;
    screen->hint->addGestureRecognizer(kit::SwipeGestureRecognizer::make(
        "swipeUp:", Direction::Up, [&](kit::SwipeGestureRecognizer&) { swipes.push_back("up"); }));

    // Both the label and the background have a recogniser, but only the label's takes this
    // direction, so the swipe ends there.
    ASSERT_TRUE(driver.swipe("hint", Direction::Up));
    // The label recognises no left swipe: it goes on to the background.
    ASSERT_TRUE(driver.swipe("hint", Direction::Left));
    kit::UiResult right = driver.swipe("hint", Direction::Right);
    EXPECT_FALSE(right.ok);
    EXPECT_EQ(right.message, "hint does not react to that swipe");
    // A disabled recogniser no longer counts, so a left swipe from the button finds nothing up to
    // the root view.
    left->enabled = false;
    EXPECT_FALSE(driver.swipe("loginBtn", Direction::Left));
    EXPECT_FALSE(driver.swipe("getRegisterBtn", Direction::Up));  // hidden
    EXPECT_THAT(swipes, ::testing::ElementsAre("up", "left"));
    EXPECT_EQ(left->view(), screen->view().get());
}

TEST_F(UiDriverTest, AlertInFrontTakesTheTapsUntilAnswered) {
    // The test keeps no pointer to the alert, so once shown it must be kept alive by the window.
    // The cancel title is button 0 and the other title is button 1.
    kit::AlertView::make("", "手机号不对", screen->weakAs<kit::AlertViewDelegate>(), "确定", {"重试"})
        ->show();

    EXPECT_FALSE(driver.tap("loginBtn"));
    EXPECT_NE(driver.describeScreen().find("alert \"\" \"手机号不对\" \"确定\" \"重试\""), std::string::npos);
    // Two buttons have the indices 0 and 1, so 2 is refused and the alert stays for the next
    // answer.
    EXPECT_FALSE(driver.answerAlert(2));
    ASSERT_TRUE(driver.answerAlert(1));
    EXPECT_EQ(driver.frontDialog(), nullptr);
    // The same tap that failed behind the alert works once the alert is gone.
    ASSERT_TRUE(driver.tap("loginBtn"));
    EXPECT_THAT(screen->answers, ::testing::ElementsAre(1));
}

TEST_F(UiDriverTest, SheetButtonsRunDestructiveFirstCancelLast) {
    auto sheet = kit::ActionSheet::make("选取照片", {}, "取消", "剔除圈子", {"拍照", "从相册中选取"});
    // The order gives the indices: the destructive button is 0, the others follow as 1 and 2, and
    // cancel comes last as 3, though it is passed before them.
    EXPECT_THAT(sheet->buttonTitles(), ::testing::ElementsAre("剔除圈子", "拍照", "从相册中选取", "取消"));
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    sheet->showInView();
    ASSERT_TRUE(driver.tap("取消"));
    EXPECT_FALSE(sheet->isVisible());
}

TEST_F(UiDriverTest, DescribesTheTopScreenWithVisibleNamedControls) {
    screen->loginBtn->enabled = false;
    screen->tfUserPhone->setText("138");
    // The source is registered with the class and not with this driver, so it would outlive the
    // test unless it is removed by the same name at the end.
    kit::UiDriver::setOverlaySource("toasts", [] { return std::vector<std::string>{"网络不给力"}; });

    // The whole text is compared, so the order counts too: the screen, its controls as they were
    // added, then the overlays. The hidden button and the one without a name get no line. The
    // screen named is the form, not the navigation controller around it.
    EXPECT_EQ(driver.describeScreen(),
              "screen FormScreen\n"
              "tfUserPhone field \"138\"\n"
              "loginBtn button \"登录\" [disabled]\n"
              "hint label \"请填写手机号\"\n"
              "overlay \"网络不给力\"\n");
    kit::UiDriver::removeOverlaySource("toasts");
}

TEST_F(UiDriverTest, ScreenFlagsWhatKeepsAFingerFromAControlInTheWordsATapIsRefusedIn) {
    // A bar over the lower half of the button, a dialog-like cover over all of the label, the
    // field moved below the screen, the untitled button in a box that ignores touches, and a
    // button outside its superview's bounds.
    screen->view()->addSubview(
        View::named("barBtn", View::make<kit::Button>(kit::Rect::make(0, 182, 375, 30))));
    // The cover spans 215 to 245 and the label 220 to 240, so no point of the label is left free.
    // The recogniser does nothing but makes the cover react to taps.
    auto cover = View::named("coverView", View::make<kit::View>(kit::Rect::make(0, 215, 375, 30)));
    cover->addGestureRecognizer(
        kit::TapGestureRecognizer::make("endEditing", [](kit::TapGestureRecognizer&) {}));
    screen->view()->addSubview(cover);
    // The screen ends at 667, so a field starting at 700 lies wholly below it.
    screen->tfUserPhone->setFrame(kit::Rect::make(20, 700, 335, 40));
    auto box = View::named("box", View::make<kit::View>(kit::Rect::make(0, 250, 375, 60)));
    box->userInteractionEnabled = false;
    box->addSubview(View::named("boxBtn", View::make<kit::Button>(kit::Rect::make(20, 10, 44, 44))));
    screen->view()->addSubview(box);
    // A button drawn below its strip, which does not clip it: a finger there touches no strip.
    auto strip = View::named("strip", View::make<kit::View>(kit::Rect::make(0, 320, 375, 20)));
    // In the strip's coordinates the button starts at 30, which is 350 on screen. That is above
    // the screen's lower edge but past the strip's end at 340, so it counts as off screen.
    strip->addSubview(View::named("belowBtn", View::make<kit::Button>(kit::Rect::make(20, 30, 44, 44))));
    screen->view()->addSubview(strip);

    // The flags are the end of the control's line in the description, and the refusal is the
    // message of a tap. Both are empty for a control that can be reached.
    struct Case {
        std::string name;
        std::string flags;
        std::string refusal;
    };
    const Case cases[] = {
        {"loginBtn", "", ""},
        {"barBtn", "", ""},
        {"hint", " [covered by coverView]", "hint is covered by coverView"},
        {"tfUserPhone", " [off screen]", "tfUserPhone is not on screen"},
        {"boxBtn", " [ignores touches]", "boxBtn does not respond to touches"},
        {"belowBtn", " [off screen]", "belowBtn is not on screen"},
    };
    const std::string shown = driver.describeScreen();
    for (const Case& c : cases) {
        const std::string kindAndText =
            " " + driver.find(c.name)->kind() + " \"" + driver.find(c.name)->displayText() + "\"";
        // The line breaks on both sides make this match a whole line, so an unexpected flag fails
        // the case as surely as a missing one.
        EXPECT_NE(shown.find("\n" + c.name + kindAndText + c.flags + "\n"), std::string::npos)
            << c.name << "\n"
            << shown;
        kit::UiResult tapped = driver.tapOnScreen(c.name);
        EXPECT_EQ(tapped.ok, c.refusal.empty()) << c.name;
        EXPECT_EQ(tapped.message, c.refusal);
    }
    // Just the tap on the login button got through; the refused ones submitted nothing.
    EXPECT_EQ(screen->submits.size(), 1u);
}

// Two rows, each with a named button reporting its row.
class ButtonRows : public kit::TableViewDataSource, public kit::TableViewDelegate {
  public:
    int numberOfRowsInSection(kit::TableView&, int) override { return 2; }
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView&, kit::IndexPath at) override {
        // A new cell for each request, with no reuse, so no target from another row can be left on
        // its button.
        auto cell = std::make_shared<kit::TableViewCell>();
        cell->textLabel()->setText("row " + std::to_string(at.row));
        auto accept = View::named("acceptBtn", View::make<kit::Button>(kit::Rect::make(280, 0, 80, 40)));
        accept->setTitle("接 受");
        // The path is captured by value, so each button goes on reporting its own row after this
        // call has returned. The pointer to the rows object requires it to outlive the cells.
        accept->addTarget("accept", [this, at](kit::Control&) { accepted.push_back(at.row); });
        cell->contentView()->addSubview(accept);
        return cell;
    }
    void didSelectRowAtIndexPath(kit::TableView&, kit::IndexPath at) override { selected.push_back(at.row); }
    std::vector<int> accepted;
    std::vector<int> selected;
};

TEST_F(UiDriverTest, DrivesAndDescribesTableRows) {
    auto rows = std::make_shared<ButtonRows>();
    auto table = View::named("recentTable", View::make<kit::TableView>(kit::Rect::make(0, 0, 375, 600)));
    table->dataSource = rows;
    table->setDelegate(rows);
    screen->view()->addSubview(table);
    // The rows are asked for here, so the data source has to be set before.
    table->reloadData();

    // The path is section 0, row 1. Both rows have a button of this name, so the row decides which
    // one is tapped.
    ASSERT_TRUE(driver.tapInRow("recentTable", {0, 1}, "acceptBtn"));
    ASSERT_TRUE(driver.selectRow("recentTable", 0));
    // There are rows 0 and 1 only; row 5 is refused and the selection stays on row 0.
    EXPECT_FALSE(driver.selectRow("recentTable", 5));

    EXPECT_THAT(rows->accepted, ::testing::ElementsAre(1));
    EXPECT_THAT(rows->selected, ::testing::ElementsAre(0));
    std::string description = driver.describeScreen();
    // A row's text joins the texts inside it with " | ", and a named control in a row is listed
    // under the row's path. Row 0 is marked because it was selected above; tapping the button in
    // row 1 did not select that row.
    EXPECT_NE(description.find("recentTable table \"2 rows\"\n"
                               "recentTable[0,0] row \"row 0 | 接 受\" [selected]\n"
                               "recentTable[0,0].acceptBtn button \"接 受\"\n"
                               "recentTable[0,1] row \"row 1 | 接 受\"\n"),
              std::string::npos)
        << description;
}

}  // namespace

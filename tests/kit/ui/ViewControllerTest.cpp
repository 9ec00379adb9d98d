/*
 * Checks the order of life-cycle calls as screens are pushed, presented, switched and replaced,
 * and who owns, prepares or dismisses them. Most cases build a tree of RecordingScreens that write
 * to one log, show it in the key window, clear the log, and then compare what a single step adds
 * to it. Parametrised tests keep the step or the dialog in their cases as functions, so one test
 * body serves many ways of reaching the same rule. Other screens record their parent or the value
 * a segue hands them instead of the calls.
 */
#include <gmock/gmock.h>

#include "UiTestFixture.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/StoryboardSegue.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/UiDriver.h"
#include "kit/ui/Window.h"

using ::testing::ElementsAreArray;
using Log = std::vector<std::string>;

namespace {

class LifeCycleTest : public UiTest {
  public:
    std::shared_ptr<Log> log = std::make_shared<Log>();

    // Makes a screen that writes to this test's log. Its view is not loaded yet, so making it logs
    // nothing.
    std::shared_ptr<RecordingScreen> screen(const std::string& name) {
        return std::make_shared<RecordingScreen>(name, log);
    }
    void show(std::shared_ptr<kit::ViewController> root) {
        kit::Application::shared().keyWindow()->setRootViewController(std::move(root));
        // The root's own loading and appearing are dropped, so the log starts with the step under
        // test.
        log->clear();
    }
};

// A case's name as GoogleTest takes it.
const auto caseName = [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name) {
        // GoogleTest takes letters, digits and underscores in a case's name, so "popped to the
        // root" becomes "popped_to_the_root". The cast is needed because isalnum is undefined for
        // a negative char.
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
};

// One way of changing what is shown. The work is in two parts, arranging and the step, so that
// calls made while arranging can be cleared from the log before the step runs.
struct Change {
    const char* name;
    // Sets up a shown tree and returns the step whose calls are checked.
    std::function<std::function<void()>(LifeCycleTest&)> arrange;
    std::vector<std::string> expected;
};

class LifeCycleOrder : public LifeCycleTest, public ::testing::WithParamInterface<Change> {};

TEST_P(LifeCycleOrder, CallsComeInThePlatformsOrder) {
    // The step captures shared pointers by value, so its screens live on after arrange has
    // returned.
    std::function<void()> step = GetParam().arrange(*this);
    step();
    EXPECT_THAT(*log, ElementsAreArray(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LifeCycleOrder,
    ::testing::Values(
        Change{"push",
               [](LifeCycleTest& t) {
                   auto navigation = kit::NavigationController::make(t.screen("A"));
                   t.show(navigation);
                   // B is made while arranging, but its view loads only as it is pushed, which is
                   // why viewDidLoad leads the list. In a push the old screen is gone before the
                   // new one has appeared.
                   return [navigation, b = t.screen("B")] { navigation->pushViewController(b, true); };
               },
               {"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear", "A.viewDidDisappear",
                "B.viewDidAppear"}},
        Change{"pop",
               [](LifeCycleTest& t) {
                   auto navigation = kit::NavigationController::make(t.screen("A"));
                   t.show(navigation);
                   navigation->pushViewController(t.screen("B"), true);
                   // The push above is preparation; without this its calls would come before those
                   // of the pop. B's view is loaded and A's too, so the pop logs no viewDidLoad.
                   t.log->clear();
                   return [navigation] { navigation->popViewControllerAnimated(true); };
               },
               {"B.viewWillDisappear", "A.viewWillAppear", "B.viewDidDisappear", "A.viewDidAppear"}},
        Change{"present",
               [](LifeCycleTest& t) {
                   auto a = t.screen("A");
                   t.show(a);
                   // Unlike in a push, the new screen has fully appeared before the one below is
                   // told that it disappeared.
                   return [a, c = t.screen("C")] { a->presentViewController(c, true); };
               },
               {"C.viewDidLoad", "A.viewWillDisappear", "C.viewWillAppear", "C.viewDidAppear",
                "A.viewDidDisappear"}},
        Change{"dismiss from the presented screen",
               [](LifeCycleTest& t) {
                   auto a = t.screen("A");
                   auto c = t.screen("C");
                   t.show(a);
                   a->presentViewController(c, true);
                   t.log->clear();
                   // The presented screen asks for its own dismissal and need not know who
                   // presented it. The order mirrors presenting: A has appeared before C has
                   // disappeared.
                   return [c] { c->dismissViewController(true); };
               },
               {"C.viewWillDisappear", "A.viewWillAppear", "A.viewDidAppear", "C.viewDidDisappear"}},
        Change{"tab switch loads the new tab once",
               [](LifeCycleTest& t) {
                   auto tabs = std::make_shared<kit::TabBarController>();
                   tabs->setViewControllers({t.screen("T0"), t.screen("T1")});
                   t.show(tabs);
                   return [tabs] {
                       // T1 loads on this first visit. T0 was loaded when the tabs were shown, and
                       // T1 stays loaded when left, so the switch back adds just the four
                       // appearance calls.
                       tabs->setSelectedIndex(1);
                       tabs->setSelectedIndex(0);
                   };
               },
               {"T1.viewDidLoad", "T0.viewWillDisappear", "T1.viewWillAppear", "T0.viewDidDisappear",
                "T1.viewDidAppear", "T1.viewWillDisappear", "T0.viewWillAppear", "T1.viewDidDisappear",
                "T0.viewDidAppear"}},
        Change{"root replacement reaches the screen in front of the old tree",
               [](LifeCycleTest& t) {
                   auto navigation = kit::NavigationController::make(t.screen("Old"));
                   t.show(navigation);
                   // Old hears that it disappears here, when Front covers it. That is why the
                   // replacement below tells only Front, and Old gets no second call.
                   navigation->presentViewController(t.screen("Front"), false);
                   t.log->clear();
                   return [b = t.screen("New")] {
                       // Uses the window directly because show() would clear the very calls to be
                       // checked.
                       kit::Application::shared().keyWindow()->setRootViewController(b);
                   };
               },
               {"New.viewDidLoad", "Front.viewWillDisappear", "New.viewWillAppear", "Front.viewDidDisappear",
                "New.viewDidAppear"}}),
    caseName);

TEST_F(LifeCycleTest, TabsInAHiddenStackLoadOnlyWhenTheStackShows) {
    auto tabs = std::make_shared<kit::TabBarController>();
    auto second = screen("T1");
    tabs->setViewControllers({screen("T0"), second});
    // Choosing a tab while nothing is shown only notes the index. T1 must stay unloaded until the
    // window shows the stack, and T0, which is not chosen, never loads.
    tabs->setSelectedIndex(1);
    auto navigation = kit::NavigationController::make(tabs);
    EXPECT_FALSE(second->isViewLoaded());

    kit::Application::shared().keyWindow()->setRootViewController(navigation);

    EXPECT_THAT(*log, ElementsAreArray({"T1.viewDidLoad", "T1.viewWillAppear", "T1.viewDidAppear"}));
    EXPECT_EQ(second->tabBarController(), tabs.get());
    // T1 is not in the stack itself; it finds the navigation controller through the tabs that hold
    // it.
    EXPECT_EQ(second->navigationController(), navigation.get());
}

TEST_F(LifeCycleTest, ReplacedRootIsReleasedWithWhatItPresented) {
    std::weak_ptr<kit::ViewController> oldRoot;
    std::weak_ptr<kit::ViewController> oldPresented;
    {
        // The test's own pointers end with this block, so from then on only the window's tree
        // keeps the two screens alive. A ring between presenter and presented would show as a
        // pointer that has not expired.
        auto a = screen("A");
        auto c = screen("C");
        oldRoot = a;
        oldPresented = c;
        show(a);
        a->presentViewController(c, false);
    }
    kit::Application::shared().keyWindow()->setRootViewController(screen("B"));

    EXPECT_TRUE(oldRoot.expired());
    EXPECT_TRUE(oldPresented.expired());
    // The views of the old root and of the screen it presented are gone as well, which leaves the
    // new root's view alone.
    EXPECT_EQ(kit::Application::shared().keyWindow()->subviews().size(), 1u);
}

TEST_F(LifeCycleTest, ASecondPresentationOfOneTreeIsIgnored) {
    auto a = screen("A");
    show(a);
    auto first = screen("C1");
    a->presentViewController(first, false);
    // C1 already covers this tree, so the request is dropped and not queued, and C1 stays in
    // front.
    a->presentViewController(screen("C2"), false);

    EXPECT_EQ(a->presentedViewController(), first);
    EXPECT_EQ(kit::UiDriver::topScreen(), first.get());
}

TEST_F(LifeCycleTest, PopToRootGivesBackTheScreensAndShowsTheRoot) {
    auto root = screen("A");
    auto navigation = kit::NavigationController::make(root);
    show(navigation);
    auto b = screen("B");
    auto c = screen("C");
    navigation->pushViewController(b, false);
    navigation->pushViewController(c, false);
    log->clear();

    // The screens come back from the bottom up, B before C. B was covered and not visible, so only
    // C hears that it disappears, and A appears once, without passing through B.
    auto popped = navigation->popToRootViewControllerAnimated(true);

    EXPECT_THAT(popped, ElementsAreArray({std::shared_ptr<kit::ViewController>(b),
                                          std::shared_ptr<kit::ViewController>(c)}));
    EXPECT_THAT(*log, ElementsAreArray({"C.viewWillDisappear", "A.viewWillAppear", "C.viewDidDisappear",
                                        "A.viewDidAppear"}));
    EXPECT_EQ(b->navigationController(), nullptr);
    EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(LifeCycleTest, AScreenRemovedFromUnderTheTopLeavesTheTopShown) {
    auto root = screen("A");
    auto navigation = kit::NavigationController::make(root);
    show(navigation);
    auto writer = screen("B");
    auto top = screen("C");
    navigation->pushViewController(writer, false);
    navigation->pushViewController(top, false);
    log->clear();

    // B is covered, so taking it out changes nothing on screen and the log stays empty. The stack
    // goes from A, B, C to A, C.
    navigation->removeViewController(*writer, true);
    EXPECT_TRUE(log->empty()) << "the top screen neither leaves nor appears again";
    EXPECT_EQ(navigation->topViewController(), top);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(writer->navigationController(), nullptr);

    navigation->removeViewController(*top, false);
    EXPECT_THAT(*log, ElementsAreArray({"C.viewWillDisappear", "A.viewWillAppear", "C.viewDidDisappear",
                                        "A.viewDidAppear"}))
        << "a screen on top leaves as a pop";
    // A stack needs a screen to show, so a request to remove its last one is ignored.
    navigation->removeViewController(*root, false);
    EXPECT_EQ(navigation->topViewController(), root) << "the root stays";
}

// A screen whose questions are answered to it.
class AskingScreen : public RecordingScreen, public kit::AlertViewDelegate {
  public:
    using RecordingScreen::RecordingScreen;
};

// What answers a question for a screen without being one (a table's data source).
class AskingSource : public kit::AlertViewDelegate, public kit::ActionSheetDelegate {};

// Screen A under screen B, B in front, and what answers their questions.
struct OpeningStage {
    // Builds the stack with A and B on it and shows it. The navigation controller is made from A,
    // so A has to stay declared before it.
    explicit OpeningStage(LifeCycleTest& test)
        : a(std::make_shared<AskingScreen>("A", test.log)),
          b(std::make_shared<AskingScreen>("B", test.log)),
          navigation(kit::NavigationController::make(a)) {
        test.show(navigation);
        navigation->pushViewController(b, false);
    }

    std::shared_ptr<AskingScreen> a;
    std::shared_ptr<AskingScreen> b;
    std::shared_ptr<kit::NavigationController> navigation;
    // Dialogs get their delegate as a weak pointer, so the stage keeps the source alive for as
    // long as they may ask it.
    std::shared_ptr<AskingSource> source = std::make_shared<AskingSource>();
};

// One way of opening a dialog, with whether it belongs to B. What decides is which screen was in
// front at the time, so the cases vary the delegate to show that it does not matter.
struct OpenedDialog {
    const char* name;
    // Opens one alert or sheet, titled "opened".
    std::function<void(OpeningStage&)> open;
    // Whether B takes it down as B goes.
    bool takenDown;
};

class WhatAScreenOpened : public LifeCycleTest, public ::testing::WithParamInterface<OpenedDialog> {};

// A screen takes down every alert and sheet opened while it or a screen it presented was in
// front, whatever answers it, and nothing opened while another screen was.
TEST_P(WhatAScreenOpened, GoesWithTheScreenThatWasInFront) {
    OpeningStage stage(*this);
    GetParam().open(stage);
    const kit::Window& window = *kit::Application::shared().keyWindow();
    ASSERT_EQ(window.dialogs().size(), 1u);
    stage.b->dismissWhatItOpened();
    EXPECT_EQ(window.dialogs().empty(), GetParam().takenDown);
    // B removes what it opened but stays itself. Where it had presented a screen, that screen must
    // be gone too, or it would still be on top.
    EXPECT_EQ(kit::UiDriver::topScreen(), stage.b.get());
}

// Opens an alert with one button. The delegate may be empty, which makes the alert a notice that
// nobody answers.
void openAlert(std::weak_ptr<kit::AlertViewDelegate> delegate) {
    kit::AlertView::make("opened", "", std::move(delegate), "OK")->show();
}

// The first six cases open a dialog with B, or a screen B presented, in front, and B takes it down
// whoever answers it. In the last one A was in front, so the dialog stays although B is its
// delegate.
INSTANTIATE_TEST_SUITE_P(
    DelegateKinds, WhatAScreenOpened,
    ::testing::Values(
        OpenedDialog{"AQuestionAnsweredByTheScreen",
                     [](OpeningStage& stage) { openAlert(stage.b->weakAs<kit::AlertViewDelegate>()); }, true},
        OpenedDialog{"AQuestionAnsweredByADataSource", [](OpeningStage& stage) { openAlert(stage.source); },
                     true},
        OpenedDialog{"AQuestionAnsweredByTheScreenUnder",
                     [](OpeningStage& stage) { openAlert(stage.a->weakAs<kit::AlertViewDelegate>()); }, true},
        OpenedDialog{"ANotice", [](OpeningStage&) { openAlert({}); }, true},
        OpenedDialog{"ASheetAnsweredByADataSource",
                     [](OpeningStage& stage) {
                         kit::ActionSheet::make("opened", stage.source, "cancel", "")->showInView();
                     },
                     true},
        OpenedDialog{"ASheetOverAScreenItPresented",
                     [](OpeningStage& stage) {
                         // The sheet opens over a screen that B presented, not over B itself, and
                         // still counts as B's.
                         stage.b->presentViewController(std::make_shared<kit::ViewController>(), false);
                         kit::ActionSheet::make("opened", stage.source, "cancel", "")->showInView();
                     },
                     true},
        OpenedDialog{"AQuestionOpenedWhileTheScreenUnderWasInFront",
                     [](OpeningStage& stage) {
                         // With B popped, A is in front as the alert opens. The stage's pointer
                         // keeps B alive until it is pushed again, and coming back does not make
                         // the alert B's own.
                         stage.navigation->popViewControllerAnimated(false);
                         openAlert(stage.b->weakAs<kit::AlertViewDelegate>());
                         stage.navigation->pushViewController(stage.b, false);
                     },
                     false}),
    caseName);

// A presentation another screen asked for stays.
TEST_F(LifeCycleTest, AScreenLeavesWhatAnotherPresented) {
    OpeningStage stage(*this);
    // A lies under B and still asks for the presentation. It is held by the whole stack, so B can
    // tell that it is not its own only by who asked.
    stage.a->presentViewController(screen("A's picker"), false);
    stage.b->dismissWhatItOpened();
    EXPECT_NE(stage.navigation->presentedViewController(), nullptr) << "A asked for it";
}

// A source screen that hands a value to the destination in prepareForSegue.
class SourceScreen : public RecordingScreen {
  public:
    using RecordingScreen::RecordingScreen;
    // Runs in the source screen between the making of the destination and the loading of its view,
    // the moment at which a value can be handed over in time for viewDidLoad.
    void prepareForSegue(kit::StoryboardSegue& segue) override {
        record("prepareForSegue " + segue.identifier());
        // The cast is not checked, so the segue has to lead to another SourceScreen.
        auto destination = std::static_pointer_cast<SourceScreen>(segue.destination());
        // The sender must hold exactly a std::string, or any_cast throws; a bare string literal
        // would be kept as a const char pointer.
        destination->passed = std::any_cast<std::string>(segue.sender());
        destination->loadedBeforePrepare = destination->isViewLoaded();
    }
    std::string passed;
    // Starts as true so that the check for false fails if prepareForSegue never ran.
    bool loadedBeforePrepare = true;
};

TEST_F(LifeCycleTest, SeguePreparesTheDestinationBeforeItsViewLoads) {
    kit::Storyboard& storyboard = kit::Storyboard::main();
    // The makers refer to this fixture. They may do so because TearDown clears the storyboard
    // before the fixture is destroyed.
    storyboard.registerScreen("List", [this] { return std::make_shared<SourceScreen>("List", log); });
    storyboard.registerScreen("Detail", [this] { return std::make_shared<SourceScreen>("Detail", log); });
    storyboard.registerSegue("List", "listToDetail", "Detail", kit::Storyboard::SegueKind::Push);
    auto list = storyboard.instantiateViewControllerWithIdentifier("List");
    auto navigation = kit::NavigationController::make(list);
    show(navigation);

    ASSERT_TRUE(list->performSegueWithIdentifier("listToDetail", std::string("row 3")));

    // The segue is a push and the source sits in a stack, so the new screen is found on top of it.
    auto detail = std::static_pointer_cast<SourceScreen>(navigation->topViewController());
    EXPECT_EQ(detail->storyboardId, "Detail");
    EXPECT_EQ(detail->passed, "row 3");
    EXPECT_FALSE(detail->loadedBeforePrepare);
    // List's first appearance was cleared by show(). The value is handed over before
    // Detail.viewDidLoad, and after that the order is that of any push.
    EXPECT_THAT(*log, ElementsAreArray({"List.prepareForSegue listToDetail", "Detail.viewDidLoad",
                                        "List.viewWillDisappear", "Detail.viewWillAppear",
                                        "List.viewDidDisappear", "Detail.viewDidAppear"}));
}

TEST_F(LifeCycleTest, UnknownSegueOrScreenIsAResultNotACrash) {
    auto a = screen("A");
    show(a);
    // The screen has no such segue, so the call returns false and shows nothing. An unknown screen
    // name likewise gives a null pointer, which a caller has to test for.
    EXPECT_FALSE(a->performSegueWithIdentifier("nowhere"));
    EXPECT_EQ(kit::Storyboard::main().instantiateViewControllerWithIdentifier("Missing"), nullptr);
    EXPECT_TRUE(log->empty());
}

TEST_F(LifeCycleTest, ModalSegueWithoutNavigationPresents) {
    kit::Storyboard& storyboard = kit::Storyboard::main();
    storyboard.registerScreen("Login", [this] { return screen("Login"); });
    storyboard.registerScreen("Web", [this] { return screen("Web"); });
    // The segue is registered as a push, but Login stands alone as the root with no stack to push
    // onto, so performing it presents the destination instead.
    storyboard.registerSegue("Login", "showWeb", "Web", kit::Storyboard::SegueKind::Push);
    storyboard.setInitialScreen("Login");
    auto login = storyboard.instantiateInitialViewController();
    show(login);

    ASSERT_TRUE(login->performSegueWithIdentifier("showWeb"));
    EXPECT_EQ(login->presentedViewController()->storyboardId, "Web");
}

TEST_F(LifeCycleTest, ViewLoadsOnFirstAccessOnly) {
    auto a = screen("A");
    EXPECT_FALSE(a->isViewLoaded());
    auto& first = a->view();
    auto& second = a->view();
    // Both calls give the same view. The first one loads it, although the screen is in no window,
    // and the second one adds nothing to the log.
    EXPECT_EQ(first, second);
    EXPECT_THAT(*log, ElementsAreArray({"A.viewDidLoad"}));
}

// A screen that notes each container it moves into, and nullptr each time it leaves one.
class ParentWatcher : public kit::ViewController {
  public:
    // The pointers are kept for comparing only; a container may be gone by the time they are
    // looked at.
    void didMoveToParentViewController(kit::ViewController* parent) override { parents.push_back(parent); }
    std::vector<kit::ViewController*> parents;
};

// One way of leaving a container, in two parts like Change: first the watcher is put in, then the
// returned step takes it out.
struct ParentChange {
    const char* name;
    // Puts the watcher in a shown container and returns the step by which it leaves it.
    std::function<std::function<void()>(LifeCycleTest&, std::shared_ptr<ParentWatcher>)> arrange;
};

class LeavingAContainer : public LifeCycleTest, public ::testing::WithParamInterface<ParentChange> {};

// However a screen leaves its container, it hears once that it came in and once that it left.
TEST_P(LeavingAContainer, TheScreenHearsItLeft) {
    auto watcher = std::make_shared<ParentWatcher>();
    std::function<void()> leave = GetParam().arrange(*this, watcher);
    // Exactly one call by now: coming in must be heard once, even where another screen was pushed
    // over the watcher afterwards.
    ASSERT_EQ(watcher->parents.size(), 1u);
    ASSERT_NE(watcher->parents.front(), nullptr);
    EXPECT_EQ(watcher->parents.front(), watcher->parentViewController());

    leave();
    // The container may have been destroyed by leave(), so its address is compared and never
    // followed. The test's own pointer keeps the watcher alive to be asked.
    const std::vector<kit::ViewController*> cameAndLeft = {watcher->parents.front(), nullptr};
    EXPECT_EQ(watcher->parents, cameAndLeft);
    EXPECT_EQ(watcher->parentViewController(), nullptr);
}

// A stack of a root screen, the watcher, and with `covered` a screen over it.
std::shared_ptr<kit::NavigationController> stackWith(LifeCycleTest& t, std::shared_ptr<ParentWatcher> watcher,
                                                     bool covered) {
    // The root is shown before the watcher is pushed, so the watcher enters a stack that is
    // already on screen.
    auto navigation = kit::NavigationController::make(t.screen("A"));
    t.show(navigation);
    navigation->pushViewController(std::move(watcher), false);
    // The extra screen puts the watcher in the middle, where it leaves without being the visible
    // one.
    if (covered) {
        navigation->pushViewController(t.screen("C"), false);
    }
    return navigation;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingAContainer,
    ::testing::Values(
        ParentChange{"popped",
                     [](LifeCycleTest& t, std::shared_ptr<ParentWatcher> watcher) -> std::function<void()> {
                         auto navigation = stackWith(t, watcher, false);
                         return [navigation] { navigation->popViewControllerAnimated(true); };
                     }},
        ParentChange{"popped to the root",
                     [](LifeCycleTest& t, std::shared_ptr<ParentWatcher> watcher) -> std::function<void()> {
                         auto navigation = stackWith(t, watcher, true);
                         // Takes off two screens at once, C and the watcher below it, and the
                         // watcher has to hear it though it was not on top.
                         return [navigation] { navigation->popToRootViewControllerAnimated(true); };
                     }},
        ParentChange{"removed from under the top",
                     [](LifeCycleTest& t, std::shared_ptr<ParentWatcher> watcher) -> std::function<void()> {
                         auto navigation = stackWith(t, watcher, true);
                         return [navigation, watcher] { navigation->removeViewController(*watcher, false); };
                     }},
        ParentChange{"left out of a new stack",
                     [](LifeCycleTest& t, std::shared_ptr<ParentWatcher> watcher) -> std::function<void()> {
                         auto navigation = stackWith(t, watcher, true);
                         return [navigation] {
                             auto screens = navigation->viewControllers();
                             // Of A, the watcher and C only the first and last are passed on, so
                             // the watcher is left out without any call that names it.
                             navigation->setViewControllers({screens.front(), screens.back()});
                         };
                     }},
        ParentChange{"let go with its stack",
                     [](LifeCycleTest& t, std::shared_ptr<ParentWatcher> watcher) -> std::function<void()> {
                         // The returned pointer is dropped, so the window is the last to hold the
                         // stack, and showing another root lets go of it with its screens.
                         stackWith(t, watcher, true);
                         return [&t] { t.show(t.screen("B")); };
                     }},
        ParentChange{"left out of the tabs",
                     [](LifeCycleTest& t, std::shared_ptr<ParentWatcher> watcher) -> std::function<void()> {
                         auto tabs = std::make_shared<kit::TabBarController>();
                         tabs->setViewControllers({t.screen("T0"), watcher});
                         t.show(tabs);
                         // The new list holds a new T0 and not the watcher, which leaves its
                         // container while the container itself stays shown.
                         return [tabs, &t] { tabs->setViewControllers({t.screen("T0")}); };
                     }},
        ParentChange{"let go with its tabs",
                     [](LifeCycleTest& t, std::shared_ptr<ParentWatcher> watcher) -> std::function<void()> {
                         auto tabs = std::make_shared<kit::TabBarController>();
                         tabs->setViewControllers({t.screen("T0"), watcher});
                         t.show(tabs);
                         // The step holds no pointer to the tabs, so replacing the root releases
                         // them, and the watcher must hear that as leaving.
                         return [&t] { t.show(t.screen("B")); };
                     }}),
    caseName);

class SelectionGuard : public kit::TabBarControllerDelegate {
  public:
    bool shouldSelectViewController(kit::TabBarController& tabs, kit::ViewController& screen) override {
        // Refuses the last tab, whichever screen it holds. The screens are compared by address,
        // and there must be at least one tab for back() to be valid.
        return &screen != tabs.viewControllers().back().get();
    }
};

TEST_F(LifeCycleTest, TabDelegateMayRefuseATapButNotCode) {
    auto tabs = std::make_shared<kit::TabBarController>();
    tabs->setViewControllers({screen("T0"), screen("T1"), screen("T2")});
    // Held here so that the guard lives as long as the tabs may ask it.
    auto guard = std::make_shared<SelectionGuard>();
    tabs->delegate = guard;
    show(tabs);

    EXPECT_TRUE(tabs->tapTab(1));
    // The last of three tabs is index 2. The guard refuses it, the tap reports false, and the
    // selection stays on 1.
    EXPECT_FALSE(tabs->tapTab(2));
    EXPECT_EQ(tabs->selectedIndex(), 1);
    // A selection made by code does not ask the delegate, so the tab just refused to a tap is
    // shown now.
    tabs->setSelectedIndex(2);
    EXPECT_EQ(tabs->selectedIndex(), 2);
}

}  // namespace

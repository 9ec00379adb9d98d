/*
 * Lists a circle's posts page by page and keeps the rows in step with what happens to those posts.
 * loadView builds the views, and viewDidLoad then ties the data source, the news listeners and the
 * pull wrappers to them. A pull asks for a page by the id of a post; a page that is taken goes
 * from topicArray to the data source, and one that is not only ends the pull. News and the post
 * screen's reports find their post in topicArray by id, change or remove it and reload the table.
 */
#include "posts/TopicDetailsViewController.h"

#include <algorithm>
#include <any>

#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/StoryboardSegue.h"
#include "net/XmlCommand.h"
#include "posts/PostWrites.h"
#include "posts/TopicNoteReplyViewController.h"
#include "posts/TopicNoteViewController.h"
#include "store/ZQFileCenter.h"
#include "ui/ColorHex.h"
#include "ui/PersonInfoReceiver.h"
#include "ui/RecordNews.h"

namespace {

constexpr double topBarHeight = 74;
constexpr double firstRowLift = 10;
constexpr double issueSlideSeconds = 0.4;
constexpr double issueSide = 56;
// A list this short is fetched again when one of its posts is deleted.
constexpr std::size_t shortList = 11;

// The screen holds its tables by raw pointer, while the pull wrappers take a shared one. The table
// must already be owned by a shared_ptr, or shared_from_this throws.
std::shared_ptr<kit::TableView> sharedTable(kit::TableView* table) {
    return std::static_pointer_cast<kit::TableView>(table->shared_from_this());
}

// The row meets the table's bounds and nothing after it does. Reads only the row itself, which
// the table has placed by the time it displays it.
bool isLastVisibleRow(const kit::TableView& table, kit::IndexPath indexPath) {
    const kit::Rect row = table.rectForRowAtIndexPath(indexPath);
    const double top = table.contentOffset().y;
    const double bottom = top + table.bounds().height();
    // Touching an edge is not meeting it: with bounds from 100 to 700, a row ending at 100 or
    // starting at 700 is out.
    if (row.minY() >= bottom || row.maxY() <= top) {
        return false;
    }
    // With the bounds' bottom at 700, a row from 650 to 750 is the last one visible. A row from
    // 600 to 680 is so only when it ends its section, that is, when the content stops short of the
    // bottom.
    return row.maxY() >= bottom || indexPath.row == table.numberOfRowsInSection(indexPath.section) - 1;
}

}  // namespace

void TopicDetailsViewController::loadView() {
    kit::ViewController::loadView();
    buildScene();
}

void TopicDetailsViewController::buildScene() {
    using kit::Rect;
    const double width = kit::Screen::mainScreen().width();
    const double height = kit::Screen::mainScreen().height();
    const double listTop = topBarHeight * kit::Screen::mainScreen().layoutScale();
    kit::SceneBuilder scene(*this, *view());
    scene.button("backBtn", Rect::make(0, 20, 60, 44), "",
                 "doBackBtn:", &TopicDetailsViewController::doBackBtn);
    scene.button("dataBtn", Rect::make(width - 60, 20, 60, 44), "",
                 "doDataBtn:", &TopicDetailsViewController::doDataBtn);

    topicScroll = scene.add<kit::ScrollView>("topicScroll", Rect::make(0, listTop, width, height - listTop));
    // Two pages side by side: totalTable fills the left one and addHotTable puts its table at x =
    // width. Paging makes the scroll view rest on one or the other.
    topicScroll->contentSize = {2 * width, height - listTop};
    topicScroll->pagingEnabled = true;
    totalTable =
        scene.in(*topicScroll).add<kit::TableView>("totalTable", Rect::make(0, 0, width, height - listTop));
    totalTable->separatorStyle = kit::TableView::SeparatorStyle::None;

    // Made after the scroll view, so it lies above the list. On a screen of 375 by 667 its frame
    // starts at 299, 571.
    issueBtn = scene.button("issueBtn",
                            Rect::make(width - issueSide - 20, height - issueSide - 40, issueSide, issueSide),
                            "", "doIssueBtn:", &TopicDetailsViewController::doIssueBtn);
    issueBtn->setImageNamed("TopicIssue");
}

void TopicDetailsViewController::viewDidLoad() {
    view()->backgroundColor = ColorHex::colorWithHexString("edeef0");
    functionFlag = 0;
    pageSize = 1;
    contentOffset = 0;
    // The button's resting place, kept because slideIssueButton moves it off the screen and needs
    // the way back.
    upRect = issueBtn->frame();
    userInfo = ZQFileCenter::sharedFileCenter().loadUserInfo();
    // The order counts: addHotTable hands the data source made here to its table, and the wrappers
    // further down need both tables to exist.
    setUpDataSource();
    addHotTable();
    showLoad = ZQShowMessage::initView(
        view(), static_cast<float>(topBarHeight * kit::Screen::mainScreen().layoutScale()));
    pullDownUp = ZQTugPullDownAndUp::initWithView(sharedTable(totalTable), view());
    // The header's first refresh comes on the next turn, so the handler set below loads page one.
    pullDownUp->createHeaderView();
    pullDownUp2 = ZQTugPullDownAndUp::initWithView(sharedTable(hotTable), view());
    pullDownUp->tugPullDownAndDown(
        kit::weakly(this, [](TopicDetailsViewController& screen, int code) { screen.pullEvent(code); }));
}

void TopicDetailsViewController::setUpDataSource() {
    detailDataSource = std::make_shared<ZQTopicDetailsDataSource>();
    detailDataSource->setZQTopicDetailsDataSourceProperty(
        TopicDetailTableViewCell::nibName, "",
        [](const ZQNoteInfo& post, TopicDetailTableViewCell& cell) { cell.configureForPhotoCell(post); });
    totalTable->dataSource = detailDataSource;
    totalTable->setDelegate(weakAs<kit::TableViewDelegate>());
    detailDataSource->setController(std::static_pointer_cast<TopicDetailsViewController>(shared_from_this()));
    // The callback reaches the screen weakly, so being registered does not keep a screen alive
    // after it was left.
    RecordNews::listen(shared_from_this(), supportNews,
                       kit::weakly(this, [](TopicDetailsViewController& screen, const kit::Value& postId,
                                            bool supported) { screen.supportTaken(postId, supported); }));
    RecordNews::listen(shared_from_this(), postDeletionNews,
                       kit::weakly(this, [](TopicDetailsViewController& screen, const kit::Value& postId,
                                            bool) { screen.postDeleted(postId); }));
    // This report and the selection of a row both end in openPost, so the check of the row stands
    // in one place.
    detailDataSource->didPressDeatilsCommentCell(kit::weakly(
        this, [](TopicDetailsViewController& screen, std::int64_t row) { screen.openPost(row); }));
}

void TopicDetailsViewController::addHotTable() {
    const double width = kit::Screen::mainScreen().width();
    const double height = kit::Screen::mainScreen().height();
    auto table = kit::View::named(
        "hotTable",
        kit::View::make<kit::TableView>(
            kit::Rect::make(width, 0, width, height - topBarHeight * kit::Screen::mainScreen().layoutScale()),
            kit::TableView::Style::Plain));
    table->separatorStyle = kit::TableView::SeparatorStyle::None;
    table->backgroundColor = kit::Color::clear();
    table->setDelegate(weakAs<kit::TableViewDelegate>());
    table->dataSource = detailDataSource;
    // From here the scroll view owns the table, which is why the raw pointer kept below outlives
    // the local shared one.
    topicScroll->addSubview(table);
    hotTable = table.get();
}

// Paging.

void TopicDetailsViewController::pullEvent(int code) {
    if (code == ZQTugPullDownAndUp::pullDown) {
        // A pull down starts over: the key "0" asks for the first page.
        pageSize = 1;
        requestNote("0");
    } else if (code == ZQTugPullDownAndUp::pullUp) {
        ++pageSize;
        // The next page is asked by the id of the last post listed: after posts 40, 39 and 38 the
        // key is "38". An empty list has no last post, and back() on it would be undefined, so it
        // asks with "0".
        requestNote(topicArray.empty() ? "0" : topicArray.back()->postId.text());
    }
}

void TopicDetailsViewController::requestNote(const std::string& key) {
    // Remembered until the page is settled, so that news arriving in between can have the same
    // page asked again.
    pageInFlight_ = key;
    // The request it replaces still completes; its answer is not shown.
    noteRequest = notePages_.request(XmlCommand("getPostBySocId")
                                         .field("postId", key)
                                         .field("socId", passSocId)
                                         .field("sort", functionFlag)
                                         .field("size", NotePageRoad::pageRows)
                                         .field("userId", userInfo ? userInfo->userId : kit::Value()),
                                     std::nullopt, pageConnectId, true);
}

void TopicDetailsViewController::notePageSettled() {
    // Once the key is gone, askAgainForPageInFlight does nothing: there is no page on its way that
    // could hold an old state.
    pageInFlight_.reset();
}

// Left loading, the wrappers would refuse every later pull.
void TopicDetailsViewController::notePageNotTaken() {
    pullDownUp->tugReloadingAndRefresh();
    pullDownUp2->tugReloadingAndRefresh();
}

void TopicDetailsViewController::notePageTaken() {
    showLoad->setNocontentState(!topicArray.empty());
    // Handed over before the pull is ended, so that anything drawn from then on reads the new
    // rows.
    detailDataSource->setCellItems(topicArray);
    pullDownUp->doneLoadingTableViewData();
}

// What rows and the post screen report.

bool TopicDetailsViewController::holdsRow(std::int64_t row) const {
    // The size is cast to signed so that both sides compare as signed numbers. With 3 posts, rows
    // 0 to 2 pass, while -1 and 3 do not.
    return row >= 0 && row < static_cast<std::int64_t>(topicArray.size());
}

// A page asked before the support may show the post as it was: it is asked again. The post screen
// may share the listed record, which then holds the state already.
void TopicDetailsViewController::supportTaken(const kit::Value& postId, bool supported) {
    // Comes before the lookup, because the page on its way may hold the post even when the list
    // does not.
    askAgainForPageInFlight();
    auto listed = postWithId(postId);
    if (listed == topicArray.end()) {
        return;
    }
    (*listed)->setSupported(supported);
    totalTable->reloadData();
}

void TopicDetailsViewController::askAgainForPageInFlight() {
    if (pageInFlight_) {
        // The argument refers to the string inside pageInFlight_ itself. requestNote must go on
        // using it without resetting that field first, or the reference would dangle.
        requestNote(*pageInFlight_);
    }
}

void TopicDetailsViewController::openPost(std::int64_t row) {
    // A row that no longer exists, such as one pressed after a deletion shortened the list, opens
    // nothing.
    if (holdsRow(row)) {
        // The post travels as the segue's sender. prepareForSegue casts it back to exactly this
        // shared_ptr type, so another type passed here would leave the post screen without its
        // post.
        performSegueWithIdentifier(postSegue, topicArray[static_cast<std::size_t>(row)]);
    }
}

// Turns the post screen's code into a change of the list: 0 redraws the rows, 1 and 2 move the
// comment count up or down by one, 3 removes the post, and other codes change nothing.
void TopicDetailsViewController::dealWithNoteReplyData(std::int64_t code, const kit::Value& postId) {
    switch (code) {
        case 0:
            totalTable->reloadData();
            break;
        case 1:
            moveCommentCount(postId, 1);
            break;
        case 2:
            moveCommentCount(postId, -1);
            break;
        case 3:
            postDeleted(postId);
            break;
        default:
            break;
    }
}

// Ids are compared by their text, so two that read the same match whatever kind of value holds
// them. The result is end() for a post not listed, which callers must test before use, and it
// holds only until topicArray changes.
std::vector<std::shared_ptr<ZQNoteInfo>>::iterator TopicDetailsViewController::postWithId(
    const kit::Value& postId) {
    return std::find_if(topicArray.begin(), topicArray.end(),
                        [&](const auto& post) { return post->postId.text() == postId.text(); });
}

void TopicDetailsViewController::moveCommentCount(const kit::Value& postId, std::int64_t delta) {
    auto post = postWithId(postId);
    // The list may have been reloaded while the post screen was open, so the post it reports on
    // can be missing here.
    if (post == topicArray.end()) {
        return;
    }
    (*post)->moveCommentCount(delta);
    detailDataSource->setCellItems(topicArray);
    totalTable->reloadData();
}

// Heard from the post screen that deleted it and from the news of every deletion: only the first
// finds the row. A short list is fetched again from its first page; a page asked before the
// deletion may still hold the post, so it is asked again.
void TopicDetailsViewController::postDeleted(const kit::Value& postId) {
    auto post = postWithId(postId);
    if (post == topicArray.end()) {
        return;
    }
    // Measured before the erase: a list of 11 counts as short and is fetched again with 10 left, a
    // list of 12 is not.
    const bool shortened = topicArray.size() <= shortList;
    topicArray.erase(post);
    // The data source gets the shortened list before the table reloads, so the reload does not
    // count the deleted post.
    detailDataSource->setCellItems(topicArray);
    totalTable->reloadData();
    if (shortened) {
        pullDownUp->refreshView();
    } else {
        askAgainForPageInFlight();
    }
}

// Navigation.

void TopicDetailsViewController::doBackBtn() {
    // A screen that stands in no navigation stack has nothing to pop.
    if (kit::NavigationController* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

void TopicDetailsViewController::doDataBtn() {
    performSegueWithIdentifier(detailsSegue);
}

void TopicDetailsViewController::doIssueBtn() {
    performSegueWithIdentifier(composerSegue);
}

void TopicDetailsViewController::prepareForSegue(kit::StoryboardSegue& segue) {
    const auto& destination = segue.destination();
    if (segue.identifier() == postSegue) {
        auto* postScreen = dynamic_cast<TopicNoteReplyViewController*>(destination.get());
        const auto* post = std::any_cast<std::shared_ptr<ZQNoteInfo>>(&segue.sender());
        // The pointer forms of dynamic_cast and any_cast give null on a mismatch instead of
        // throwing, so a segue with another screen or sender is left as it is.
        if (postScreen && post) {
            // The shared record itself is passed, not a copy. What the post screen changes in it
            // is already in the row's record while the list still holds that one, which is why
            // code 0 needs only a redraw.
            postScreen->passInfo = *post;
            // The post screen's reports name the post it was opened on, found again by its id.
            postScreen->didDelePostSuccess(
                kit::weakly(this, [opened = *post](TopicDetailsViewController& screen, std::int64_t code) {
                    screen.dealWithNoteReplyData(code, opened->postId);
                }));
        }
    } else if (segue.identifier() == personSegue) {
        // The cast asks for the PersonInfoReceiver interface, not for one screen class, so any
        // destination that implements it can be filled.
        auto* person = dynamic_cast<PersonInfoReceiver*>(destination.get());
        const auto* info = std::any_cast<std::shared_ptr<ZQAllInformationInfo>>(&segue.sender());
        if (person && info) {
            person->setPassInfo(*info);
        }
    } else if (segue.identifier() == composerSegue) {
        if (auto* composer = dynamic_cast<TopicNoteViewController*>(destination.get())) {
            composer->passSocId = passSocId;
            // A published post shows at once: the list reloads from its first page.
            composer->issueCommentSuccess(kit::weakly(
                this, [](TopicDetailsViewController& screen) { screen.pullDownUp->refreshView(); }));
        }
    }
}

// Rows and scrolling.

double TopicDetailsViewController::heightForRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) {
    // The cell measures itself when configured.
    auto cell = detailDataSource->cellForRowAtIndexPath(table, indexPath);
    // Without a cell there is nothing to measure, so the table's own default height stands in.
    if (!cell) {
        return table.rowHeight;
    }
    const double height = cell->frame().height();
    // The first row is 10 lower than its cell measured itself: a cell of 200 gives a row of 190.
    return indexPath.row == 0 ? height - firstRowLift : height;
}

void TopicDetailsViewController::willDisplayCell(kit::TableView& table, kit::TableViewCell&,
                                                 kit::IndexPath indexPath) {
    // Each row about to show comes through here; stopping at all but the last visible one saves
    // moving the footer once per row.
    if (!isLastVisibleRow(table, indexPath)) {
        return;
    }
    // The table is still laying its rows out: the footer goes under the content once its size is known.
    kit::RunLoop::main().post(kit::weakly(
        this, [](TopicDetailsViewController& screen) { screen.pullDownUp->setRefreshViewFrame(); }));
}

void TopicDetailsViewController::didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) {
    // Otherwise the row would still be selected when the user comes back from the post screen.
    table.deselectRowAtIndexPath(indexPath, true);
    openPost(indexPath.row);
}

std::shared_ptr<ZQTugPullDownAndUp> TopicDetailsViewController::refreshWrapperOf(
    const kit::ScrollView& scrollView) const {
    // Told apart by address. A scroll view that is neither table gets null, and the scroll
    // callbacks then have no refresh view to pass the movement to.
    if (&scrollView == totalTable) {
        return pullDownUp;
    }
    return &scrollView == hotTable ? pullDownUp2 : nullptr;
}

void TopicDetailsViewController::scrollViewDidScroll(kit::ScrollView& scrollView) {
    if (auto wrapper = refreshWrapperOf(scrollView)) {
        for (const auto& refresh : {wrapper->headerRefreshView(), wrapper->footerRefreshView()}) {
            // Either view may be missing: only totalTable's wrapper is asked for a header in
            // viewDidLoad.
            if (refresh) {
                refresh->refreshScrollViewDidScroll(scrollView);
            }
        }
    }
    const double offset = scrollView.contentOffset().y;
    // Only a finger's drag moves the write button; a list that coasts on or is scrolled by code
    // leaves it where it is.
    if (scrollView.isDragging()) {
        slideIssueButton(offset);
    }
    // Stored after the comparison, and also when no finger drags. Stored earlier, slideIssueButton
    // would see two equal offsets and never move the button; stored only in drags, the next drag
    // would be compared with an old position.
    contentOffset = offset;
}

void TopicDetailsViewController::scrollViewDidEndDragging(kit::ScrollView& scrollView, bool) {
    if (auto wrapper = refreshWrapperOf(scrollView)) {
        for (const auto& refresh : {wrapper->headerRefreshView(), wrapper->footerRefreshView()}) {
            if (refresh) {
                refresh->refreshScrollViewDidEndDragging(scrollView);
            }
        }
    }
}

// The write button gets out of the way while the list moves up and comes back when it moves down.
void TopicDetailsViewController::slideIssueButton(double offset) {
    const double width = kit::Screen::mainScreen().width();
    const double height = kit::Screen::mainScreen().height();
    const double centreY = issueBtn->center().y;
    kit::Button* button = issueBtn;
    // The centre tells whether the button is already away. On a screen 667 high it rests at 599;
    // the first move up sends it to 667 + 28 = 695, just past the edge, and later ones do nothing,
    // as 695 is not below 667.
    if (offset > contentOffset && centreY < height) {
        const double below = height + button->frame().height() / 2;
        kit::View::animate(issueSlideSeconds, [button, width, below] {
            button->setCenter({width / 2, below});
        });
    } else if (offset < contentOffset && centreY > height) {
        // Restoring the whole frame also undoes the sideways shift: hiding moves the button to the
        // middle of the width.
        const kit::Rect back = upRect;
        kit::View::animate(issueSlideSeconds, [button, back] { button->setFrame(back); });
    }
}

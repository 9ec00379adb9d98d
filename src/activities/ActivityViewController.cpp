/*
 * Runs three activity lists side by side, each with its own table, refresher and request lane in
 * pages_. A tap on the header or a settled swipe ends in loadType, which starts that type's
 * refresher; the refresher calls back into getAllActivity, and the reply goes to listArrived or
 * listFailed. Requests carry their type along, because the user may have moved to another page
 * before the answer comes. functionFlag says which type may change the shared overlay, and
 * currentPage keeps a page from being loaded again when the pager settles where it already was.
 */
#include "activities/ActivityViewController.h"

#include <any>

#include "activities/ActivityTableViewCell.h"
#include "activities/JoinActivityViewController.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/StoryboardSegue.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "store/ZQFileCenter.h"

namespace {

// The height of the layout in ActivityTableViewCell before scaling.
constexpr double rowDesignHeight = 187;
constexpr double tabBarDesignHeight = 50;
// Indexed by type, so the order here is the order of the pages.
const char* const tableNames[ActivityViewController::typeCount] = {"tableView", "tableView2", "tableView3"};

}  // namespace

void ActivityViewController::loadView() {
    kit::ViewController::loadView();
    const kit::Rect bounds = kit::Screen::mainScreen().bounds();
    kit::SceneBuilder scene(*this, *view());
    headView = scene.add("headView", kit::Rect::make(0, 0, bounds.width(), headerHeight));
    scrollView = scene.add<kit::ScrollView>("scrollView",
                                            kit::Rect::make(0, headerHeight, bounds.width(), pageHeight()));
    scrollView->pagingEnabled = true;
}

// The header's height is taken off unscaled, the tab bar's scaled: a screen 667 high at scale 1
// leaves 667 - 50 - 50 = 567.
double ActivityViewController::pageHeight() const {
    return kit::Screen::mainScreen().height() - headerHeight -
           tabBarDesignHeight * kit::Screen::mainScreen().layoutScale();
}

void ActivityViewController::viewDidLoad() {
    const double width = kit::Screen::mainScreen().width();
    scrollView->contentSize = {typeCount * width, pageHeight()};
    scrollView->scrollDelegate = weakAs<kit::ScrollViewDelegate>();
    functionFlag = 0;
    // Tells viewWillAppear that the first load is already on its way from here.
    currentPage = -1;
    for (int type = 0; type < typeCount; ++type) {
        buildPage(type);
    }
    // Its first refresh, on the next turn, is the first load of type 1.
    pages_[0].upFresh->createHeaderView();

    typeView = ActivityHeaderView::defaultView();
    typeView->setFrame(kit::Rect::make(0, 0, headView->frame().width(), headerHeight));
    headView->addSubview(typeView);
    typeView->didPressTypeBtn(
        kit::weakly(this, [](ActivityViewController& screen, long index) { screen.typeChosen(index); }));

    // Still in time for the first load: that runs on the next turn, and getAllActivity needs
    // showLoad by then.
    showLoad = ZQShowMessage::initView(view(), 0);
}

void ActivityViewController::buildPage(int type) {
    const double width = kit::Screen::mainScreen().width();
    // Pages lie side by side: at a width of 375, type 2 starts at x = 750.
    auto table = kit::View::named(tableNames[type], kit::View::make<kit::TableView>(kit::Rect::make(
                                                        type * width, 0, width, pageHeight())));
    table->separatorStyle = kit::TableView::SeparatorStyle::None;
    table->tag = type;
    table->dataSource = weakAs<kit::TableViewDataSource>();
    table->setDelegate(weakAs<kit::TableViewDelegate>());
    table->registerNib(ActivityTableViewCell::nibName, ActivityTableViewCell::nibName);
    scrollView->addSubview(table);

    Page& page = pages_[static_cast<std::size_t>(type)];
    // A plain pointer, which typeOfTable compares by address; the table itself is held by the
    // pager it was just added to.
    page.tableView = table.get();
    page.upFresh = ZQTugPullDownAndUp::initWithView(table, view());
    // Each type's list comes whole: nothing loads more.
    page.upFresh->withoutLoadMore();
    // A type's reload may wait for its list out: it asks for its own type, whichever is shown then.
    page.upFresh->tugPullDownAndDown(kit::weakly(this, [type](ActivityViewController& screen, int code) {
        if (code == ZQTugPullDownAndUp::pullDown) {
            screen.getAllActivity(type);
        }
    }));
}

void ActivityViewController::viewWillAppear(bool) {
    // The first appearance only marks page 0 as current, since viewDidLoad has set its load going;
    // a refresh here would ask twice. Later appearances refresh the page last shown.
    if (currentPage == -1) {
        currentPage = 0;
        return;
    }
    pages_[page(currentPage)].upFresh->refreshView();
}

void ActivityViewController::typeChosen(long index) {
    if (index < 0 || index >= typeCount) {
        return;
    }
    functionFlag = index;
    // Set before the scroll, so that pagerSettled finds this page already current and does not
    // load it a second time.
    currentPage = index;
    scrollView->setContentOffset({index * kit::Screen::mainScreen().width(), 0}, true);
    loadType(index);
}

void ActivityViewController::pagerSettled() {
    // The offset in whole pages, with the fraction dropped: 750 / 375 gives page 2.
    const auto settled =
        static_cast<std::int64_t>(scrollView->contentOffset().x / scrollView->frame().width());
    if (settled == currentPage || settled < 0 || settled >= typeCount) {
        return;
    }
    currentPage = settled;
    typeView->scrollImgAnimation(settled);
    functionFlag = settled;
    loadType(settled);
}

void ActivityViewController::loadType(std::int64_t type) {
    Page& shown = pages_[page(type)];
    // Only a type with no rows gets the overlay; one with rows keeps them in view while it
    // refreshes. The cover is asked for before the refresh starts, so that it applies to the load
    // that follows.
    if (shown.activities.empty()) {
        showLoad->coverNextLoad();
    }
    // Type 0 had its header created in viewDidLoad. The others get theirs on the first visit, and
    // creating it starts their first load, so a type that is never opened asks the server for
    // nothing.
    if (type == 0 || shown.upFresh->headerRefreshView()) {
        shown.upFresh->refreshView();
    } else {
        shown.upFresh->createHeaderView();
    }
}

void ActivityViewController::getAllActivity(std::int64_t type) {
    auto user = ZQFileCenter::sharedFileCenter().loadUserInfo();
    XmlCommand command("getActivityList");
    // Without a stored user the userId goes out as an empty Value. Types count from 0 here and
    // from 1 on the server, so type 2 is sent as 3.
    command.field("userId", user ? user->userId : kit::Value()).field("type", type + 1);
    // An earlier list request still runs; each reply fills the type it was asked for, while it is
    // that type's newest.
    infoConnect = ZQUrlRequest<ActivityInfo>::initWithRequestBody(
        command.text(), std::nullopt, connectId, true,
        showLoad->nextLoad(pages_[page(type)].requests.next(*this)));
    // The lambda keeps the type asked for, as functionFlag may have changed by the time the reply
    // is handled.
    infoConnect->requestResult(*this, [type](ActivityViewController& screen, const ZQError& error,
                                             const std::optional<ActivityList>& list, const auto&) {
        if (error.code != 0 || !list) {
            screen.listFailed(type);
        } else {
            screen.listArrived(type, *list);
        }
    });
}

void ActivityViewController::listArrived(std::int64_t type, const ActivityList& list) {
    Page& answered = pages_[page(type)];
    // A refused list is no list: the rows shown stay.
    const bool refused = ZQObjectReflectToCategory::isRefusal(list);
    if (!refused) {
        answered.activities = list;
    }
    // The overlay is shared by all pages, so a late answer for a type no longer shown must leave
    // it alone. The flag passed is true when there are rows.
    if (type == functionFlag && !refused) {
        showLoad->setNocontentState(!list.empty());
    }
    // Reached for a refused list too, so the refresher's loading ends either way.
    answered.upFresh->doneLoadingTableViewData();
}

void ActivityViewController::listFailed(std::int64_t type) {
    pages_[page(type)].upFresh->tugReloadingAndRefresh();
    ZQShowMessage::showMessage(UserTexts::networkWeak);
    // The message appears whichever type failed, but the overlay changes only for the type on
    // screen. The type's stored rows are left as they were.
    if (type == functionFlag) {
        showLoad->setNocontentState(false);
    }
}

// Callers must check for -1 before indexing: page() casts without a check, and -1 would become a
// huge index.
int ActivityViewController::typeOfTable(const kit::ScrollView& view) const {
    for (int type = 0; type < typeCount; ++type) {
        if (pages_[page(type)].tableView == &view) {
            return type;
        }
    }
    return -1;
}

int ActivityViewController::numberOfRowsInSection(kit::TableView& table, int) {
    const int type = typeOfTable(table);
    return type < 0 ? 0 : static_cast<int>(pages_[page(type)].activities.size());
}

std::shared_ptr<kit::TableViewCell> ActivityViewController::cellForRowAtIndexPath(kit::TableView& table,
                                                                                  kit::IndexPath indexPath) {
    auto cell = std::dynamic_pointer_cast<ActivityTableViewCell>(
        table.dequeueReusableCellWithIdentifier(ActivityTableViewCell::nibName));
    const int type = typeOfTable(table);
    if (cell && type >= 0) {
        // at() throws on a row past the end; the row count comes from this same list.
        cell->showActivity(*pages_[page(type)].activities.at(static_cast<std::size_t>(indexPath.row)));
    }
    return cell;
}

double ActivityViewController::heightForRowAtIndexPath(kit::TableView&, kit::IndexPath) {
    return rowDesignHeight * kit::Screen::mainScreen().layoutScale();
}

void ActivityViewController::didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    const int type = typeOfTable(table);
    if (type < 0) {
        return;
    }
    // The activity travels as the segue's sender and must stay a shared_ptr<ActivityInfo>, the
    // exact type prepareForSegue casts to.
    performSegueWithIdentifier("pushToJoinActivity",
                               pages_[page(type)].activities.at(static_cast<std::size_t>(indexPath.row)));
}

void ActivityViewController::scrollViewDidScroll(kit::ScrollView& view) {
    const int type = typeOfTable(view);
    if (type < 0) {
        return;
    }
    // A type not yet visited has no header, so its scrolling has nothing to drive.
    if (const auto& header = pages_[page(type)].upFresh->headerRefreshView()) {
        header->refreshScrollViewDidScroll(view);
    }
}

void ActivityViewController::scrollViewDidEndDragging(kit::ScrollView& view, bool) {
    const int type = typeOfTable(view);
    if (type < 0) {
        return;
    }
    if (const auto& header = pages_[page(type)].upFresh->headerRefreshView()) {
        header->refreshScrollViewDidEndDragging(view);
    }
}

void ActivityViewController::scrollViewDidEndDecelerating(kit::ScrollView& view) {
    // The tables report here as well, and their vertical scrolling must not count as a change of
    // page.
    if (&view == scrollView) {
        pagerSettled();
    }
}

void ActivityViewController::prepareForSegue(kit::StoryboardSegue& segue) {
    auto* join = dynamic_cast<JoinActivityViewController*>(segue.destination().get());
    // The pointer form of any_cast gives null for another sender type instead of throwing, so
    // other segues pass through untouched.
    const auto* activity = std::any_cast<std::shared_ptr<ActivityInfo>>(&segue.sender());
    if (join && activity) {
        join->passInfo = *activity;
    }
}

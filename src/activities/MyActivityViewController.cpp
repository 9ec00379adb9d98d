#include "activities/MyActivityViewController.h"

#include <algorithm>
#include <any>
#include <iterator>
#include <optional>

#include "activities/ActivityMessage.h"
#include "activities/JoinActivityViewController.h"
#include "activities/JoinedActivity.h"
#include "activities/MineTitleCell.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/StoryboardSegue.h"
#include "net/ReplyCode.h"
#include "net/UrlInfomation.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "net/ZQObjectReflectToCategory.h"
#include "store/ZQFileCenter.h"
#include "ui/MineChangeInfoCell.h"
#include "ui/MineTableViewCell.h"
#include "ui/StoredUserEdits.h"
#include "ui/ZQShowMessage.h"

namespace {

enum Section { headerSection, titleSection, activitySection };

constexpr int distanceDecimals = 3;
constexpr double headerDesignHeight = 473;
constexpr double titleHeight = 35;
constexpr double activityHeight = 40;

struct AttendState {
    const char* text;
    kit::Color color;
};

constexpr const char* signedUpAttend = "1";

// By the sign-up state; other values show no state.
const AttendState attendStates[] = {
    {"等待审核", kit::Color::rgba(0, 0, 1)},
    {UserTexts::signUpSucceeded, kit::Color::rgba(0, 0, 0)},
    {UserTexts::signUpFailed, kit::Color::rgba(0, 0, 1)},
};

}  // namespace

void MyActivityViewController::loadView() {
    kit::ViewController::loadView();
    const kit::Rect bounds = kit::Screen::mainScreen().bounds();
    kit::SceneBuilder scene(*this, *view());
    tableView =
        scene.add<kit::TableView>("tableView", kit::Rect::make(0, 64, bounds.width(), bounds.height() - 64));
    scene.button("backBtn", kit::Rect::make(0, 20, 60, 44), UserTexts::back,
                 "doBack:", &MyActivityViewController::doBack);
}

void MyActivityViewController::viewDidLoad() {
    for (const char* nib :
         {MineTableViewCell::nibName, MineTitleCell::nibName, MineChangeInfoCell::nibName}) {
        tableView->registerNib(nib, nib);
    }
    tableView->dataSource = weakAs<kit::TableViewDataSource>();
    tableView->setDelegate(weakAs<kit::TableViewDelegate>());
    userInfo = ZQFileCenter::sharedFileCenter().loadUserInfo();
    tugLoad = ZQTugPullDownAndUp::reloadingOnPullDown(
        std::static_pointer_cast<kit::TableView>(tableView->shared_from_this()), view(),
        kit::weakly(this, [](MyActivityViewController& screen) { screen.requestActivityList(); }));
    // A name, signature or head the server took while this screen stands redraws its header.
    StoredUserEdits::observe(*this, [](MyActivityViewController& screen) {
        screen.userInfo = ZQFileCenter::sharedFileCenter().loadUserInfo();
        screen.tableView->reloadData();
    });
}

void MyActivityViewController::viewWillAppear(bool) {
    tableView->reloadData();
    requestHomeRecord();
}

void MyActivityViewController::requestHomeRecord() {
    if (homeRecord_) {
        homeRecord_->requestInformation(ReplyContext::of(*this));
        return;
    }
    homeRecord_ = UrlInfomation::init(ReplyContext::of(*this));
    homeRecord_->netWorkGetInfomation(kit::weakly(
        this, [](MyActivityViewController& screen, const std::shared_ptr<ZQAllInformationInfo>& record) {
            if (record && ReplyCode::ofSilentScreen(record->rt) != ReplyCode::refused) {
                screen.information = record;
                screen.tableView->reloadData();
            }
        }));
}

void MyActivityViewController::requestActivityList() {
    XmlCommand command("getActivityListByUserId");
    command.field("userId", userInfo ? userInfo->userId : kit::Value());
    activityConnect = UseUrlConnect::initConnecWithRequestXml(
        command.text(), std::nullopt, weakAs<UseUrlConnectDelegate>(), connectId, listRequests_.next(*this));
    activityConnect->connect();
}

void MyActivityViewController::NetWorkFinished(const kit::Value& result, const std::string& finishedId) {
    if (finishedId != connectId) {
        return;
    }
    auto list = ZQObjectReflectToCategory::getObjectData(std::make_shared<ActivityInfo>(), result);
    // A failed list is no list of the user's: the rows shown stay.
    if (ZQObjectReflectToCategory::isRefusal(result) ||
        (!list.empty() && ReplyCode::ofListItem(list.front()->rt) == ReplyCode::refused)) {
        tugLoad->tugReloadingAndRefresh();
        ZQShowMessage::showMessage(UserTexts::systemBusy);
        return;
    }
    activityArray = std::move(list);
    addJoinedThisLogin();
    if (activityArray.empty()) {
        ActivityMessage::show(view(), UserTexts::alertTitle, "您还没有报名参加任何活动");
    }
    tugLoad->doneLoadingTableViewData();
}

// A sign-up made since the login that the server had not recorded when it answered is the user's
// all the same: it is listed, signed up.
void MyActivityViewController::addJoinedThisLogin() {
    for (const auto& joined : JoinedActivity::joinedThisLogin()) {
        const bool listed =
            std::any_of(activityArray.begin(), activityArray.end(),
                        [&](const auto& activity) { return activity->acitivityId == joined->acitivityId; });
        if (!listed) {
            auto row = std::make_shared<ActivityInfo>(*joined);
            row->attend = signedUpAttend;
            activityArray.push_back(std::move(row));
        }
    }
}

void MyActivityViewController::NetWorkTimeoutWithConnectId(const std::string& failedId) {
    if (failedId == connectId) {
        tugLoad->tugReloadingAndRefresh();
        ZQShowMessage::showMessage(UserTexts::networkWeak);
    }
}

int MyActivityViewController::numberOfRowsInSection(kit::TableView&, int section) {
    return section == activitySection ? static_cast<int>(activityArray.size()) : 1;
}

double MyActivityViewController::heightForRowAtIndexPath(kit::TableView&, kit::IndexPath indexPath) {
    switch (indexPath.section) {
        case headerSection:
            return headerDesignHeight * kit::Screen::mainScreen().layoutScale();
        case titleSection:
            return titleHeight;
        default:
            return activityHeight;
    }
}

std::shared_ptr<kit::TableViewCell> MyActivityViewController::cellForRowAtIndexPath(
    kit::TableView& table, kit::IndexPath indexPath) {
    switch (indexPath.section) {
        case headerSection:
            return headerCell(table);
        case titleSection:
            return table.dequeueReusableCellWithIdentifier(MineTitleCell::nibName);
        default:
            return activityCell(table, indexPath.row);
    }
}

std::shared_ptr<kit::TableViewCell> MyActivityViewController::headerCell(kit::TableView& table) {
    auto cell = std::dynamic_pointer_cast<MineTableViewCell>(
        table.dequeueReusableCellWithIdentifier(MineTableViewCell::nibName));
    if (!cell) {
        return cell;
    }
    // The signature is read afresh; the name is the one read when the screen was built or last
    // edited.
    auto stored = ZQFileCenter::sharedFileCenter().loadUserInfo();
    cell->showProfile(stored.get(), information.get(), distanceDecimals);
    cell->userName->setText(userInfo ? userInfo->userName.text() : "");
    return cell;
}

std::shared_ptr<kit::TableViewCell> MyActivityViewController::activityCell(kit::TableView& table, int row) {
    auto cell = std::dynamic_pointer_cast<MineChangeInfoCell>(
        table.dequeueReusableCellWithIdentifier(MineChangeInfoCell::nibName));
    if (!cell) {
        return cell;
    }
    const ActivityInfo& activity = *activityArray.at(static_cast<std::size_t>(row));
    cell->lineImage->hidden = false;
    cell->title->setText(activity.activityName.text());
    const std::int64_t attend = activity.attend.intValue();
    if (attend >= 0 && attend < static_cast<std::int64_t>(std::size(attendStates))) {
        cell->body->setText(attendStates[attend].text);
        cell->body->textColor = attendStates[attend].color;
    } else {
        // A reused cell would show another row's state.
        cell->body->setText("");
    }
    return cell;
}

void MyActivityViewController::didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section == activitySection) {
        performSegueWithIdentifier("mineActivityPushToJoin",
                                   activityArray.at(static_cast<std::size_t>(indexPath.row)));
    }
}

void MyActivityViewController::prepareForSegue(kit::StoryboardSegue& segue) {
    auto* join = dynamic_cast<JoinActivityViewController*>(segue.destination().get());
    const auto* activity = std::any_cast<std::shared_ptr<ActivityInfo>>(&segue.sender());
    if (join && activity) {
        join->passInfo = *activity;
        join->passFlag = "1";
    }
}

void MyActivityViewController::doBack() {
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

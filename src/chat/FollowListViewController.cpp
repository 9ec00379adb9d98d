#include "chat/FollowListViewController.h"

#include "kit/foundation/Weakly.h"
#include "kit/ui/Button.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"
#include "net/XmlCommand.h"
#include "store/ZQFileCenter.h"

void FollowListViewController::loadView() {
    kit::ViewController::loadView();
    auto back = kit::View::named("backBtn", kit::View::make<kit::Button>(kit::Rect::make(0, 20, 60, 44)));
    back->setTitle("返回");
    back->addTarget("doBackBtn:", kit::weakly(this, [](FollowListViewController& screen, kit::Control&) {
                        screen.doBackBtn();
                    }));
    view()->addSubview(back);
    const kit::Rect bounds = kit::Screen::mainScreen().bounds();
    auto table = kit::View::named(kind_.tableName, kit::View::make<kit::TableView>(kit::Rect::make(
                                                       0, 64, bounds.width(), bounds.height() - 64)));
    table_ = table.get();
    view()->addSubview(table);
}

void FollowListViewController::viewDidLoad() {
    rowOffset_ = initialRowOffset();
    userInfo_ = ZQFileCenter::sharedFileCenter().loadUserInfo();
    const float s = static_cast<float>(kit::Screen::mainScreen().width()) / 375.0f;
    showLoad_ = ZQShowMessage::initView(view(), 74 * s);
    requestList();
}

void FollowListViewController::doBackBtn() {
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

void FollowListViewController::requestList() {
    XmlCommand command(kind_.opType);
    command.field("userId", passId_).field("page", rowOffset_).field("size", kind_.size);
    if (listConnect_) {
        listConnect_->cancelConnect();
    }
    listConnect_ =
        UseUrlConnect::initConnecWithRequestXml(command.text(), std::string(kind_.replyElement),
                                                weakAs<UseUrlConnectDelegate>().lock(), kind_.connectId);
    listConnect_->connect();
}

void FollowListViewController::NetWorkFinished(const kit::Value&, const std::string& connectId) {
    if (connectId == kind_.connectId) {
        showLoad_->setLoadState(true);
    }
}

void FollowListViewController::NetWorkTimeoutWithConnectId(const std::string& connectId) {
    if (connectId == kind_.connectId) {
        ZQShowMessage::showMessage("网络不给力");
        showLoad_->setLoadState(true);
    }
}

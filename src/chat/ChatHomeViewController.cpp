#include "chat/ChatHomeViewController.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <any>

#include "app/AppDelegate.h"
#include "chat/ChatViewController.h"
#include "chat/FriendRowBuilder.h"
#include "chat/PersonPageLink.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"
#include "kit/ui/StoryboardSegue.h"
#include "kit/ui/Utf16.h"
#include "net/XmlCommand.h"
#include "net/ZQUrlRequest.h"
#include "records/ZQRtInfo.h"
#include "store/ZQFileCenter.h"
#include "ui/ColorHex.h"

namespace {

constexpr const char* friendsNotification = "getFriendList";
constexpr const char* recentNotification = "getRecentChatList";
constexpr const char* requestsNotification = "getRecieveList";
constexpr const char* acceptNotification = "getAcceptResult";
constexpr const char* redPointNotification = "parserChatAllPoint";
constexpr const char* refreshFriendsNotification = "notifiUpdataFriendList";
constexpr const char* refreshRequestsNotification = "notifiUpdataRecevList";
constexpr const char* chatSegue = "chatHomePushChat";
constexpr double redPointTimeout = 30.0;
constexpr double topBarHeight = 64.0;
constexpr double paneBarHeight = 46.0;
constexpr FriendRowBuilder::Font nameFont{"Helvetica", 17};
constexpr FriendRowBuilder::Font detailFont{"Helvetica", 14};
constexpr FriendRowBuilder::Font timeFont{"Helvetica", 12};
constexpr FriendRowBuilder::Font acceptFont{"Helvetica", 13};

double screenWidth() {
    return kit::Screen::mainScreen().width();
}

double screenHeight() {
    return kit::Screen::mainScreen().height();
}

double tablesTop() {
    return (topBarHeight + paneBarHeight) * screenWidth() / 375;
}

kit::Color grey() {
    return ColorHex::colorWithHexString("808080");
}

// Case and accents do not count when a name is matched against the search text.
std::u16string searchForm(const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* decompose = icu::Normalizer2::getNFDInstance(status);
    icu::UnicodeString source = icu::UnicodeString::fromUTF8(text);
    icu::UnicodeString decomposed = U_SUCCESS(status) ? decompose->normalize(source, status) : source;
    icu::UnicodeString bare;
    for (int32_t offset = 0; offset < decomposed.length();) {
        UChar32 character = decomposed.char32At(offset);
        if (u_charType(character) != U_NON_SPACING_MARK) {
            bare.append(character);
        }
        offset += U16_LENGTH(character);
    }
    bare.foldCase();
    return std::u16string(bare.getBuffer(), static_cast<std::size_t>(bare.length()));
}

bool hasNonBlank(const std::string& text) {
    return text.find_first_not_of(" \t") != std::string::npos;
}

}  // namespace

ChatHomeViewController::ChatHomeViewController() {
    makeLanes();
}

ChatHomeViewController::~ChatHomeViewController() {
    kit::NotificationCenter::defaultCenter().removeObserver(static_cast<const kit::ViewController*>(this));
}

void ChatHomeViewController::makeLanes() {
    using Element = FriendListLane::Element;
    const Element userId{"userId", &FriendInfo::c_userId};
    const Element userName{"userName", &FriendInfo::c_userName};
    const Element userHead{"userHead", &FriendInfo::c_userHead};
    const Element userSex{"userSex", &FriendInfo::c_userSex};
    friendLane = std::make_shared<FriendListLane>(
        ChatLane::Kind{friendsNotification},
        std::vector<Element>{userId, userName, userHead, userSex, {"userSign", &FriendInfo::c_userSign}});
    friendLane->keepsNames = true;
    recentLane = std::make_shared<FriendListLane>(ChatLane::Kind{recentNotification},
                                                  std::vector<Element>{userId,
                                                                       userName,
                                                                       userHead,
                                                                       {"message", &FriendInfo::c_message},
                                                                       {"regTime", &FriendInfo::c_regTime},
                                                                       {"isRead", &FriendInfo::c_isRead}});
    receFriLane = std::make_shared<FriendListLane>(ChatLane::Kind{requestsNotification},
                                                   std::vector<Element>{userId,
                                                                        userName,
                                                                        userHead,
                                                                        userSex,
                                                                        {"msg", &FriendInfo::c_message},
                                                                        {"state", &FriendInfo::c_State}});
    acceptLane = std::make_shared<ChatLane>(ChatLane::Kind{acceptNotification}, std::set<std::string>{"rt"});
    hintLane =
        std::make_shared<ChatLane>(ChatLane::Kind{redPointNotification, redPointTimeout, false},
                                   std::set<std::string>{"hasFriendVerify", "hasNewMsg", "hasNewFriend"});
}

// Views.

void ChatHomeViewController::loadView() {
    kit::ViewController::loadView();
    const double width = screenWidth();
    auto back = kit::View::named("backBtn", kit::View::make<kit::Button>(kit::Rect::make(0, 20, 60, 44)));
    back->setTitle("返回");
    back->addTarget("doBackbtn:", kit::weakly(this, [](ChatHomeViewController& screen, kit::Control&) {
                        screen.doBackbtn();
                    }));
    view()->addSubview(back);
    addPaneButtons();
    auto friends = makeTable("chatHomeTable");
    friends->backgroundColor = kit::Color::white();
    chatHomeTable = friends.get();
    auto recent = makeTable("recentTable");
    recentTable = recent.get();
    for (auto* dot : {&recentHint, &receiveHint}) {
        auto hint = kit::View::named(dot == &recentHint ? "recentHint" : "receiveHint",
                                     kit::View::make<kit::ImageView>(kit::Rect::make(0, 0, 8, 8)));
        hint->setImageNamed("Hint");
        view()->addSubview(hint);
        *dot = hint.get();
    }
    recentHint->setCenter({width / 3 - 12, topBarHeight + 10});
    receiveHint->setCenter({width - 12, topBarHeight + 10});
}

void ChatHomeViewController::addPaneButtons() {
    struct PaneButton {
        const char* name;
        const char* action;
        const char* title;
        int tag;
        void (ChatHomeViewController::*handler)();
        kit::Button* ChatHomeViewController::*member;
    };
    const PaneButton buttons[] = {
        {"recentBtn", "doRecentChatBtn:", "最近聊天", 100, &ChatHomeViewController::doRecentChatBtn,
         &ChatHomeViewController::recentBtn},
        {"friendBtn", "doFriendBtn:", "好友", 200, &ChatHomeViewController::doFriendBtn,
         &ChatHomeViewController::friendBtn},
        {"recieveBtn", "doRecieveBtn:", "好友请求", 300, &ChatHomeViewController::doRecieveBtn,
         &ChatHomeViewController::recieveBtn},
    };
    const double width = screenWidth() / 3;
    double left = 0;
    for (const PaneButton& entry : buttons) {
        auto button = kit::View::named(entry.name, kit::View::make<kit::Button>(kit::Rect::make(
                                                       left, topBarHeight, width, paneBarHeight)));
        button->tag = entry.tag;
        button->setTitle(entry.title);
        button->addTarget(entry.action, kit::weakly(this, [handler = entry.handler](
                                                              ChatHomeViewController& screen, kit::Control&) {
                              (screen.*handler)();
                          }));
        view()->addSubview(button);
        this->*entry.member = button.get();
        left += width;
    }
}

std::shared_ptr<kit::TableView> ChatHomeViewController::makeTable(const std::string& name) {
    const double top = tablesTop();
    auto table = kit::View::named(
        name, kit::View::make<kit::TableView>(kit::Rect::make(0, top, screenWidth(), screenHeight() - top)));
    table->separatorStyle = kit::TableView::SeparatorStyle::None;
    table->registerClass("CellId", [] {
        return std::make_shared<kit::TableViewCell>(kit::TableViewCell::Style::Default, "CellId");
    });
    view()->addSubview(table);
    return table;
}

std::shared_ptr<kit::View> ChatHomeViewController::makeSearchPanel() {
    const double width = view()->bounds().width();
    auto strip = kit::View::make(kit::Rect::make(0, 0, width, 0.08 * chatHomeTable->bounds().height()));
    strip->backgroundColor = chatHomeTable->backgroundColor;
    auto panel =
        kit::View::named("searchpanel", kit::View::make<kit::ImageView>(FriendRowBuilder::centred(
                                            width / 2, strip->bounds().midY(), 0.85 * width, 0.08 * width)));
    panel->setImageNamed("searchpanel");
    strip->addSubview(panel);
    const kit::Rect area = panel->frame();
    auto field = kit::View::named(
        "searchField", kit::View::make<kit::TextField>(kit::Rect::make(area.minX() + 10, area.minY(),
                                                                       0.9 * area.width(), area.height())));
    field->borderless = true;
    field->placeholder = "输入昵称搜索好友";
    field->fontName = "Helvetica";
    field->fontSize = 14;
    field->returnKeyType = kit::TextInput::ReturnKeyType::Search;
    field->delegate = weakAs<kit::TextFieldDelegate>();
    strip->addSubview(field);
    searchField = field.get();
    const kit::Point iconCentre{area.minX() + 0.95 * area.width(), area.midY()};
    auto icon = kit::View::make<kit::ImageView>(
        FriendRowBuilder::centred(iconCentre.x, iconCentre.y, 0.05 * area.width(), 0.05 * area.width()));
    icon->setImageNamed("searchdelete");
    strip->addSubview(icon);
    auto clear = kit::View::named("searchClearBtn",
                                  kit::View::make<kit::Button>(FriendRowBuilder::centred(
                                      iconCentre.x, iconCentre.y, 0.15 * area.width(), 0.8 * area.height())));
    clear->addTarget("doSearchClear:", kit::weakly(this, [](ChatHomeViewController& screen, kit::Control&) {
                         screen.doSearchClear();
                     }));
    strip->addSubview(clear);
    return strip;
}

// Life cycle.

void ChatHomeViewController::viewDidLoad() {
    app = AppDelegate::shared();
    for (kit::TableView* table : {recentTable, chatHomeTable}) {
        table->dataSource = weakAs<kit::TableViewDataSource>();
        table->setDelegate(weakAs<kit::TableViewDelegate>());
    }
    recentTable->backgroundColor = ColorHex::colorWithHexString("f3f3f3");
    view()->bringSubviewToFront(*recentTable);
    chatHomeTable->setTableHeaderView(makeSearchPanel());
    showLoad = ZQShowMessage::initView(view(), static_cast<float>(tablesTop()));
    recentHint->hidden = true;
    receiveHint->hidden = true;
    for (ChatLane* lane :
         std::initializer_list<ChatLane*>{friendLane.get(), recentLane.get(), receFriLane.get()}) {
        lane->onFinished = kit::weakly(this, [lane](ChatHomeViewController& screen) {
            if (lane == screen.friendLane.get()) {
                screen.friendsRead();
            } else if (lane == screen.recentLane.get()) {
                screen.recentArray = screen.recentLane->list;
            } else {
                screen.receFriArray = screen.receFriLane->list;
            }
            screen.parserChatResult();
        });
    }
    friendLane->onFailure = kit::weakly(
        this, [](ChatHomeViewController& screen, bool stored) { screen.listFailed(friendsPane, stored); });
    recentLane->onFailure = kit::weakly(
        this, [](ChatHomeViewController& screen, bool stored) { screen.listFailed(recentPane, stored); });
    receFriLane->onFailure = kit::weakly(
        this, [](ChatHomeViewController& screen, bool stored) { screen.listFailed(requestsPane, stored); });
    acceptLane->onElementRead = kit::weakly(this, [](ChatHomeViewController& screen, std::string_view,
                                                     const std::string& text) { screen.acceptRead(text); });
    hintLane->onElementRead =
        kit::weakly(this, [](ChatHomeViewController& screen, std::string_view element,
                             const std::string& text) { screen.redPointRead(element, text); });

    functionFlag = passFlag;
    if (functionFlag == requestsPane) {
        requestReceiveList();
    } else if (functionFlag == friendsPane) {
        view()->bringSubviewToFront(*chatHomeTable);
        requestFriendList();
    }
    paintPaneButtons();
    requestRedPoint();
}

void ChatHomeViewController::viewWillAppear(bool) {
    startObserving();
    app->chatHomeViewController.set(*this);
    onDelegate_ = true;
    requestRecentList();
}

void ChatHomeViewController::viewWillDisappear(bool) {
    stopObserving();
}

void ChatHomeViewController::viewDidDisappear(bool) {
    stopObserving();
}

void ChatHomeViewController::startObserving() {
    auto self = shared_from_this();
    for (ChatLane* lane : std::initializer_list<ChatLane*>{
             friendLane.get(), recentLane.get(), receFriLane.get(), acceptLane.get(), hintLane.get()}) {
        lane->observe(self);
    }
    kit::NotificationCenter& center = kit::NotificationCenter::defaultCenter();
    center.addObserver(self, refreshFriendsNotification,
                       kit::weakly(this, [](ChatHomeViewController& screen, const kit::Notification&) {
                           screen.requestFriendList();
                       }));
    center.addObserver(self, refreshRequestsNotification,
                       kit::weakly(this, [](ChatHomeViewController& screen, const kit::Notification&) {
                           screen.requestReceiveList();
                       }));
    center.addObserver(self, kit::TextField::textDidChangeNotification,
                       kit::weakly(this, [](ChatHomeViewController& screen,
                                            const kit::Notification&) { screen.searchTextChanged(); }),
                       searchField->notificationObject());
}

void ChatHomeViewController::stopObserving() {
    kit::NotificationCenter::defaultCenter().removeObserver(static_cast<const kit::ViewController*>(this));
    if (onDelegate_) {
        onDelegate_ = false;
        app->chatHomeViewController.clear();
    }
}

// Requests.

std::string ChatHomeViewController::commandFor(const char* opType) const {
    auto user = ZQFileCenter::sharedFileCenter().loadUserInfo();
    return XmlCommand(opType).field("userId", user ? user->userId : kit::Value()).text();
}

void ChatHomeViewController::requestFriendList() {
    auto user = ZQFileCenter::sharedFileCenter().loadUserInfo();
    friendLane->start(XmlCommand("getFriendList")
                          .field("userId", user ? user->userId : kit::Value())
                          .field("type", "1")
                          .text());
}

void ChatHomeViewController::requestRecentList() {
    recentLane->start(commandFor("getMessageSession"));
}

void ChatHomeViewController::requestReceiveList() {
    receFriLane->start(commandFor("getVerifyFriendList"));
}

void ChatHomeViewController::requestRedPoint() {
    hintLane->start(commandFor("getAllRedPoint"));
}

void ChatHomeViewController::requestAccept(const kit::Value& friendId) {
    auto user = ZQFileCenter::sharedFileCenter().loadUserInfo();
    acceptLane->start(XmlCommand("acceptFriend")
                          .field("userId", user ? user->userId : kit::Value())
                          .field("friendId", friendId)
                          .text());
}

// Each deletion runs to its own end; a refused or lost one brings its row back with the pane's
// list fetched again.
void ChatHomeViewController::requestDelete(std::int64_t pane, const kit::Value& friendId) {
    auto user = ZQFileCenter::sharedFileCenter().loadUserInfo();
    const char* opType = pane == recentPane ? "delSession" : "delVerifyMsg";
    auto request = ZQUrlRequest<ZQRtInfo>::initWithRequestBody(XmlCommand(opType)
                                                                  .field("userId", user ? user->userId : kit::Value())
                                                                  .field("friendId", friendId)
                                                                  .text(),
                                                              std::nullopt, opType, false);
    request->requestResult(kit::weakly(this, [pane](ChatHomeViewController& screen, const ZQError& error,
                                                    const auto&, const std::shared_ptr<ZQRtInfo>& record) {
        if (error.code == 0 && record && !record->rt.isNil() && record->rt.intValue() == 0) {
            return;
        }
        ZQShowMessage::showMessage("删除失败");
        screen.requestPane(pane);
    }));
}

void ChatHomeViewController::requestPane(std::int64_t pane) {
    if (pane == recentPane) {
        requestRecentList();
    } else if (pane == friendsPane) {
        requestFriendList();
    } else if (pane == requestsPane) {
        requestReceiveList();
    }
}

// Replies.

void ChatHomeViewController::friendsRead() {
    sectionHeadsKeys = ChineseString::IndexArray(friendLane->list);
    sortedArrForArrays = ChineseString::LetterSortArray(friendLane->list);
    friendNameArray = ChineseString::LetterSortNameArray(friendLane->names);
}

void ChatHomeViewController::parserChatResult() {
    showLoad->setLoadState(true);
    if (isPaneEmpty(functionFlag)) {
        showNoContentInFront();
    } else {
        showLoad->setNocontentState(true);
    }
    tableOf(functionFlag)->reloadData();
}

void ChatHomeViewController::listFailed(std::int64_t pane, bool stored) {
    bool empty = pane == friendsPane ? friendNameArray.empty() : listOf(pane).empty();
    if (stored && empty && functionFlag == pane) {
        showNoContentInFront();
        ZQShowMessage::showMessage("网络不给力");
    }
}

void ChatHomeViewController::acceptRead(const std::string& rt) {
    if (rt != "0") {
        return;
    }
    kit::NotificationCenter& center = kit::NotificationCenter::defaultCenter();
    center.postNotificationName(refreshFriendsNotification);
    center.postNotificationName(refreshRequestsNotification);
    ZQShowMessage::showMessage("添加好友成功，赶快去聊两句吧！");
    requestRecentList();
    requestRedPoint();
}

// A reply lights dots, never puts them out.
void ChatHomeViewController::redPointRead(std::string_view element, const std::string& text) {
    bool news = kit::Value(text).intValue() > 0;
    if (element == "hasFriendVerify" && news && functionFlag != requestsPane) {
        receiveHint->hidden = false;
    } else if (element == "hasNewMsg" && news && functionFlag != recentPane) {
        recentHint->hidden = false;
    }
}

// Pushes.

void ChatHomeViewController::backGroundPushNotifi(std::int64_t pane) {
    functionFlag = pane;
    if (kit::TableView* table = tableOf(pane)) {
        view()->bringSubviewToFront(*table);
    }
    requestPane(pane);
    paintPaneButtons();
}

void ChatHomeViewController::pushNotifiChatHomeShowHint(std::int64_t pane) {
    if (pane == recentPane) {
        requestRecentList();
        if (functionFlag != recentPane) {
            recentHint->hidden = false;
        }
    } else if (pane == friendsPane) {
        requestRecentList();
        requestFriendList();
    } else if (pane == requestsPane) {
        requestReceiveList();
        if (functionFlag != requestsPane) {
            receiveHint->hidden = false;
        }
    }
}

// Panes.

void ChatHomeViewController::doRecentChatBtn() {
    choosePane(recentPane);
}

void ChatHomeViewController::doFriendBtn() {
    choosePane(friendsPane);
}

void ChatHomeViewController::doRecieveBtn() {
    choosePane(requestsPane);
}

void ChatHomeViewController::choosePane(std::int64_t pane) {
    functionFlag = pane;
    bool dotWasLit = false;
    if (kit::ImageView* dot = dotOf(pane)) {
        dotWasLit = !dot->hidden;
        dot->hidden = true;
    }
    showLoad->setLoadState(true);
    showLoad->setNocontentState(true);
    for (std::int64_t other : {recentPane, friendsPane, requestsPane}) {
        buttonOf(other)->userInteractionEnabled = other != pane;
    }
    paintPaneButtons();
    kit::TableView& table = *tableOf(pane);
    view()->bringSubviewToFront(table);
    if (pane == friendsPane) {
        if (!sortedArrForArrays.empty()) {
            table.reloadData();
            return;
        }
        showLoadingInFront();
        table.reloadData();
        requestFriendList();
        return;
    }
    searchField->resignFirstResponder();
    searchField->setText("");
    searchBool = false;
    if (listOf(pane).empty()) {
        showLoadingInFront();
        table.reloadData();
        requestPane(pane);
    } else if (!dotWasLit) {
        table.reloadData();
    } else {
        requestPane(pane);
    }
}

void ChatHomeViewController::paintPaneButtons() {
    for (std::int64_t pane : {recentPane, friendsPane, requestsPane}) {
        if (pane == functionFlag) {
            buttonOf(pane)->setBackgroundImageNamed("btnchoose");
        } else {
            buttonOf(pane)->setBackgroundImage(nullptr);
        }
    }
}

kit::Button* ChatHomeViewController::buttonOf(std::int64_t pane) const {
    return pane == recentPane ? recentBtn : pane == friendsPane ? friendBtn : recieveBtn;
}

kit::ImageView* ChatHomeViewController::dotOf(std::int64_t pane) const {
    return pane == recentPane ? recentHint : pane == requestsPane ? receiveHint : nullptr;
}

kit::TableView* ChatHomeViewController::tableOf(std::int64_t pane) const {
    return pane == friendsPane ? chatHomeTable : recentTable;
}

FriendList& ChatHomeViewController::listOf(std::int64_t pane) {
    return pane == requestsPane ? receFriArray : recentArray;
}

bool ChatHomeViewController::isPaneEmpty(std::int64_t pane) const {
    if (pane == friendsPane) {
        return sectionHeadsKeys.empty();
    }
    return (pane == requestsPane ? receFriArray : recentArray).empty();
}

void ChatHomeViewController::showLoadingInFront() {
    showLoad->setLoadState(false);
    view()->bringSubviewToFront(*showLoad->loadbackView());
    view()->bringSubviewToFront(*showLoad->loadImage());
}

void ChatHomeViewController::showNoContentInFront() {
    showLoad->setNocontentState(false);
    view()->bringSubviewToFront(*showLoad->noContentImage());
}

// Search.

void ChatHomeViewController::textFieldDidBeginEditing(kit::TextField&) {
    searchBool = true;
}

void ChatHomeViewController::textFieldDidEndEditing(kit::TextField& field) {
    if (!field.text().empty()) {
        computeSearchResults();
        chatHomeTable->reloadData();
    }
}

bool ChatHomeViewController::shouldChangeCharactersInRange(kit::TextField& field, kit::Range range,
                                                           const std::string& replacementString) {
    std::string wouldBe = kit::Utf16::replace(field.text(), range, replacementString);
    if (kit::Utf16::length(wouldBe) <= searchLimit) {
        return true;
    }
    field.setText(kit::Utf16::prefix(wouldBe, searchLimit));
    return false;
}

bool ChatHomeViewController::textFieldShouldReturn(kit::TextField& field) {
    field.resignFirstResponder();
    return true;
}

void ChatHomeViewController::searchTextChanged() {
    if (!searchField->hasMarkedText() && kit::Utf16::length(searchField->text()) > searchLimit) {
        searchField->setText(kit::Utf16::prefix(searchField->text(), searchLimit));
    }
    searchBool = hasNonBlank(searchField->text());
    if (searchBool) {
        computeSearchResults();
    }
    chatHomeTable->reloadData();
}

void ChatHomeViewController::computeSearchResults() {
    listFilterTeams.clear();
    const std::u16string wanted = searchForm(searchField->text());
    FriendList untaken = friendLane->list;
    for (const auto& section : friendNameArray) {
        for (const std::string& name : section) {
            if (searchForm(name).find(wanted) == std::u16string::npos) {
                continue;
            }
            for (auto person = untaken.begin(); person != untaken.end();) {
                if ((*person)->c_userName.text() == name) {
                    listFilterTeams.push_back(*person);
                    person = untaken.erase(person);
                } else {
                    ++person;
                }
            }
        }
    }
}

void ChatHomeViewController::doSearchClear() {
    searchField->resignFirstResponder();
    searchBool = false;
    searchField->setText("");
    chatHomeTable->reloadData();
}

void ChatHomeViewController::scrollViewWillBeginDragging(kit::ScrollView& scrollView) {
    if (&scrollView != chatHomeTable || functionFlag != friendsPane) {
        return;
    }
    searchField->resignFirstResponder();
    if (searchField->text().empty()) {
        searchBool = false;
    }
}

// Tables.

int ChatHomeViewController::numberOfSectionsInTableView(kit::TableView& table) {
    drawn_[&table] = {functionFlag, searchBool};
    if (functionFlag == friendsPane && !searchBool) {
        return static_cast<int>(sortedArrForArrays.size());
    }
    return 1;
}

int ChatHomeViewController::numberOfRowsInSection(kit::TableView&, int section) {
    if (functionFlag != friendsPane) {
        return static_cast<int>(listOf(functionFlag).size());
    }
    if (searchBool) {
        return static_cast<int>(listFilterTeams.size());
    }
    return static_cast<int>(sortedArrForArrays.at(static_cast<std::size_t>(section)).size());
}

ChatHomeViewController::Drawn ChatHomeViewController::drawnBy(const kit::TableView& table) const {
    auto found = drawn_.find(&table);
    return found == drawn_.end() ? Drawn{functionFlag, searchBool} : found->second;
}

// What the table shows is what it drew at its last reload, whatever changed since.
std::shared_ptr<FriendInfo> ChatHomeViewController::recordAt(kit::TableView& table,
                                                             kit::IndexPath indexPath) {
    const Drawn drawn = drawnBy(table);
    const auto row = static_cast<std::size_t>(indexPath.row);
    const auto section = static_cast<std::size_t>(indexPath.section);
    const FriendList* list = drawn.pane != friendsPane             ? &listOf(drawn.pane)
                             : drawn.search                        ? &listFilterTeams
                             : section < sortedArrForArrays.size() ? &sortedArrForArrays[section]
                                                                   : nullptr;
    return list && row < list->size() ? (*list)[row] : nullptr;
}

double ChatHomeViewController::heightForRowAtIndexPath(kit::TableView&, kit::IndexPath) {
    return 0.1 * screenHeight();
}

double ChatHomeViewController::heightForHeaderInSection(kit::TableView&, int) {
    return functionFlag == friendsPane && !searchBool ? 20 : 0;
}

std::shared_ptr<kit::View> ChatHomeViewController::viewForHeaderInSection(kit::TableView&, int section) {
    if (functionFlag != friendsPane || searchBool) {
        return nullptr;
    }
    auto header = kit::View::make(kit::Rect::make(0, 0, chatHomeTable->bounds().width(), 20));
    header->backgroundColor = chatHomeTable->backgroundColor;
    auto title = kit::View::named("sectionTitle", kit::View::make<kit::Label>(header->bounds()));
    title->setText("  " + sectionHeadsKeys.at(static_cast<std::size_t>(section)));
    title->fontSize = 14;
    title->textColor = grey();
    header->addSubview(title);
    return header;
}

std::shared_ptr<kit::TableViewCell> ChatHomeViewController::cellForRowAtIndexPath(kit::TableView& table,
                                                                                  kit::IndexPath indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier("CellId");
    fillRow(*cell, recordAt(table, indexPath), indexPath);
    return cell;
}

void ChatHomeViewController::fillRow(kit::TableViewCell& cell, const std::shared_ptr<FriendInfo>& person,
                                     kit::IndexPath indexPath) {
    const double width = screenWidth();
    const double rowHeight = 0.1 * screenHeight();
    const double tableWidth = chatHomeTable->bounds().width();
    const double tableHeight = chatHomeTable->bounds().height();
    FriendRowBuilder row(cell);
    cell.backgroundColor = chatHomeTable->backgroundColor;
    row.selectedBackground();
    const kit::Rect head = row.head(FriendRowBuilder::centred(0.1 * tableWidth, 0.06 * tableHeight,
                                                              0.13 * tableWidth, 0.13 * tableWidth),
                                    person->c_userHead, 0.1)
                               ->frame();
    auto nameLabel = row.fittedLabel("nameLabel", {head.maxX() + 10, head.minY()},
                                     {tableWidth - head.minX() - 10, 100}, person->c_userName, nameFont);
    nameLabel->adjustsFontSizeToFitWidth = true;
    const kit::Rect name = nameLabel->frame();
    const bool friendsPaneRow = functionFlag == friendsPane;
    const kit::Value& detail = friendsPaneRow ? person->c_userSign : person->c_message;
    row.label("detailLabel",
              kit::Rect::make(name.minX(), name.maxY(), tableWidth - name.minX(), 0.4 * head.width()), detail,
              detailFont, grey());
    row.image("lineBottom", kit::Rect::make(0, rowHeight - 0.5, tableWidth, 0.5), "Lineissue");
    if (functionFlag == recentPane) {
        row.image("readHint", kit::Rect::make(name.maxX(), name.minY(), 8, 8), "Hint")->hidden =
            person->c_isRead.text() != "1";
        row.label("timeLabel", kit::Rect::make(width - 100, name.minY(), 95, name.height()),
                  person->c_regTime, timeFont, grey())
            ->textAlignment = kit::TextAlignment::Right;
    } else if (friendsPaneRow) {
        row.sex(FriendRowBuilder::centred(name.maxX() + 10, name.midY(), 0.7 * name.height(),
                                          0.7 * name.height()),
                person->c_userSex);
        if (!searchBool && indexPath.row == 0) {
            row.image("lineTop", kit::Rect::make(0, 0, tableWidth, 0.5), "Lineissue");
        }
    } else {
        addAcceptButton(cell, person, rowHeight);
    }
}

void ChatHomeViewController::addAcceptButton(kit::TableViewCell& cell,
                                             const std::shared_ptr<FriendInfo>& person, double rowHeight) {
    const double width = screenWidth();
    auto button =
        kit::View::named("acceptBtn", kit::View::make<kit::Button>(FriendRowBuilder::centred(
                                          0.91 * width, 0.5 * rowHeight, 0.15 * width, 0.08 * width)));
    button->titleFontName = acceptFont.name;
    button->titleFontSize = acceptFont.size;
    const std::string state = person->c_State.text();
    if (person->c_State.isNil() || state == "0") {
        button->setTitle("接 受");
        button->setTitleColor(kit::Color::white());
        button->setBackgroundImageNamed("Draw1Down");
    } else if (state == "1") {
        button->setTitle("已添加");
        button->setTitleColor(grey());
        button->userInteractionEnabled = false;
    }
    std::weak_ptr<FriendInfo> weakPerson = person;
    button->addTarget("doAcceptBtn:",
                      kit::weakly(this, [weakPerson](ChatHomeViewController& screen, kit::Control& sender) {
                          sender.userInteractionEnabled = false;
                          if (auto requester = weakPerson.lock()) {
                              screen.requestAccept(requester->c_userId);
                          }
                      }));
    cell.contentView()->addSubview(button);
}

bool ChatHomeViewController::canEditRowAtIndexPath(kit::TableView& table, kit::IndexPath) {
    return drawnBy(table).pane != friendsPane;
}

void ChatHomeViewController::commitEditingStyle(kit::TableView& table, kit::TableViewCellEditingStyle style,
                                                kit::IndexPath indexPath) {
    const std::int64_t pane = drawnBy(table).pane;
    if (style != kit::TableViewCellEditingStyle::Delete || pane == friendsPane) {
        return;
    }
    FriendList& list = listOf(pane);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= list.size()) {
        return;
    }
    requestDelete(pane, list[row]->c_userId);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(row));
    if (list.empty()) {
        showNoContentInFront();
    }
    table.reloadData();
}

void ChatHomeViewController::didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) {
    std::shared_ptr<FriendInfo> person = recordAt(table, indexPath);
    const std::int64_t pane = drawnBy(table).pane;
    if (person && pane == recentPane) {
        person->c_isRead = "0";
        table.reloadData();
        performSegueWithIdentifier(chatSegue, person);
    } else if (person) {
        if (pane == friendsPane) {
            searchField->resignFirstResponder();
        }
        openPersonPage(person);
    }
    table.deselectRowAtIndexPath(indexPath, true);
}

void ChatHomeViewController::openPersonPage(const std::shared_ptr<FriendInfo>& person) {
    showLoad->setLoadState(false);
    PersonPageLink::fetch(person->c_userId,
                          kit::weakly(this, [](ChatHomeViewController& screen,
                                               const std::shared_ptr<ZQAllInformationInfo>& info) {
                              screen.showLoad->setLoadState(true);
                              if (info && info->rt.text() != "1") {
                                  PersonPageLink::openThroughHub(info);
                              }
                          }));
}

void ChatHomeViewController::prepareForSegue(kit::StoryboardSegue& segue) {
    if (segue.identifier() != chatSegue) {
        return;
    }
    auto chat = std::dynamic_pointer_cast<ChatViewController>(segue.destination());
    const auto* person = std::any_cast<std::shared_ptr<FriendInfo>>(&segue.sender());
    if (chat && person) {
        chat->info = *person;
    }
}

void ChatHomeViewController::doBackbtn() {
    friendLane->cancel();
    receFriLane->cancel();
    recentLane->cancel();
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

/*
 * Runs the messages screen: three panes shown in two tables, with a pane bar, a friend search,
 * loading covers and red dots. `functionFlag` holds the current pane; taps, pushes and replies all
 * work from it, and the tables read it together with `searchBool` through shown(). Replies are
 * copied from the channels into `lists`, and the current pane's table is then reloaded. Channels
 * and pushes are attended to only between viewWillAppear and viewWillDisappear, while accepting
 * and deleting are writes whose answers also arrive when the screen is covered.
 */
#include "chat/ChatHomeViewController.h"

#include <algorithm>
#include <any>
#include <utility>

#include "chat/ChatHomeChannels.h"
#include "chat/ChatHomeLists.h"
#include "chat/ChatHomePaneBar.h"
#include "chat/ChatHomeRowPainter.h"
#include "chat/ChatViewController.h"
#include "chat/ChatWrites.h"
#include "chat/FieldLimit.h"
#include "chat/FriendNameSearch.h"
#include "chat/FriendSearchStrip.h"
#include "chat/PersonPageLink.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/StoryboardSegue.h"
#include "net/PendingWrites.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "net/ZQUrlRequest.h"
#include "records/ZQRtInfo.h"
#include "store/ZQFileCenter.h"
#include "ui/ColorHex.h"
#include "ui/RecordNews.h"
#include "ui/RegisteredScreen.h"

namespace {

// Used both to start the segue and to recognise it in prepareForSegue, so the two must stay equal.
constexpr const char* chatSegue = "chatHomePushChat";

double tablesTop() {
    // The bar ends at 64 + 46 = 110 in layout units; with a layout scale of 1.5 the tables start
    // at 165.
    return (ChatHomePaneBar::top + ChatHomePaneBar::height) * kit::Screen::mainScreen().layoutScale();
}

}  // namespace

ChatHomeViewController::~ChatHomeViewController() {
    // Removal goes by plain address, because shared_from_this can no longer be used during
    // destruction. The cast picks the ViewController base, as stopObserving does.
    kit::NotificationCenter::defaultCenter().removeObserver(static_cast<const kit::ViewController*>(this));
}

// Views.

void ChatHomeViewController::loadView() {
    kit::ViewController::loadView();
    kit::SceneBuilder(*this, *view())
        .button("backBtn", kit::Rect::make(0, 20, 60, 44), UserTexts::back,
                "doBackbtn:", &ChatHomeViewController::doBackbtn);
    // The closure holds the screen weakly: the screen owns the bar, and a strong hold would keep
    // both alive.
    paneBar_ = std::make_unique<ChatHomePaneBar>(
        *view(), kit::weakly(this, [](ChatHomeViewController& screen, std::int64_t pane) {
            screen.choosePane(pane);
        }));
    // These point at the bar's own widgets, so hiding a dot through either name has the same
    // effect.
    recentBtn = paneBar_->recentBtn;
    friendBtn = paneBar_->friendBtn;
    recieveBtn = paneBar_->recieveBtn;
    recentHint = paneBar_->recentHint;
    receiveHint = paneBar_->receiveHint;
    chatHomeTable = addTable("chatHomeTable");
    // The row painter gives this colour to every row and section header, including the rows drawn
    // in recentTable.
    chatHomeTable->backgroundColor = kit::Color::white();
    recentTable = addTable("recentTable");
}

kit::TableView* ChatHomeViewController::addTable(const std::string& name) {
    const double top = tablesTop();
    auto* table = kit::SceneBuilder(*this, *view())
                      .add<kit::TableView>(name, kit::Rect::make(0, top, kit::Screen::mainScreen().width(),
                                                                 kit::Screen::mainScreen().height() - top));
    table->separatorStyle = kit::TableView::SeparatorStyle::None;
    // Both tables register the identifier that cellForRowAtIndexPath dequeues.
    table->registerClass("CellId", [] {
        return std::make_shared<kit::TableViewCell>(kit::TableViewCell::Style::Default, "CellId");
    });
    return table;
}

// Life cycle.

void ChatHomeViewController::viewDidLoad() {
    // Set before any channel is started further down, so that the first replies already have their
    // screen.
    channels.ownedBy(weak_from_this());
    for (kit::TableView* table : {recentTable, chatHomeTable}) {
        table->dataSource = weakAs<kit::TableViewDataSource>();
        table->setDelegate(weakAs<kit::TableViewDelegate>());
    }
    recentTable->backgroundColor = ColorHex::colorWithHexString("f3f3f3");
    // The painter keeps a reference to the friends table, so it can be made only once loadView has
    // built the tables.
    rowPainter_ = std::make_unique<ChatHomeRowPainter>(
        *chatHomeTable, kit::weakly(this, [](ChatHomeViewController& screen, const kit::Value& friendId) {
            screen.accept(friendId);
        }));
    // This table serves both the recent and the request pane, so it is the one in front unless the
    // screen opens on friends.
    view()->bringSubviewToFront(*recentTable);
    auto search = FriendSearchStrip::make(
        view()->bounds().width(), *chatHomeTable, weakAs<kit::TextFieldDelegate>(),
        kit::weakly(this, [](ChatHomeViewController& screen, kit::Control&) { screen.doSearchClear(); }));
    searchField = search.searchField;
    chatHomeTable->setTableHeaderView(search.strip);
    showLoad = ZQShowMessage::initView(view(), static_cast<float>(tablesTop()));
    showLoad->setLoadState(true);
    for (ChatChannel* channel : std::initializer_list<ChatChannel*>{
             channels.friendChannel.get(), channels.recentChannel.get(), channels.receFriChannel.get()}) {
        // The closure is stored in the channel itself, so it captures a plain pointer; a shared
        // one would make the channel own itself. The pointer tells which list has ended.
        channel->onFinished = kit::weakly(this, [channel](ChatHomeViewController& screen) {
            if (channel == screen.channels.friendChannel.get()) {
                // Friends need sorting into sections and names; the other two lists are taken in
                // the order received.
                screen.lists.friendsRead(*screen.channels.friendChannel);
            } else if (channel == screen.channels.recentChannel.get()) {
                screen.lists.recentArray = screen.channels.recentChannel->list;
            } else {
                screen.lists.receFriArray = screen.channels.receFriChannel->list;
            }
            // Runs for any of the three lists, whichever pane is current.
            screen.parserChatResult();
        });
    }
    channels.friendChannel->onFailure = kit::weakly(
        this, [](ChatHomeViewController& screen, bool stored) { screen.listFailed(friendsPane, stored); });
    channels.recentChannel->onFailure = kit::weakly(
        this, [](ChatHomeViewController& screen, bool stored) { screen.listFailed(recentPane, stored); });
    channels.receFriChannel->onFailure = kit::weakly(
        this, [](ChatHomeViewController& screen, bool stored) { screen.listFailed(requestsPane, stored); });
    // Held by the view: the screen's own registrations end while it is covered, this one must not.
    RecordNews::listen(view(), ChatWrites::friendshipNews,
                       kit::weakly(this, [](ChatHomeViewController& screen, const kit::Value&, bool) {
                           screen.friendsChanged();
                       }));
    channels.hintChannel->onElementRead =
        kit::weakly(this, [](ChatHomeViewController& screen, std::string_view element,
                             const std::string& text) { screen.redPointRead(element, text); });

    // passFlag is the pane the screen is to open on. It is taken over before the first use of
    // functionFlag below.
    functionFlag = passFlag;
    if (functionFlag == friendsPane) {
        view()->bringSubviewToFront(*chatHomeTable);
    }
    // A pane shown empty is covered until its list ends; the recent list is asked as the screen
    // appears.
    bringLoadingToFront();
    if (functionFlag != recentPane) {
        channels.requestPane(functionFlag, showLoad->loading());
    }
    // Only the look is set here, so the opening pane's button still takes a tap until choose is
    // first called.
    paneBar_->paint(functionFlag);
    channels.requestRedPoint();
}

void ChatHomeViewController::viewWillAppear(bool) {
    // Observing comes before the requests below, so that their replies find a reader.
    startObserving();
    RegisteredScreen<ChatHomePushRole>::shared().set(*this);
    onDelegate_ = true;
    // The recent list is refreshed on each appearance, whatever the pane. The cover is used only
    // when that pane is current and has no rows; otherwise the old rows stay visible meanwhile.
    channels.requestRecentList(
        functionFlag == recentPane && lists.listOf(recentPane).empty() ? showLoad->loading() : nullptr);
    // Reading and clearing the flag in one step makes several changes behind another screen cost a
    // single fetch.
    if (std::exchange(friendsChangedWhileCovered_, false)) {
        fetchAfterFriendsChanged();
    }
}

void ChatHomeViewController::viewWillDisappear(bool) {
    stopObserving();
}

void ChatHomeViewController::viewDidDisappear(bool) {
    stopObserving();
}

void ChatHomeViewController::startObserving() {
    // The screen must already be held by a shared_ptr here, or shared_from_this throws.
    auto self = shared_from_this();
    channels.observe(self);
    kit::NotificationCenter& center = kit::NotificationCenter::defaultCenter();
    // Limited to the search field's own object, so typing in other fields does not filter friends.
    center.addObserver(self, kit::TextField::textDidChangeNotification,
                       kit::weakly(this, [](ChatHomeViewController& screen,
                                            const kit::Notification&) { screen.searchTextChanged(); }),
                       searchField->notificationObject());
}

void ChatHomeViewController::stopObserving() {
    kit::NotificationCenter::defaultCenter().removeObserver(static_cast<const kit::ViewController*>(this));
    // Both disappearance callbacks come here. The flag lets only the first one clear the shared
    // role, which another screen may have taken by the time of the second.
    if (onDelegate_) {
        onDelegate_ = false;
        RegisteredScreen<ChatHomePushRole>::shared().clear();
    }
}

// Replies.

void ChatHomeViewController::parserChatResult() {
    // The pane tested is the current one, not the one that was answered: a friends reply arriving
    // over the recent pane is stored, but the recent list is checked and redrawn.
    if (lists.isPaneEmpty(functionFlag)) {
        showNoContentInFront();
    } else {
        showLoad->setNocontentState(true);
    }
    tableOf(functionFlag)->reloadData();
}

void ChatHomeViewController::listFailed(std::int64_t pane, bool stored) {
    // Rows already on hand are worth more than an error, so a failure is told only when the failed
    // pane is current and has nothing to show. A failure with `stored` false is passed over.
    if (stored && lists.hasNoNames(pane) && functionFlag == pane) {
        showNoContentInFront();
        ZQShowMessage::showMessage(UserTexts::networkWeak);
    }
}

// Accepting a request.

// A write: its answer is read also while the screen is covered, and the row's button takes no taps
// until then (ChatHomeRowPainter gates it).
void ChatHomeViewController::accept(const kit::Value& friendId) {
    // The write is filed under the friendship with this person, the key that the button's gate and
    // canEditRowAtIndexPath look up, so the request cannot be deleted while it is being accepted.
    ChatHomeChannels::requestAccept(
        friendId, ReplyContext::writeBy(*this, ChatWrites::friendshipWith(friendId)),
        kit::weakly(this, [friendId](ChatHomeViewController& screen, std::optional<std::int64_t> code) {
            screen.acceptAnswered(friendId, code);
        }));
}

void ChatHomeViewController::acceptAnswered(const kit::Value& friendId, std::optional<std::int64_t> code) {
    // No code means no readable reply, which is told as a network problem; a code such as 5 is a
    // refusal and is told as a busy system. In both cases the row stays acceptable.
    if (!code) {
        ZQShowMessage::showMessage(UserTexts::networkWeak);
        return;
    }
    if (*code != 0) {
        ZQShowMessage::showMessage(UserTexts::systemBusy);
        return;
    }
    ZQShowMessage::showMessage("添加好友成功，赶快去聊两句吧！");
    // The row says so at once.
    for (const auto& request : lists.receFriArray) {
        // State "1" makes the painter draw the button as already added and without taps.
        if (request->c_userId.text() == friendId.text()) {
            request->c_State = "1";
        }
    }
    // recentTable may be showing conversations instead, which this change does not concern.
    if (functionFlag == requestsPane) {
        recentTable->reloadData();
    }
    // The screen listens to this news itself, so the lists are fetched through friendsChanged and
    // not from here.
    RecordNews::tell(ChatWrites::friendshipNews, friendId, true);
}

// From this screen or a person's page: the lists the server changed are fetched once their replies
// can be read.
void ChatHomeViewController::friendsChanged() {
    if (onDelegate_) {
        fetchAfterFriendsChanged();
    } else {
        friendsChangedWhileCovered_ = true;
    }
}

void ChatHomeViewController::fetchAfterFriendsChanged() {
    // No cover is passed, so the rows on screen stay in view until the new lists replace them.
    channels.requestFriendList();
    channels.requestReceiveList();
    channels.requestRecentList();
    channels.requestRedPoint();
}

// A reply lights dots, never puts them out.
void ChatHomeViewController::redPointRead(std::string_view element, const std::string& text) {
    // A count of "3" is news, "0" is not.
    bool news = kit::Value(text).intValue() > 0;
    // The pane being looked at gets no dot, as its news is already in view.
    if (element == "hasFriendVerify" && news && functionFlag != requestsPane) {
        receiveHint->hidden = false;
    } else if (element == "hasNewMsg" && news && functionFlag != recentPane) {
        recentHint->hidden = false;
    }
}

// Pushes.

void ChatHomeViewController::backGroundPushNotifi(std::int64_t pane) {
    // Set before anything is drawn, because the tables ask shown() for the pane.
    functionFlag = pane;
    if (kit::TableView* table = tableOf(pane)) {
        view()->bringSubviewToFront(*table);
    }
    // The list is asked for even when it has rows, unlike a tap, since a push means that the
    // server has something newer.
    channels.requestPane(pane);
    // The buttons answer as after a tap on that pane.
    paneBar_->choose(functionFlag);
}

void ChatHomeViewController::pushNotifiChatHomeShowHint(std::int64_t pane) {
    if (pane == recentPane) {
        channels.requestRecentList();
        if (functionFlag != recentPane) {
            recentHint->hidden = false;
        }
    } else if (pane == friendsPane) {
        // The friends pane has no dot, so a push for it only refreshes; the recent list is fetched
        // along with it.
        channels.requestRecentList();
        channels.requestFriendList();
    } else if (pane == requestsPane) {
        channels.requestReceiveList();
        if (functionFlag != requestsPane) {
            receiveHint->hidden = false;
        }
    }
}

// Panes.

void ChatHomeViewController::choosePane(std::int64_t pane) {
    functionFlag = pane;
    bool dotWasLit = false;
    if (kit::ImageView* dot = paneBar_->dot(pane)) {
        // Remembered before the dot is put out, because it decides below whether the rows on hand
        // are out of date.
        dotWasLit = !dot->hidden;
        dot->hidden = true;
    }
    // Takes away the no-content picture the previous pane may have left; a reply brings it back if
    // this pane is empty as well.
    showLoad->setNocontentState(true);
    paneBar_->choose(functionFlag);
    kit::TableView& table = *tableOf(pane);
    view()->bringSubviewToFront(table);
    if (pane == friendsPane) {
        // Friends already sorted are redrawn without a request; later changes come by push or
        // friendship news.
        if (!lists.sortedArrForArrays.empty()) {
            table.reloadData();
            return;
        }
        bringLoadingToFront();
        // Draws the pane in its empty state under the cover until the list arrives.
        table.reloadData();
        channels.requestFriendList(showLoad->loading());
        return;
    }
    // Leaving for another pane ends the search, so that coming back to friends shows the whole
    // list. The keyboard goes first, then the text, then the flag.
    searchField->resignFirstResponder();
    searchField->setText("");
    searchBool = false;
    if (lists.listOf(pane).empty()) {
        bringLoadingToFront();
        // The table is shared, so this clears the other pane's rows from beneath the cover.
        table.reloadData();
        channels.requestPane(pane, showLoad->loading());
    } else if (!dotWasLit) {
        // No dot was lit, so the rows on hand are drawn without asking again.
        table.reloadData();
    } else {
        // The dot announced news, so the list is fetched and drawn when it ends. Until then the
        // table keeps the rows it last drew, which is why lookups go through drawnBy and recordAt.
        channels.requestPane(pane);
    }
}

kit::TableView* ChatHomeViewController::tableOf(std::int64_t pane) const {
    // Anything but the friends pane maps to recentTable, so after loadView the result is not null.
    return pane == friendsPane ? chatHomeTable : recentTable;
}

void ChatHomeViewController::bringLoadingToFront() {
    // The background goes first, so that the loading image ends up above it.
    view()->bringSubviewToFront(*showLoad->loadbackView());
    view()->bringSubviewToFront(*showLoad->loadImage());
}

void ChatHomeViewController::showNoContentInFront() {
    // The flag reads in reverse: false shows the no-content picture and true puts it away.
    showLoad->setNocontentState(false);
    view()->bringSubviewToFront(*showLoad->noContentImage());
}

// Search.

void ChatHomeViewController::textFieldDidBeginEditing(kit::TextField&) {
    // Nothing is reloaded yet, so the table still shows its letter sections; a tap is resolved by
    // what was drawn, not by this flag.
    searchBool = true;
}

void ChatHomeViewController::textFieldDidEndEditing(kit::TextField& field) {
    // An empty field has nothing to match, so the table is left as it is.
    if (!field.text().empty()) {
        computeSearchResults();
        chatHomeTable->reloadData();
    }
}

bool ChatHomeViewController::shouldChangeCharactersInRange(kit::TextField& field, kit::Range range,
                                                           const std::string& replacementString) {
    return FieldLimit::allowsChange(field, range, replacementString, searchLimit);
}

bool ChatHomeViewController::textFieldShouldReturn(kit::TextField& field) {
    field.resignFirstResponder();
    return true;
}

void ChatHomeViewController::searchTextChanged() {
    // Cuts down text that got past the check made on each edit. It must precede the reads below,
    // which take the text from the field again.
    FieldLimit::clamp(*searchField, searchLimit);
    // Text that is not searchable, such as after the last character is deleted, returns the table
    // to its sections.
    searchBool = FriendNameSearch::isSearchable(searchField->text());
    if (searchBool) {
        computeSearchResults();
    }
    chatHomeTable->reloadData();
}

void ChatHomeViewController::computeSearchResults() {
    // Names come from the last friends reply as sorted by friendsRead, the records from the
    // channel's own list.
    lists.listFilterTeams =
        FriendNameSearch::matching(searchField->text(), lists.friendNameArray, channels.friendChannel->list);
}

void ChatHomeViewController::doSearchClear() {
    searchField->resignFirstResponder();
    searchBool = false;
    searchField->setText("");
    chatHomeTable->reloadData();
}

void ChatHomeViewController::scrollViewWillBeginDragging(kit::ScrollView& scrollView) {
    // Both tables report their drags here, but only the friends table has a search to end.
    if (&scrollView != chatHomeTable || functionFlag != friendsPane) {
        return;
    }
    searchField->resignFirstResponder();
    // With text in the field the results stay while only the keyboard goes.
    if (searchField->text().empty()) {
        searchBool = false;
    }
}

// Tables.

int ChatHomeViewController::numberOfSectionsInTableView(kit::TableView& table) {
    return lists.sectionsFor(table, shown());
}

int ChatHomeViewController::numberOfRowsInSection(kit::TableView&, int section) {
    return lists.rowsIn(section, shown());
}

ChatHomeLists::Shown ChatHomeViewController::shown() const {
    return {functionFlag, searchBool};
}

double ChatHomeViewController::heightForRowAtIndexPath(kit::TableView&, kit::IndexPath) {
    return ChatHomeRowPainter::rowHeight();
}

double ChatHomeViewController::heightForHeaderInSection(kit::TableView&, int) {
    // The condition must match the one in viewForHeaderInSection, or a header would get space
    // without a view or a view without space.
    return functionFlag == friendsPane && !searchBool ? ChatHomeRowPainter::sectionHeaderHeight : 0;
}

std::shared_ptr<kit::View> ChatHomeViewController::viewForHeaderInSection(kit::TableView&, int section) {
    if (functionFlag != friendsPane || searchBool) {
        return nullptr;
    }
    // sectionHeadsKeys must have a key for each section; `at` throws otherwise.
    return rowPainter_->sectionHeader(lists.sectionHeadsKeys.at(static_cast<std::size_t>(section)));
}

std::shared_ptr<kit::TableViewCell> ChatHomeViewController::cellForRowAtIndexPath(kit::TableView& table,
                                                                                  kit::IndexPath indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier("CellId");
    // When the lists have changed so that no record is at this place, the cell is returned
    // unpainted.
    if (auto person = lists.recordAt(table, indexPath, shown())) {
        // True for the first row of each letter section, not just of the first one.
        const bool topOfList = functionFlag == friendsPane && !searchBool && indexPath.row == 0;
        rowPainter_->paint(*cell, *person, functionFlag, topOfList);
    }
    return cell;
}

std::string ChatHomeViewController::writtenBy(std::int64_t pane, const FriendInfo& person) {
    // The key under which a write on this row is filed. A request shares its key with accepting
    // the same person, so the two exclude each other.
    return pane == recentPane ? ChatWrites::conversationOf(person.c_userId)
                              : ChatWrites::friendshipWith(person.c_userId);
}

// A row whose conversation or request is being written cannot be swiped meanwhile.
bool ChatHomeViewController::canEditRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) {
    // The pane comes from what the table drew, since functionFlag may have moved on before the
    // next reload.
    const std::int64_t pane = lists.drawnBy(table, shown()).pane;
    if (pane == friendsPane) {
        return false;
    }
    auto person = lists.recordAt(table, indexPath, shown());
    return person && !PendingWrites::has(writtenBy(pane, *person));
}

void ChatHomeViewController::commitEditingStyle(kit::TableView& table, kit::TableViewCellEditingStyle style,
                                                kit::IndexPath indexPath) {
    const std::int64_t pane = lists.drawnBy(table, shown()).pane;
    if (style != kit::TableViewCellEditingStyle::Delete || pane == friendsPane) {
        return;
    }
    FriendList& list = lists.listOf(pane);
    const auto row = static_cast<std::size_t>(indexPath.row);
    // The list may have been replaced by a shorter one since the row was drawn.
    if (row >= list.size()) {
        return;
    }
    // This hold keeps the record alive after it leaves the list, so that a failed deletion can put
    // it back.
    std::shared_ptr<FriendInfo> person = list[row];
    ChatHomeChannels::requestDelete(
        pane, person->c_userId, ReplyContext::writeBy(*this, writtenBy(pane, *person)),
        kit::weakly(this,
                    [pane, person, row](ChatHomeViewController& screen, std::optional<std::int64_t> code) {
                        // Comparing the optional itself covers both failures: an empty one differs
                        // from 0, just as a code of 5 does.
                        if (code != 0) {
                            ZQShowMessage::showMessage(UserTexts::deleteFailed);
                            screen.restoreRow(pane, person, row);
                        }
                    }));
    // The row goes at once, ahead of the server's answer; only a failure is followed up.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(row));
    if (list.empty()) {
        showNoContentInFront();
    }
    table.reloadData();
}

// A refused or lost deletion puts the row back where it was, also behind another screen, unless a
// newer list brought it back already.
void ChatHomeViewController::restoreRow(std::int64_t pane, const std::shared_ptr<FriendInfo>& person,
                                        std::size_t row) {
    FriendList& list = lists.listOf(pane);
    // People are compared by id, since a newer list holds other record objects for the same
    // person.
    const bool listed = std::any_of(list.begin(), list.end(), [&](const auto& shownPerson) {
        return shownPerson->c_userId.text() == person->c_userId.text();
    });
    if (!listed) {
        // The old position is capped at the list's end: row 5 goes back at index 3 when the list
        // now has three entries.
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(row, list.size())), person);
    }
    // With another pane current only the list is mended, and the row shows when its pane is next
    // drawn.
    if (functionFlag == pane) {
        showLoad->setNocontentState(true);
        tableOf(pane)->reloadData();
    }
}

void ChatHomeViewController::didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) {
    // Record and pane are both read before the reload below, which would replace what the table
    // remembers having drawn.
    std::shared_ptr<FriendInfo> person = lists.recordAt(table, indexPath, shown());
    const std::int64_t pane = lists.drawnBy(table, shown()).pane;
    if (person && pane == recentPane) {
        // Puts out the row's dot at once, without waiting for a new list.
        person->c_isRead = "0";
        table.reloadData();
        // The record travels as the segue's sender, and prepareForSegue unpacks it as exactly this
        // shared_ptr type.
        performSegueWithIdentifier(chatSegue, person);
    } else if (person) {
        if (pane == friendsPane) {
            searchField->resignFirstResponder();
        }
        openPersonPage(person);
    }
    // Done also when no record was found, so that the row does not stay highlighted.
    table.deselectRowAtIndexPath(indexPath, true);
}

void ChatHomeViewController::openPersonPage(const std::shared_ptr<FriendInfo>& person) {
    personLink_.openThroughHub(*this, showLoad, person->c_userId);
}

void ChatHomeViewController::prepareForSegue(kit::StoryboardSegue& segue) {
    if (segue.identifier() != chatSegue) {
        return;
    }
    auto chat = std::dynamic_pointer_cast<ChatViewController>(segue.destination());
    // The pointer form of any_cast gives null for a sender of another type instead of throwing,
    // and the chat is then left without a person.
    const auto* person = std::any_cast<std::shared_ptr<FriendInfo>>(&segue.sender());
    if (chat && person) {
        chat->info = *person;
    }
}

void ChatHomeViewController::doBackbtn() {
    // Only the list requests are dropped; an accept or deletion under way runs to its end.
    channels.cancelLists();
    // Without a navigation controller there is nothing to pop and the screen stays.
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

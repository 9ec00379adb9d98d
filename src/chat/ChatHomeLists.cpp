/*
 * Keeps the rows of the messages screen's panes and answers a table's questions about them. A
 * friends reply is split into letter sections, while the other two lists are stored by the screen
 * directly. A reload goes through sectionsFor, which notes what the table is about to draw, and
 * then rowsIn; later lookups by index path go through that note.
 */
#include "chat/ChatHomeLists.h"

void ChatHomeLists::friendsRead(const FriendListChannel& channel) {
    // Keys and sections come from the same list, because a section's header is looked up by the
    // section's own index.
    sectionHeadsKeys = ChineseString::IndexArray(channel.list);
    sortedArrForArrays = ChineseString::LetterSortArray(channel.list);
    friendNameArray = ChineseString::LetterSortNameArray(channel.names);
}

FriendList& ChatHomeLists::listOf(std::int64_t pane) {
    // Any pane but requestsPane yields the recent list, so friendsPane must be handled before
    // calling this.
    return pane == requestsPane ? receFriArray : recentArray;
}

bool ChatHomeLists::isPaneEmpty(std::int64_t pane) const {
    if (pane == friendsPane) {
        return sectionHeadsKeys.empty();
    }
    return (pane == requestsPane ? receFriArray : recentArray).empty();
}

bool ChatHomeLists::hasNoNames(std::int64_t pane) {
    return pane == friendsPane ? friendNameArray.empty() : listOf(pane).empty();
}

int ChatHomeLists::sectionsFor(const kit::TableView& table, Shown shown) {
    // Noted on each reload, under the table's address; recordAt and drawnBy depend on it.
    drawn_[&table] = shown;
    if (shown.pane == friendsPane && !shown.search) {
        return static_cast<int>(sortedArrForArrays.size());
    }
    return 1;
}

int ChatHomeLists::rowsIn(int section, Shown shown) {
    if (shown.pane != friendsPane) {
        return static_cast<int>(listOf(shown.pane).size());
    }
    if (shown.search) {
        return static_cast<int>(listFilterTeams.size());
    }
    return static_cast<int>(sortedArrForArrays.at(static_cast<std::size_t>(section)).size());
}

ChatHomeLists::Shown ChatHomeLists::drawnBy(const kit::TableView& table, Shown shown) const {
    auto found = drawn_.find(&table);
    return found == drawn_.end() ? shown : found->second;
}

// What the table shows is what it drew at its last reload, whatever changed since.
std::shared_ptr<FriendInfo> ChatHomeLists::recordAt(const kit::TableView& table, kit::IndexPath indexPath,
                                                    Shown shown) {
    // A table that drew pane 0 is still read from recentArray after the screen has moved to pane
    // 2, until it reloads.
    const Shown drawn = drawnBy(table, shown);
    const auto row = static_cast<std::size_t>(indexPath.row);
    const auto section = static_cast<std::size_t>(indexPath.section);
    const FriendList* list = drawn.pane != friendsPane             ? &listOf(drawn.pane)
                             : drawn.search                        ? &listFilterTeams
                             : section < sortedArrForArrays.size() ? &sortedArrForArrays[section]
                                                                   : nullptr;
    // A row past the end, as when a shorter list has arrived since, gives null; a negative row
    // turns into a huge size_t and does too.
    return list && row < list->size() ? (*list)[row] : nullptr;
}

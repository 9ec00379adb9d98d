#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chat/ChatHomePane.h"
#include "chat/ChineseString.h"
#include "chat/FriendListChannel.h"
#include "kit/ui/TableView.h"

// What the messages screen's panes list: recent conversations, friend requests, friends in
// pinyin sections and the friends matching the search. Each table remembers which pane and
// search it drew at its last reload, so that a row is read as it was drawn.
class ChatHomeLists {
  public:
    // What is shown now.
    struct Shown {
        std::int64_t pane;
        bool search;
    };

    void friendsRead(const FriendListChannel& channel);
    FriendList& listOf(std::int64_t pane);
    bool isPaneEmpty(std::int64_t pane) const;
    // Whether the pane has nothing to show when its list fails; friends count by their names.
    bool hasNoNames(std::int64_t pane);

    // The table's shape for what is shown; counting the sections is the start of a reload.
    int sectionsFor(const kit::TableView& table, Shown shown);
    int rowsIn(int section, Shown shown);
    // What the table drew at its last reload, or what is shown when it has not drawn yet.
    Shown drawnBy(const kit::TableView& table, Shown shown) const;
    std::shared_ptr<FriendInfo> recordAt(const kit::TableView& table, kit::IndexPath indexPath, Shown shown);

    FriendList recentArray;
    FriendList receFriArray;
    std::vector<std::string> sectionHeadsKeys;
    std::vector<FriendList> sortedArrForArrays;
    std::vector<std::vector<std::string>> friendNameArray;
    FriendList listFilterTeams;

  private:
    std::map<const kit::TableView*, Shown> drawn_;
};

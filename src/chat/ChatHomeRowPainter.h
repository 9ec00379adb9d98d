#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "chat/ChatHomePane.h"
#include "chat/ChineseString.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"

// Draws the rows of the messages screen's three panes and the friends pane's letter headers:
// head, name and detail for every pane, then the read dot and time of a recent conversation,
// the sex of a friend, or the accept button of a friend request.
class ChatHomeRowPainter {
  public:
    // A tap on a request's accept button, with the requester's id.
    using Accept = std::function<void(const kit::Value& friendId)>;

    // Rows are laid out against the friends table, the larger of the screen's two tables.
    ChatHomeRowPainter(const kit::TableView& friendsTable, Accept accept)
        : friendsTable_(friendsTable), accept_(std::move(accept)) {}

    static double rowHeight();
    static constexpr double sectionHeaderHeight = 20;

    // `topOfList`: the first row of an unfiltered friends section, which draws a line above.
    void paint(kit::TableViewCell& cell, const FriendInfo& person, std::int64_t pane, bool topOfList) const;
    std::shared_ptr<kit::View> sectionHeader(const std::string& letter) const;

  private:
    void addAcceptButton(kit::TableViewCell& cell, const FriendInfo& person) const;

    const kit::TableView& friendsTable_;
    Accept accept_;
};

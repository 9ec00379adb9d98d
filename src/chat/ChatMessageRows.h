#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chat/ChatRowEntry.h"
#include "chat/ChatRowViews.h"
#include "kit/ui/TableViewCell.h"
#include "records/UserInfo.h"
#include "records/ZQPersonInfo.h"

// Turns a chat message into the two rows it takes in a chat table, its time and itself, and shows
// a row in a table cell; a message row's view is built when first shown. A message without a time
// is stamped now, one without text gets two blanks; only text (type 0) and picture (type 1)
// messages take rows.
class ChatMessageRows {
  public:
    struct Rows {
        ChatRowEntry time;
        ChatRowEntry message;
    };

    ChatMessageRows(kit::Value dataDic, ChatRowViews::HeadTap onHeadTap)
        : views_(std::make_shared<const ChatRowViews>(std::move(dataDic), std::move(onHeadTap))) {}

    // The user's own messages stand on the right with the head the server gave them, which the
    // user record takes. A friend's text bubble carries `friendHeadTag` on its head.
    std::optional<Rows> rowsFor(const std::shared_ptr<ZQPersonInfo>& record,
                                kit::Value ZQPersonInfo::*timeField, UserInfo& user, int friendHeadTag) const;

    // The row of one of the user's own messages drawn again with the user's head and nickname as
    // they are now.
    void redrawOwn(ChatRowEntry& entry, const UserInfo& user) const;

    // A time row's text: empty when it repeats the minute of the message before.
    static std::string timeText(const std::vector<ChatRowEntry>& rows, int row);
    // The cell empties what an earlier row left in it.
    static void show(kit::TableViewCell& cell, const ChatRowEntry& entry, const std::string& timeText);

  private:
    std::shared_ptr<LazyRowView> messageView(const ZQPersonInfo& record, bool own, std::string head,
                                             std::string name, std::optional<int> headTag) const;

    // Shared with the rows, which build their views when first shown.
    std::shared_ptr<const ChatRowViews> views_;
};

/*
 * Turns one message record into a time row and a message row, then fills table cells from such
 * rows. rowsFor first writes defaults into the record, then settles whose head and name to use and
 * hands them to messageView. That computes the row's height at once but leaves the view to a
 * closure, which show sets off through the row view. redrawOwn uses the same messageView, so a
 * redrawn row is built like a new one.
 */
#include "chat/ChatMessageRows.h"

#include "chat/ChatMessageText.h"
#include "kit/foundation/RunLoop.h"
#include "ui/DateExtend.h"

namespace {

enum MessageType : std::int64_t { textType = 0, pictureType = 1 };

}  // namespace

std::optional<ChatMessageRows::Rows> ChatMessageRows::rowsFor(const std::shared_ptr<ZQPersonInfo>& record,
                                                              kit::Value ZQPersonInfo::*timeField,
                                                              UserInfo& user, int friendHeadTag) const {
    kit::Value& time = (*record).*timeField;
    if (time.isEmptyText()) {
        time = DateExtend::format(kit::RunLoop::main().now(), "yyyy-MM-ddHHmmss");
    }
    if (record->userMsg.isEmptyText()) {
        record->userMsg = "  ";
    }
    // Ids are compared as text. A match makes the message the user's own, and its logo replaces
    // the head held in the user record.
    const bool own = record->userId.text() == user.userId.text();
    if (own) {
        user.userHead = record->userLogo;
    }
    const std::int64_t type = record->type.intValue();
    // By now the record's time and text and the user's head may already have changed, even though
    // a record of another type yields no rows.
    if (type != textType && type != pictureType) {
        return std::nullopt;
    }
    const std::string head = own ? user.userHead.text() : record->userLogo.text();
    const std::string name = own ? user.userName.text() : record->userName.text();
    const std::optional<int> headTag = own ? std::nullopt : std::optional<int>(friendHeadTag);
    return Rows{{ChatRowEntry::Kind::Time, time.text(), nullptr, record},
                {ChatRowEntry::Kind::Message, "", messageView(*record, own, head, name, headTag), record}};
}

void ChatMessageRows::redrawOwn(ChatRowEntry& entry, const UserInfo& user) const {
    if (entry.isTime() || !entry.record || entry.record->userId.text() != user.userId.text()) {
        return;
    }
    entry.rowView =
        messageView(*entry.record, true, user.userHead.text(), user.userName.text(), std::nullopt);
}

std::shared_ptr<LazyRowView> ChatMessageRows::messageView(const ZQPersonInfo& record, bool own,
                                                          std::string head, std::string name,
                                                          std::optional<int> headTag) const {
    const std::string text = record.userMsg.text();
    if (record.type.intValue() == textType) {
        // The closure holds copies of the strings and a share of the views, so it can run after
        // the record has changed or this object is gone.
        return std::make_shared<LazyRowView>(ChatRowViews::bubbleHeight(text),
                                             [views = views_, text, own, head, name, headTag] {
                                                 return views->bubbleView(text, own, head, name, headTag);
                                             });
    }
    return std::make_shared<LazyRowView>(
        ChatRowViews::pictureRowHeight,
        [views = views_, text, own, head, name] { return views->pictureView(text, own, head, name); });
}

std::string ChatMessageRows::timeText(const std::vector<ChatRowEntry>& rows, int row) {
    const std::string& time = rows[static_cast<std::size_t>(row)].text;
    // Rows come in pairs, so the previous time is two rows up: row 4 is compared with row 2, and
    // row 0 has nothing before it.
    if (row >= 2 && ChatMessageText::isSameMinute(time, rows[static_cast<std::size_t>(row - 2)].text)) {
        return "";
    }
    return time;
}

void ChatMessageRows::show(kit::TableViewCell& cell, const ChatRowEntry& entry, const std::string& timeText) {
    const auto& label = cell.textLabel();
    const auto subviews = cell.contentView()->subviews();
    for (const auto& subview : subviews) {
        // The label belongs to the cell and stays; message views from earlier use go, or they
        // would show through the new row.
        if (subview != label) {
            subview->removeFromSuperview();
        }
    }
    if (entry.isTime()) {
        label->setText(timeText);
        label->textAlignment = kit::TextAlignment::Center;
    } else {
        cell.contentView()->addSubview(entry.rowView->view());
        label->setText("");
    }
    cell.selectionStyle = kit::TableViewCell::SelectionStyle::None;
    cell.backgroundColor = kit::Color::clear();
}

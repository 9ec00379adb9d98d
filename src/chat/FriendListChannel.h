#pragma once

#include <string>
#include <utility>
#include <vector>

#include "chat/ChatChannel.h"
#include "chat/ChineseString.h"

// A channel whose reply is a list of people: each `item` becomes a FriendInfo filled from the
// elements the channel takes, appended to `list` in reply order once the whole reply was read; a
// reply cut short leaves `list` as it was.
class FriendListChannel : public ChatChannel {
  public:
    // An element and the field it fills; a null field reads the element and drops its text.
    using Element = std::pair<std::string, kit::Value FriendInfo::*>;

    FriendListChannel(Kind kind, std::vector<Element> elements, bool emptiesAtStart = true);

    FriendList list;
    // The `userName` texts in reply order, for channels that keep them.
    std::vector<std::string> names;
    bool keepsNames = false;

  protected:
    void documentStarted() override;
    void elementStarted(std::string_view name) override;
    void elementRead(std::string_view name, const std::string& text) override;
    void elementEnded(std::string_view name) override;
    void documentEnded() override;
    void documentUnreadable() override;

  private:
    static std::set<std::string> elementNames(const std::vector<Element>& elements);
    void dropRead();

    std::vector<Element> elements_;
    bool emptiesAtStart_;
    std::shared_ptr<FriendInfo> record_;
    // What the reply being read brings, until it is read to its end.
    FriendList readList_;
    std::vector<std::string> readNames_;
};

/*
 * Gathers people from a reply in two stages. While elements are read, finished records go to
 * readList_ and kept names to readNames_; only documentEnded adds them to the public list and
 * names. Starting a document or finding it unreadable discards just the gathered part.
 */
#include "chat/FriendListChannel.h"

// The base is initialised before elements_, so elementNames reads the vector before it is moved
// from.
FriendListChannel::FriendListChannel(Kind kind, std::vector<Element> elements, bool emptiesAtStart)
    : ChatChannel(std::move(kind), elementNames(elements)),
      elements_(std::move(elements)),
      emptiesAtStart_(emptiesAtStart) {}

std::set<std::string> FriendListChannel::elementNames(const std::vector<Element>& elements) {
    std::set<std::string> names;
    for (const auto& element : elements) {
        names.insert(element.first);
    }
    return names;
}

void FriendListChannel::documentStarted() {
    dropRead();
}

void FriendListChannel::documentEnded() {
    // Emptying waits until the reply is complete. Without the flag replies add up: 20 people held
    // and 20 read give 40.
    if (emptiesAtStart_) {
        list.clear();
        names.clear();
    }
    list.insert(list.end(), readList_.begin(), readList_.end());
    names.insert(names.end(), readNames_.begin(), readNames_.end());
    dropRead();
}

void FriendListChannel::documentUnreadable() {
    dropRead();
}

void FriendListChannel::dropRead() {
    record_.reset();
    readList_.clear();
    readNames_.clear();
}

void FriendListChannel::elementStarted(std::string_view name) {
    if (name == "item") {
        record_ = std::make_shared<FriendInfo>();
    }
}

void FriendListChannel::elementRead(std::string_view name, const std::string& text) {
    // Stands before the record_ check, so a userName outside an item is kept too.
    if (keepsNames && name == "userName") {
        readNames_.push_back(text);
    }
    if (!record_) {
        return;
    }
    for (const auto& [element, field] : elements_) {
        if (element == name && field) {
            (*record_).*field = kit::Value(text);
        }
    }
}

void FriendListChannel::elementEnded(std::string_view name) {
    if (name == "item" && record_) {
        readList_.push_back(std::move(record_));
        record_.reset();
    }
}

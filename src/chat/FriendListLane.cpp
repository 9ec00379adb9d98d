/*
 * Fills list directly while the reply is read: an item opens a record, its elements set fields,
 * and its end appends the record. Nothing is held back, so people already appended stay if reading
 * stops midway.
 */
#include "chat/FriendListLane.h"

FriendListLane::FriendListLane(Kind kind, std::vector<Element> elements, bool emptiesAtStart)
    : ChatLane(std::move(kind), elementNames(elements)),
      elements_(std::move(elements)),
      emptiesAtStart_(emptiesAtStart) {}

std::set<std::string> FriendListLane::elementNames(const std::vector<Element>& elements) {
    std::set<std::string> names;
    for (const auto& element : elements) {
        names.insert(element.first);
    }
    return names;
}

void FriendListLane::documentStarted() {
    record_.reset();
    // Old rows go as soon as a new reply starts; without the flag, new ones are added after them.
    if (emptiesAtStart_) {
        list.clear();
        names.clear();
    }
}

void FriendListLane::elementStarted(std::string_view name) {
    if (name == "item") {
        record_ = std::make_shared<FriendInfo>();
    }
}

void FriendListLane::elementRead(std::string_view name, const std::string& text) {
    if (keepsNames && name == "userName") {
        names.push_back(text);
    }
    // Text outside an item has no record to fill, but may already have been kept in names above.
    if (!record_) {
        return;
    }
    for (const auto& [element, field] : elements_) {
        if (element == name && field) {
            (*record_).*field = kit::Value(text);
        }
    }
}

void FriendListLane::elementEnded(std::string_view name) {
    if (name == "item" && record_) {
        list.push_back(std::move(record_));
        record_.reset();
    }
}

#include "chat/ChatChannel.h"

#include <algorithm>

#include "kit/foundation/NotificationCenter.h"

ChatChannel::~ChatChannel() {
    cancel();
}

void ChatChannel::start(std::string_view command) {
    send(command, ReplyContext::of(owner_));
}

void ChatChannel::startWriting(std::string_view command, std::string_view written) {
    send(command, ReplyContext::writeBy(owner_, written));
}

void ChatChannel::send(std::string_view command, const ReplyContext& context) {
    if (connection_) {
        if (kind_.cancelsInFlight && !kind_.writes) {
            connection_->cancel();
        } else {
            replaced_.push_back(connection_);
        }
    }
    data_.clear();
    connection_ = XmlPostConnection::start(command, weak_from_this(), context, kind_.timeout);
}

void ChatChannel::cancel() {
    if (connection_) {
        connection_->cancel();
        connection_.reset();
    }
    data_.clear();
}

void ChatChannel::observe(const std::shared_ptr<void>& owner) {
    std::weak_ptr<ChatChannel> weakSelf = weak_from_this();
    kit::NotificationCenter::defaultCenter().addObserver(owner, kind_.notification,
                                                         [weakSelf](const kit::Notification& notification) {
                                                             if (auto self = weakSelf.lock()) {
                                                                 self->read(notification.object.text());
                                                             }
                                                         });
}

void ChatChannel::read(const std::string& bytes) {
    if (parser_) {
        return;
    }
    // Held here too: the end of the document empties the slot while the parser runs.
    auto parser = std::make_shared<XmlEventParser>(bytes, this);
    parser_ = parser;
    std::shared_ptr<XmlPostConnection> answered = readingReplaced_ ? nullptr : connection_;
    documentStarted();
    if (parser->parse()) {
        if (onFinished) {
            onFinished();
        }
    } else if (onFailure) {
        onFailure(answered != nullptr);
    }
    if (answered && connection_ == answered) {
        data_.clear();
        connection_.reset();
    }
}

void ChatChannel::retire(const XmlPostConnection& connection) {
    replacedData_.erase(&connection);
    std::erase_if(replaced_, [&](const auto& held) { return held.get() == &connection; });
}

void ChatChannel::postReplaced(const XmlPostConnection& connection) {
    const std::string bytes = std::move(replacedData_[&connection]);
    retire(connection);
    readingReplaced_ = true;
    kit::NotificationCenter::defaultCenter().postNotificationName(kind_.notification, bytes);
    readingReplaced_ = false;
}

void ChatChannel::didReceiveData(XmlPostConnection& connection, std::string_view bytes) {
    if (isStored(connection)) {
        data_.append(bytes);
    } else if (kind_.writes) {
        replacedData_[&connection].append(bytes);
    }
}

void ChatChannel::connectionDidFinishLoading(XmlPostConnection& connection) {
    if (!isStored(connection)) {
        if (kind_.writes && !kind_.notification.empty()) {
            postReplaced(connection);
        } else {
            retire(connection);
        }
        return;
    }
    if (kind_.notification.empty()) {
        connection_.reset();
        return;
    }
    kit::NotificationCenter::defaultCenter().postNotificationName(kind_.notification, data_);
}

void ChatChannel::didFailWithError(XmlPostConnection& connection) {
    bool stored = isStored(connection);
    if (stored) {
        cancel();
    } else {
        retire(connection);
    }
    if (onFailure) {
        onFailure(stored);
    }
}

void ChatChannel::didStartElement(XmlEventParser&, std::string_view name) {
    elementStarted(name);
    if (taken_.contains(std::string(name))) {
        text_.emplace();
    }
}

void ChatChannel::foundCharacters(XmlEventParser&, std::string_view text) {
    if (text_) {
        text_->append(text);
    }
}

void ChatChannel::didEndElement(XmlEventParser&, std::string_view name) {
    if (text_ && taken_.contains(std::string(name))) {
        std::string text = std::move(*text_);
        text_.reset();
        elementRead(name, text);
    }
    elementEnded(name);
}

void ChatChannel::elementRead(std::string_view name, const std::string& text) {
    if (onElementRead) {
        onElementRead(name, text);
    }
}

void ChatChannel::parserDidEndDocument(XmlEventParser&) {
    endReading();
    documentEnded();
}

// An unreadable (cut short) reply fails like a lost connection; the channel reads its next reply.
void ChatChannel::parseErrorOccurred(XmlEventParser&) {
    endReading();
    documentUnreadable();
}

void ChatChannel::endReading() {
    parser_.reset();
    text_.reset();
}

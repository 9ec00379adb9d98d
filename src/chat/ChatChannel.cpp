/*
 * Runs one request at a time as the current one, collects its bytes and feeds them through an XML
 * parser to the hooks of a subclass or to the callbacks. The finished bytes do not go straight to
 * the parser: they are posted as a notification, and the block set by observe() calls read(). A
 * connection counts as current only while it sits in connection_; events from others do not touch
 * data_.
 */
#include "chat/ChatChannel.h"

#include <algorithm>

#include "kit/foundation/NotificationCenter.h"

ChatChannel::~ChatChannel() {
    cancel();
}

void ChatChannel::start(std::string_view command, const std::shared_ptr<kit::LoadCover>& cover) {
    // Worked out before the old connection is cancelled. If a covered load is running and a start
    // without a cover replaces it, the old cover stays up for the new request; a start with its
    // own cover swaps it.
    const bool takesOver = !cover && connection_ && kind_.cancelsInFlight;
    cover_ = takesOver ? cover_ : cover;
    if (connection_) {
        if (kind_.cancelsInFlight) {
            connection_->cancel();
        } else {
            replaced_.push_back(connection_);
        }
    }
    data_.clear();
    connection_ = XmlPostConnection::start(command, weak_from_this(),
                                           ReplyContext::of(owner_).covering(cover_), kind_.timeout);
}

void ChatChannel::cancel() {
    if (connection_) {
        connection_->cancel();
        connection_.reset();
    }
    cover_.reset();
    data_.clear();
}

void ChatChannel::observe(const std::shared_ptr<void>& owner) {
    // Weak, so the registration does not keep the channel alive.
    std::weak_ptr<ChatChannel> weakSelf = weak_from_this();
    kit::NotificationCenter::defaultCenter().addObserver(owner, kind_.notification,
                                                         [weakSelf](const kit::Notification& notification) {
                                                             if (auto self = weakSelf.lock()) {
                                                                 self->read(notification.object.text());
                                                             }
                                                         });
}

void ChatChannel::read(const std::string& bytes) {
    // Bytes that arrive during a read are dropped, not queued.
    if (parser_) {
        return;
    }
    // Held here too: the end of the document empties the slot while the parser runs.
    auto parser = std::make_shared<XmlEventParser>(bytes, this);
    parser_ = parser;
    // Remembered because onFinished may start a new request. If A was answered and the callback
    // starts B, connection_ is B at the end, so B's bytes and cover are left alone.
    std::shared_ptr<XmlPostConnection> answered = connection_;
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
        cover_.reset();
    }
}

void ChatChannel::retire(const XmlPostConnection& connection) {
    std::erase_if(replaced_, [&](const auto& held) { return held.get() == &connection; });
}

void ChatChannel::didReceiveData(XmlPostConnection& connection, std::string_view bytes) {
    if (isStored(connection)) {
        data_.append(bytes);
    }
}

void ChatChannel::connectionDidFinishLoading(XmlPostConnection& connection) {
    if (!isStored(connection)) {
        retire(connection);
        return;
    }
    // The connection stays in its slot until read() is done, so isInFlight() is still true during
    // parsing.
    kit::NotificationCenter::defaultCenter().postNotificationName(kind_.notification, data_);
}

void ChatChannel::didFailWithError(XmlPostConnection& connection) {
    // Asked first, because cancel() empties the slot this compares with.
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
    // A taken element inside another restarts the text, and its end clears it, so the outer one
    // then reports nothing.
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
    // The parser slot is emptied first, so documentEnded() and onFinished may already read another
    // reply.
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

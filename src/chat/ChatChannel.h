#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "kit/foundation/LoadCover.h"
#include "net/XmlEventParser.h"
#include "net/XmlEventParserDelegate.h"
#include "net/XmlPostConnection.h"
#include "net/XmlPostConnectionDelegate.h"

// One kind of read of a screen that sends its commands over connections of its own and reads the
// replies itself: the connection in flight, the bytes it brought, the parser while they are read
// and the text of the element being read. A finished reply is posted under the channel's
// notification name with its bytes as object; the screen, while it observes that name, has the
// channel read them. Only reads go here: a write's answer must reach its screen also while it is
// covered, so writes go out as requests of their own. Main thread only.
class ChatChannel : public XmlPostConnectionDelegate,
                    public XmlEventParserDelegate,
                    public std::enable_shared_from_this<ChatChannel> {
  public:
    struct Kind {
        std::string notification;
        double timeout = XmlPostConnection::timeoutSeconds;
        // Otherwise the older connection runs on and its bytes are dropped.
        bool cancelsInFlight = true;
    };
    // Whether the failed connection is the one the channel holds.
    using Failure = std::function<void(bool storedConnection)>;
    using Finished = std::function<void()>;
    // The text of a taken element, at its end.
    using ElementRead = std::function<void(std::string_view element, const std::string& text)>;

    ChatChannel(Kind kind, std::set<std::string> takenElements)
        : kind_(std::move(kind)), taken_(std::move(takenElements)) {}
    ~ChatChannel() override;

    // The screen the replies are for: a reply for it once it is gone, or for another user, is
    // dropped before the channel reads it. Given before the first start.
    void ownedBy(std::weak_ptr<const void> owner) { owner_ = std::move(owner); }
    // `cover` shows until the connection ends; a newer start that cancels a covered connection
    // whose list is not read yet keeps its cover.
    void start(std::string_view command, const std::shared_ptr<kit::LoadCover>& cover = nullptr);
    // Nothing of the connection in flight arrives any more.
    void cancel();
    bool isInFlight() const { return connection_ != nullptr; }

    // Registers `owner` for the channel's notification; the channel then reads what is posted.
    void observe(const std::shared_ptr<void>& owner);
    // Parses the bytes at once unless a reply of the channel is being read.
    void read(const std::string& bytes);

    Failure onFailure;
    // After a reply was read.
    Finished onFinished;
    // A reply that could not be read to its end calls onFailure as a lost connection does.
    ElementRead onElementRead;

    void didReceiveData(XmlPostConnection& connection, std::string_view bytes) override;
    void connectionDidFinishLoading(XmlPostConnection& connection) override;
    void didFailWithError(XmlPostConnection& connection) override;

    void didStartElement(XmlEventParser& parser, std::string_view name) override;
    void foundCharacters(XmlEventParser& parser, std::string_view text) override;
    void didEndElement(XmlEventParser& parser, std::string_view name) override;
    void parserDidEndDocument(XmlEventParser& parser) override;
    void parseErrorOccurred(XmlEventParser& parser) override;

  protected:
    virtual void documentStarted() {}
    virtual void elementStarted(std::string_view /*name*/) {}
    virtual void elementRead(std::string_view name, const std::string& text);
    virtual void elementEnded(std::string_view /*name*/) {}
    virtual void documentEnded() {}
    virtual void documentUnreadable() {}

  private:
    bool isStored(const XmlPostConnection& connection) const { return connection_.get() == &connection; }
    void retire(const XmlPostConnection& connection);
    void endReading();

    Kind kind_;
    std::set<std::string> taken_;
    std::weak_ptr<const void> owner_;
    std::shared_ptr<XmlPostConnection> connection_;
    // The cover of the stored connection, until its list is read or it is cancelled.
    std::shared_ptr<kit::LoadCover> cover_;
    // Replaced connections of a channel that lets them run: held until they end.
    std::vector<std::shared_ptr<XmlPostConnection>> replaced_;
    std::string data_;
    std::shared_ptr<XmlEventParser> parser_;
    std::optional<std::string> text_;
};

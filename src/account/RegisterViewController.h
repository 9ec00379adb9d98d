#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "account/SmsCountdown.h"
#include "kit/foundation/Notification.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TextField.h"
#include "kit/ui/ViewController.h"
#include "net/XmlEventParser.h"
#include "net/XmlEventParserDelegate.h"
#include "net/XmlPostConnection.h"
#include "net/XmlPostConnectionDelegate.h"

// The stand-alone registration screen: phone, password and SMS code, sent over a connection and
// parser of its own; each finished reply comes back to the screen as a notification.
class RegisterViewController : public kit::ViewController,
                               public kit::TextFieldDelegate,
                               public XmlPostConnectionDelegate,
                               public XmlEventParserDelegate {
  public:
    ~RegisterViewController() override;

    void loadView() override;
    void viewDidLoad() override;

    // Actions.
    void btnBack();
    void doCodeBtn();
    void doRegisterBtn();
    void tapBackView();

    bool textFieldShouldReturn(kit::TextField& field) override;
    bool shouldChangeCharactersInRange(kit::TextField& field, kit::Range range,
                                       const std::string& replacementString) override;

    void getRegisterCodeResult(const kit::Notification& notification);
    void getAccountResult(const kit::Notification& notification);
    // True when every character may be typed; otherwise shows the alert.
    bool isIncludeSpecialCharact(const std::string& text);

    void didReceiveData(XmlPostConnection& connection, std::string_view bytes) override;
    void connectionDidFinishLoading(XmlPostConnection& connection) override;
    void didFailWithError(XmlPostConnection& connection) override;

    void didStartElement(XmlEventParser& parser, std::string_view name) override;
    void foundCharacters(XmlEventParser& parser, std::string_view text) override;
    void didEndElement(XmlEventParser& parser, std::string_view name) override;
    void parserDidEndDocument(XmlEventParser& parser) override;
    void parseErrorOccurred(XmlEventParser& parser) override;

    std::shared_ptr<XmlEventParser> registerParser;
    std::shared_ptr<XmlEventParser> codePaser;
    std::string registerData;
    std::string codeData;
    std::shared_ptr<XmlPostConnection> registerConnect;
    std::shared_ptr<XmlPostConnection> codeConnect;
    std::string r_registerStr;
    // The registration reply being read had an `rt` element; its text alone is no code.
    bool registerCodeSeen = false;
    std::string c_codeStr;
    // The wait before another code may be asked for.
    std::optional<SmsCountdown> countdown;
    // Controls, owned by the screen's view.
    kit::Label* timeLabel = nullptr;
    kit::ImageView* ImgVBG = nullptr;
    kit::Button* registerBtn = nullptr;
    kit::TextField* passwordText = nullptr;
    kit::TextField* codeText = nullptr;
    kit::TextField* phoneText = nullptr;
    kit::Button* codeBtn = nullptr;

  private:
    void requestRegisterCode();
    void requestRegister();
    void giveBackCodeButton();
    // Parses a finished reply unless a parse of that kind is running, then drops its bytes and
    // connection.
    void parseReply(std::shared_ptr<XmlEventParser>& slot, std::string& data,
                    std::shared_ptr<XmlPostConnection>& connection, const kit::Value& bytes);
    std::string& gatheredText(const XmlEventParser& parser);
    void registerReplied(std::int64_t rt);

    // The countdown run started with the code request in flight.
    SmsCountdown::Run codeRun_ = 0;
};

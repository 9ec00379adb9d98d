#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/TextView.h"
#include "kit/ui/ViewController.h"
#include "net/ZQUrlRequest.h"
#include "records/ZQGuildInfo.h"
#include "records/ZQRtInfo.h"
#include "ui/ZQIssueContent.h"
#include "ui/ZQShowMessage.h"

// Edits a circle's description, at most 100 characters. For an existing circle (one with a
// `socId`) saving also sends the text to the server; either way the caller's hook gets the text
// and the editor closes at once, without waiting for the answer; opened again while that save is
// in flight, it takes no edits until the answer.
class GuildBrieflyViewController : public kit::ViewController {
  public:
    static constexpr const char* storyboardIdentifier = "GuildBrieflyViewController";
    static constexpr const char* saveConnectId = "updateSocInfoSetDesc";
    static constexpr std::int64_t maxLength = 100;
    using SaveBlock = std::function<void(const std::string& text)>;

    void setPassInfo(std::shared_ptr<ZQGuildInfo> info) { passInfo = std::move(info); }
    void didPressSaveBriefly(SaveBlock block) { saveBlock = std::move(block); }

    void loadView() override;
    void viewDidLoad() override;

    void doSaveBtn();
    void doBackBtn();
    void tapBackView();
    void requestSaveBriefly();

    std::shared_ptr<ZQGuildInfo> passInfo;
    kit::Button* saveBtn = nullptr;
    std::shared_ptr<kit::Label> plahLab;
    std::shared_ptr<kit::TextView> textField;
    std::shared_ptr<ZQIssueContent> issuseContent;
    std::shared_ptr<ZQShowMessage> showLoad;
    SaveBlock saveBlock;
    std::shared_ptr<ZQUrlRequest<ZQRtInfo>> saveRequest;
};

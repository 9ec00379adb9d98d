#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "account/HomeRecordLane.h"
#include "kit/services/ImagePickerController.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "net/UseUrlConnect.h"
#include "net/UseUrlConnectDelegate.h"
#include "records/UserInfo.h"
#include "records/ZQAllInformationInfo.h"
#include "ui/MineChangeInfoCell.h"
#include "ui/ZQShowMessage.h"

// The profile editing list: the header and the rows nickname, signature, real name, head
// picture and password. It refreshes the stored user from the server each time it appears and
// uploads a new head picture itself.
class MineChangeInfoViewController : public kit::ViewController,
                                     public kit::TableViewDataSource,
                                     public kit::TableViewDelegate,
                                     public kit::ActionSheetDelegate,
                                     public kit::ImagePickerControllerDelegate,
                                     public UseUrlConnectDelegate {
  public:
    static constexpr double headQuality = 0.2;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void prepareForSegue(kit::StoryboardSegue& segue) override;

    void doBack();
    // The head row's button: the sheet choosing where a new head picture comes from.
    void chooseHead();
    void getUserInfoById();
    void openCamera();
    void openLibary();
    void urlPostImge();

    int numberOfSectionsInTableView(kit::TableView&) override { return 2; }
    int numberOfRowsInSection(kit::TableView&, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              kit::IndexPath indexPath) override;
    double heightForRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;

    void clickedButtonAtIndex(kit::ActionSheet& sheet, int buttonIndex) override;
    void didFinishPickingMediaWithInfo(kit::ImagePickerController& picker,
                                       const kit::PickedMedia& media) override;
    void imagePickerControllerDidCancel(kit::ImagePickerController& picker) override;

    void NetWorkFinished(const kit::Value& result, const std::string& connectId) override;
    void NetWorkTimeoutWithConnectId(const std::string& connectId) override;

    kit::TableView* tableView = nullptr;
    std::vector<std::uint8_t> headData;
    std::shared_ptr<ZQShowMessage> showLoad;
    std::shared_ptr<UserInfo> userInfo;
    std::shared_ptr<UserInfo> userInfo2;
    std::shared_ptr<UseUrlConnect> infoConnect;
    std::shared_ptr<ZQAllInformationInfo> information;

  private:
    void giveHeadButton(MineChangeInfoCell& cell);
    void openPicker(kit::ImagePickerController::SourceType source);
    static void closePicker(kit::ImagePickerController& picker);
    void nameUploadedHead(const std::string& fileName);
    void headNamed(const std::string& fileName);

    // The user the refresh in flight was sent for: another user's record is never stored as theirs.
    std::string refreshedUserId_;

    // The home record asked at each appearance.
    HomeRecordLane homeRecords_;
};

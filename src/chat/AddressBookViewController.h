#pragma once

#include <memory>
#include <string>

#include "chat/FriendListChannel.h"
#include "chat/PersonPageLink.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "records/ZQAllInformationInfo.h"
#include "ui/PullDownTableDelegate.h"
#include "ui/ZQShowMessage.h"

// The users the server matched to the phone numbers of the device's contacts. The command
// comes whole from the find-friends menu and is sent when the view loads and at each pull down.
class AddressBookViewController : public kit::ViewController,
                                  public kit::TableViewDataSource,
                                  public PullDownTableDelegate {
  public:
    AddressBookViewController();
    ~AddressBookViewController() override;

    void setPassRequest(std::string request) { passRequest = std::move(request); }

    void loadView() override;
    void viewDidLoad() override;
    void prepareForSegue(kit::StoryboardSegue& segue) override;

    void doBackBtn();
    // The reply has been read.
    void getPhoneBookResult();

    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              kit::IndexPath indexPath) override;
    double heightForRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    double heightForHeaderInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::View> viewForHeaderInSection(kit::TableView& table, int section) override;
    void didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;

    std::string passRequest;
    // The phone-book channel; its list is the rows shown (`addressArray`).
    std::shared_ptr<FriendListChannel> addressChannel;
    const FriendList& addressArray() const { return addressChannel->list; }
    std::shared_ptr<ZQShowMessage> showLoad;
    kit::TableView* tableView = nullptr;

  private:
    void requestFailed(bool stored);
    void openPerson(const std::shared_ptr<ZQAllInformationInfo>& info);

    PersonPageLink personLink_;
};

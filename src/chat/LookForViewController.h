#pragma once

#include <memory>
#include <string>

#include "chat/FriendListChannel.h"
#include "chat/PersonPageLink.h"
#include "kit/ui/Button.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TextField.h"
#include "kit/ui/ViewController.h"
#include "records/UserInfo.h"
#include "ui/ZQShowMessage.h"

// Friend search by name: every change of the search text asks the server at once and lists the
// users it found; a row opens that person's page. Made in code by the find-friends menu.
class LookForViewController : public kit::ViewController,
                              public kit::TableViewDataSource,
                              public kit::TableViewDelegate,
                              public kit::TextFieldDelegate {
  public:
    static constexpr std::size_t searchLimit = 30;

    LookForViewController();
    ~LookForViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Actions.
    void doBack();
    void doCancelBtn();
    void doResignBtn();

    // The search reply has been read.
    void parserAddUpdataLookResult();

    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              kit::IndexPath indexPath) override;
    double heightForRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void scrollViewWillBeginDragging(kit::ScrollView& scrollView) override;

    void textFieldDidEndEditing(kit::TextField& field) override;
    bool shouldChangeCharactersInRange(kit::TextField& field, kit::Range range,
                                       const std::string& replacementString) override;
    bool textFieldShouldReturn(kit::TextField& field) override;

    // The search channel; its list is the rows shown (`lookArray`).
    std::shared_ptr<FriendListChannel> lookChannel;
    const FriendList& lookArray() const { return lookChannel->list; }
    std::shared_ptr<ZQShowMessage> showLoad;
    std::shared_ptr<UserInfo> userInfo;

    // Controls, owned by the screen's view.
    kit::TextField* lookTextField = nullptr;
    kit::TableView* lookForTable = nullptr;

  private:
    void textChanged();
    void requestSearch();
    void searchFailed(bool stored);

    std::size_t drawnRows_ = 0;
    PersonPageLink personLink_;
};

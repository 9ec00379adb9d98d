#pragma once

#include <memory>

#include "circles/GuildPersonListViewController.h"
#include "circles/ZQVerifyListDataSource.h"

// The people asking to join one circle, for its owner to accept or refuse. Fetched when the
// screen loads and at each pull down; handled applicants leave the list locally.
class GuildVerifyViewController : public GuildPersonListViewController {
  public:
    static constexpr const char* storyboardIdentifier = "GuildVerifyViewController";
    static constexpr const char* personSegue = "verifyPushToPersonDetails";

    GuildVerifyViewController() : GuildPersonListViewController(personSegue) {}
    std::string className() const override { return storyboardIdentifier; }

    void viewDidLoad() override;

    std::shared_ptr<ZQVerifyListDataSource> verifyData;
    std::shared_ptr<ZQUrlRequest<ZQPersonInfo>> verifyRequest;

  protected:
    void requestList() override;
};

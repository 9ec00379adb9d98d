#pragma once

#include <memory>

#include "circles/GuildPersonListViewController.h"
#include "circles/ZQMemberListDataSource.h"

// The members of one circle, refreshed by pulling down. The circle's owner can remove any
// member but the first row's.
class GuildMemberViewController : public GuildPersonListViewController {
  public:
    static constexpr const char* storyboardIdentifier = "GuildMemberViewController";
    static constexpr const char* personSegue = "memberPushToPersonDetails";

    GuildMemberViewController() : GuildPersonListViewController(personSegue) {}
    std::string className() const override { return storyboardIdentifier; }

    void viewDidLoad() override;

    std::shared_ptr<ZQUrlRequest<ZQPersonInfo>> memberRequest;
    std::shared_ptr<ZQMemberListDataSource> memberDataSource;

  protected:
    void requestList() override;
};

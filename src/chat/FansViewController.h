#pragma once

#include "chat/FollowListViewController.h"

// The people who follow a user.
class FansViewController : public FollowListViewController {
  public:
    FansViewController();

  protected:
    // The fans list starts one row in when it is told whose fans to show.
    std::int64_t initialRowOffset() const override { return passId().empty() ? 0 : 1; }
};

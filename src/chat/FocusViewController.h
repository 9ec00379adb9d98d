#pragma once

#include "chat/FollowListViewController.h"

// The people a user follows.
class FocusViewController : public FollowListViewController {
  public:
    FocusViewController();
};

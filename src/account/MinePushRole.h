#pragma once

// What push routing asks of the profile tab (besides its segue "goMyActivity").
class MinePushRole {
  public:
    virtual ~MinePushRole() = default;
    // Opens the fans list of the current user.
    virtual void skipToFansView() = 0;
};

#pragma once

#include <string>

// A list opened for one user: the opener hands it the user's id before it is pushed.
class PassIdReceiver {
  public:
    virtual ~PassIdReceiver() = default;
    virtual void setPassId(std::string passId) = 0;
};

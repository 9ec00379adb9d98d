#pragma once

#include <string>

// The circle picker as the run details open it: the details hand it the picture of the run, as
// JPEG bytes, and the post's text before it is pushed.
class RunPictureReceiver {
  public:
    virtual ~RunPictureReceiver() = default;
    virtual void setRunPicture(std::string jpeg, std::string text) = 0;
};

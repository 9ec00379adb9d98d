#pragma once

#include <string>

// The listener of an emoji keyboard page.
class facialViewDelegate {
  public:
    virtual ~facialViewDelegate() = default;
    // The pressed key's token, or "删除" for the delete key.
    virtual void selectedFacialView(const std::string& text) = 0;
};

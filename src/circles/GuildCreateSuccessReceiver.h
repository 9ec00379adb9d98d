#pragma once

#include <functional>

// The circle creation screen as the circles home opens it: the block to call once a circle was
// created, so the home can reload the list it shows.
class GuildCreateSuccessReceiver {
  public:
    virtual ~GuildCreateSuccessReceiver() = default;
    virtual void createGuildSuccess(std::function<void()> block) = 0;
};

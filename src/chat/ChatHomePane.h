#pragma once

#include <cstdint>

// The panes of the messages screen, numbered as the pushes and the screen's callers number them.
enum ChatHomePane : std::int64_t { recentPane = 0, friendsPane = 1, requestsPane = 2 };

#pragma once

#include <httplib.h>
#include <sys/socket.h>

// httplib's server whose listen queue holds a burst of connections arriving at once (a keystroke
// search, a screen of pictures); httplib's own queue of five drops the rest.
class BurstServer : public httplib::Server {
  public:
    // After binding: the socket listens again with the system's deepest queue.
    bool widenListenQueue() { return ::listen(svr_sock_, SOMAXCONN) == 0; }
};

#pragma once

#include <string>

// What the outside client libraries received since launch, one line a call in the order of the
// calls, each picture it carried given by its size.
class ClientReport {
  public:
    static std::string text();
};

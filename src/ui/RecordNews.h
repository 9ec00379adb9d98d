#pragma once

#include <functional>
#include <memory>

#include "kit/foundation/Value.h"

// What the server took about one record (a post's support, a follow, a friendship), told to every
// screen that shows the record, shown or covered, whichever screen sent the write and even after
// it left, so each redraws it and none is left on the old state to send the opposite next.
class RecordNews {
  public:
    // (the record's id, whether what was written holds now)
    using Listener = std::function<void(const kit::Value& recordId, bool holds)>;

    // `news` names what was written ("PostSupportTaken").
    static void tell(const char* news, const kit::Value& recordId, bool holds);
    // `listener` hears every news of that name while `owner` lives.
    static void listen(const std::shared_ptr<void>& owner, const char* news, Listener listener);
};

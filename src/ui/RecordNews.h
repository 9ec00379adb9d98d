#pragma once

#include <functional>
#include <memory>

#include "kit/foundation/Value.h"

// What the server took about one record (a post's support, a follow, a friendship, a circle's
// picture), told to every screen that shows the record, shown or covered, whichever screen sent the
// write and even after it left, so each redraws it and none is left on the old state to send the
// opposite next.
class RecordNews {
  public:
    // (the record's id, whether what was written holds now)
    using Listener = std::function<void(const kit::Value& recordId, bool holds)>;
    // (the record's id, what the record holds now)
    using ValueListener = std::function<void(const kit::Value& recordId, const kit::Value& value)>;

    // `news` names what was written ("PostSupportTaken").
    static void tell(const char* news, const kit::Value& recordId, bool holds);
    // For a record whose screens show what it holds (a picture's bytes, a text).
    static void tellValue(const char* news, const kit::Value& recordId, kit::Value value);
    // `listener` hears every news of that name while `owner` lives.
    static void listen(const std::shared_ptr<void>& owner, const char* news, Listener listener);
    static void listenToValue(const std::shared_ptr<void>& owner, const char* news, ValueListener listener);
};

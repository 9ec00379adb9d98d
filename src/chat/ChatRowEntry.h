#pragma once

#include <memory>
#include <string>

#include "chat/LazyRowView.h"
#include "records/ZQPersonInfo.h"

// One row of a chat table: a message's time, or the message itself with its row view and the
// record it came from.
struct ChatRowEntry {
    enum class Kind { Time, Message };

    Kind kind = Kind::Time;
    std::string text;
    std::shared_ptr<LazyRowView> rowView;
    std::shared_ptr<ZQPersonInfo> record;

    bool isTime() const { return kind == Kind::Time; }
};

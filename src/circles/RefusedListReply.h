#pragma once

#include <memory>

#include "ui/ZQShowMessage.h"
#include "ui/ZQTugPullDownAndUp.h"

// A circle list the server refused keeps the rows it shows: the pull ends, the user hears "系统忙",
// and the no-content picture comes only when there were no rows.
class RefusedListReply {
  public:
    static void keepRows(const std::shared_ptr<ZQTugPullDownAndUp>& pull, ZQShowMessage& showLoad,
                         bool noRows);
};

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/UseUrlConnect.h"
#include "net/ZQError.h"

// Sends the command that names files uploaded by UrlPostImg and hands the server's answer to its
// block. Sends when made; kept alive by its transport until the answer, which reaches the block only
// while its context holds.
class UrlPostImgePath : public UseUrlConnectDelegate, public std::enable_shared_from_this<UrlPostImgePath> {
  public:
    // (file name, or nothing; error: 0 success, 1 connection failure, 2 refused, 3 unknown user)
    using Block = std::function<void(const std::optional<std::string>& fileName, const ZQError& error)>;

    static constexpr std::string_view connectId = "UrlPostImgePath";

    static std::shared_ptr<UrlPostImgePath> initWithPostUrl(std::string_view command, ReplyContext context);
    void urlPostImagePathToServer(Block block) { urlPostImgePathBlock_ = std::move(block); }

    void NetWorkFinished(const kit::Value& result, const std::string& connectId) override;
    void NetWorkTimeoutWithConnectId(const std::string& connectId) override;

  private:
    UrlPostImgePath() = default;
    void refuse(const std::string& toast, ZQError error);

    std::shared_ptr<UseUrlConnect> postConnect_;
    Block urlPostImgePathBlock_;
};

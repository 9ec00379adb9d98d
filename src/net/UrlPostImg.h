#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/UseUrlConnect.h"
#include "net/ZQError.h"

// Uploads JPEG pictures in one multipart POST and hands the server's file names to its block.
// Sends when made; kept alive by its transport until the answer, so callers need not keep it. Its
// answer reaches the block only while its context holds.
class UrlPostImg : public UseUrlConnectDelegate, public std::enable_shared_from_this<UrlPostImg> {
  public:
    // (file names joined by ",", or nothing; error: 0 success, 1 connection failure, 2 refused)
    using Block = std::function<void(const std::optional<std::string>& fileNames, const ZQError& error)>;

    static constexpr std::string_view connectId = "UrlPostImg";
    static constexpr std::string_view boundary = "AaB03x";
    static constexpr double requestTime = 60.0;

    // Each picture is the bytes of one JPEG file.
    static std::shared_ptr<UrlPostImg> initWithImageData(std::vector<std::string> requestData,
                                                         ReplyContext context);
    void urlPostChangeImg(Block block) { urlPostImgBlock_ = std::move(block); }

    void NetWorkFinished(const kit::Value& result, const std::string& connectId) override;
    void NetWorkTimeoutWithConnectId(const std::string& connectId) override;

  private:
    explicit UrlPostImg(std::vector<std::string> requestData) : requestData_(std::move(requestData)) {}
    void setRequest(UrlRequest& request) const;
    std::string multipartBody() const;

    std::shared_ptr<UseUrlConnect> postConnect_;
    Block urlPostImgBlock_;
    std::vector<std::string> requestData_;
};

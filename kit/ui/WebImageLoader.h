#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/Image.h"

namespace kit {

// Pictures by URL: kept in memory by URL; a miss is fetched over HTTP(S) on a thread of its own
// and decoded there (JPEG only). The callback always runs on the main run loop: at once for a
// picture in memory, in a later turn after a fetch. A failure gives nullptr. Loads of a URL
// already on its way wait for that one fetch.
class WebImageLoader {
  public:
    using Completion = std::function<void(std::shared_ptr<Image>)>;

    static WebImageLoader& shared();

    // Call on the main run loop.
    void load(const std::string& url, Completion done);
    std::shared_ptr<Image> cachedImage(const std::string& url) const;
    void clearMemory();

  private:
    WebImageLoader() = default;
    void startFetch(const std::string& url);
    void finish(const std::string& url, std::shared_ptr<Image> image);

    std::map<std::string, std::shared_ptr<Image>> memory_;
    std::map<std::string, std::vector<Completion>> waiting_;
};

}  // namespace kit

/*
 * Keeps pictures in a map keyed by news name and circle id, which take writes and over reads.
 */
#include "circles/CirclePicturesTaken.h"

#include <map>
#include <utility>

#include "kit/foundation/ProcessMemory.h"
#include "ui/RecordNews.h"

namespace {

struct Taken {
    std::string replacedUrl;
    std::string jpeg;
};

// By news and circle.
std::map<std::pair<std::string, std::string>, Taken>& taken() {
    static kit::ProcessLocal<std::map<std::pair<std::string, std::string>, Taken>> pictures;
    return *pictures;
}

}  // namespace

void CirclePicturesTaken::take(const char* news, const kit::Value& socId, const std::string& replacedUrl,
                               const std::string& jpeg) {
    // A second picture for the same key overwrites the first. Storing comes before telling, so a
    // receiver that calls over already finds the new one.
    taken()[{news, socId.text()}] = Taken{replacedUrl, jpeg};
    RecordNews::tellValue(news, socId, jpeg);
}

std::optional<std::string> CirclePicturesTaken::over(const char* news, const kit::Value& socId,
                                                     const std::string& namedUrl) {
    const auto found = taken().find({news, socId.text()});
    // A mismatch returns nothing but leaves the entry in place.
    if (found == taken().end() || found->second.replacedUrl != namedUrl) {
        return std::nullopt;
    }
    return found->second.jpeg;
}

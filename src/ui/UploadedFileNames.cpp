#include "ui/UploadedFileNames.h"

#include <algorithm>
#include <string_view>

#include "net/UserTexts.h"
#include "ui/ZQShowMessage.h"

namespace {

bool isBlank(std::string_view name) {
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

}  // namespace

std::optional<std::string> UploadedFileNames::toSend(std::size_t uploadedPictures,
                                                     const std::optional<std::string>& fileNames) {
    if (uploadedPictures == 0) {
        return fileNames.value_or(std::string());
    }
    if (fileNames && namesEach(uploadedPictures, *fileNames)) {
        return fileNames;
    }
    ZQShowMessage::showMessage(UserTexts::uploadFailed);
    return std::nullopt;
}

bool UploadedFileNames::namesEach(std::size_t uploadedPictures, const std::string& fileNames) {
    std::size_t names = 0;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = fileNames.find(',', from);
        const std::string_view name = std::string_view(fileNames).substr(
            from, comma == std::string::npos ? std::string::npos : comma - from);
        if (isBlank(name)) {
            return false;
        }
        ++names;
        if (comma == std::string::npos) {
            return names == uploadedPictures;
        }
        from = comma + 1;
    }
}

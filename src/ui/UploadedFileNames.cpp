/*
 * Checks the comma-separated names an upload answered with against the number of pictures
 * uploaded, and passes them on only when the counts agree and no name is blank.
 */
#include "ui/UploadedFileNames.h"

#include <algorithm>

#include "kit/ui/Utf16.h"
#include "net/UserTexts.h"
#include "ui/ZQShowMessage.h"

std::optional<std::string> UploadedFileNames::toSend(std::size_t uploadedPictures,
                                                     const std::optional<std::string>& fileNames) {
    // With no pictures there is nothing to match, so a missing answer becomes an empty string
    // rather than a failure, and no toast appears.
    if (uploadedPictures == 0) {
        return fileNames.value_or(std::string());
    }
    return eachOf(uploadedPictures, fileNames) ? fileNames : std::nullopt;
}

std::optional<std::vector<std::string>> UploadedFileNames::eachOf(
    std::size_t uploadedPictures, const std::optional<std::string>& fileNames) {
    if (fileNames) {
        std::vector<std::string> names = split(*fileNames);
        const bool eachNamed = std::none_of(
            names.begin(), names.end(), [](const std::string& name) { return kit::Utf16::isBlank(name); });
        if (eachNamed && names.size() == uploadedPictures) {
            return names;
        }
    }
    ZQShowMessage::showMessage(UserTexts::uploadFailed);
    return std::nullopt;
}

// Empty pieces are kept so that eachOf() can reject them: "a,b" gives two names, "a," gives "a"
// and "", and an empty string gives one empty name.
std::vector<std::string> UploadedFileNames::split(const std::string& fileNames) {
    std::vector<std::string> names;
    std::size_t from = 0;
    for (std::size_t comma = fileNames.find(','); comma != std::string::npos;
         from = comma + 1, comma = fileNames.find(',', from)) {
        names.push_back(fileNames.substr(from, comma - from));
    }
    names.push_back(fileNames.substr(from));
    return names;
}

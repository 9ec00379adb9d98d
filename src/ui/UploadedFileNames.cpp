#include "ui/UploadedFileNames.h"

#include "ui/ZQShowMessage.h"

std::optional<std::string> UploadedFileNames::toSend(std::size_t uploadedPictures,
                                                     const std::optional<std::string>& fileNames) {
    if (fileNames && !fileNames->empty()) {
        return fileNames;
    }
    if (uploadedPictures == 0) {
        return std::string();
    }
    ZQShowMessage::showMessage("上传失败");
    return std::nullopt;
}

#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Judges the file names an accepted upload answered with against what was uploaded, before the
// command that names them goes out.
class UploadedFileNames {
  public:
    // The names to send: the answer's; none ("") when no picture went up and the answer names
    // none. When pictures went up and the answer names none, nothing could name them: the toast
    // "上传失败" and no names, so the caller sends nothing and keeps its pictures.
    static std::optional<std::string> toSend(std::size_t uploadedPictures,
                                             const std::optional<std::string>& fileNames);
};

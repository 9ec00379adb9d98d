#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Judges the file names an accepted upload answered with against what was uploaded, before the
// command that names them goes out.
class UploadedFileNames {
  public:
    // The names to send, as the answer gives them. With no picture uploaded: the answer's names,
    // none ("") when it names none. With pictures: the answer when eachOf() accepts it, else
    // nothing.
    static std::optional<std::string> toSend(std::size_t uploadedPictures,
                                             const std::optional<std::string>& fileNames);
    // One name for each uploaded picture, in order. An answer naming more or fewer (or a blank
    // name) names some picture wrongly or not at all, so the toast "上传失败" and no names: the
    // caller sends nothing and keeps its pictures.
    static std::optional<std::vector<std::string>> eachOf(std::size_t uploadedPictures,
                                                          const std::optional<std::string>& fileNames);

  private:
    static std::vector<std::string> split(const std::string& fileNames);
};

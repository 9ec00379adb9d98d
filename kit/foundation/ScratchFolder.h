#pragma once

#include <filesystem>
#include <string>

namespace kit {

// A fresh empty folder under the system's temporary folder, removed with all it holds when this
// goes: a scratch home or bundle that leaves nothing behind.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace kit

#pragma once

#include <httplib.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "BurstServer.h"

// The application server on loopback, answering from files: a command gets the reply named after
// its opType, an upload the upload reply, a GET the page file at its path. A reply is the file
// NAME.xml, or a sequence: the numbered files 1.xml, 2.xml, ... of the folder NAME, answered in
// turn and then the last one again. `{{server}}` in a reply or a page stands for the server's own
// address, so the pictures and pages it names are served here too; `{{fileNames}}` in the upload reply
// for one picture of the pages folder per uploaded file, so that what the application shows of
// its upload can be fetched.
class CannedServer {
  public:
    static constexpr const char* commandPath = "/vantu/modilb/appFunction";
    static constexpr const char* uploadPath = "/vantu/upload/uploadImgeList.action";
    // The reply to every upload, beside the command replies; '-' keeps it apart from any opType.
    static constexpr const char* uploadReplyName = "upload-reply";
    static constexpr const char* unknownCommandReply = "<rs><rt>1</rt></rs>";
    static constexpr const char* serverPlaceholder = "{{server}}";
    static constexpr const char* fileNamesPlaceholder = "{{fileNames}}";
    // The pictures under the pages folder that uploads are named after, in turn.
    static constexpr const char* uploadedPicturePrefix = "/vt/photo";
    static constexpr int uploadedPictureCount = 6;
    // Workers answering at once: a burst of commands (one a keystroke) and picture fetches.
    static constexpr std::size_t workerCount = 32;

    CannedServer(std::filesystem::path repliesFolder, std::filesystem::path pagesFolder);

    // The port bound on 127.0.0.1 (an ephemeral one for 0), or nothing when it cannot be bound.
    std::optional<int> bind(int port);
    // Serves until stop(); returns false when serving failed.
    bool listen();
    bool isRunning() const { return server_.is_running(); }
    void stop();

  private:
    void answerCommand(const httplib::Request& request, httplib::Response& response) const;
    void answerUpload(const httplib::Request& request, httplib::Response& response) const;
    std::string uploadedFileNames(const std::string& body) const;
    void answerPage(const httplib::Request& request, httplib::Response& response) const;
    std::optional<std::filesystem::path> pageFile(const std::string& path) const;
    // The reply of that name, its turn taken when it is a sequence.
    std::optional<std::string> reply(const std::string& name) const;
    static void replaceAll(std::string& text, std::string_view placeholder, const std::string& value);
    std::filesystem::path sequenceFile(const std::filesystem::path& folder, const std::string& name) const;
    static std::optional<std::string> readFile(const std::filesystem::path& path);

    BurstServer server_;
    std::filesystem::path replies_;
    std::filesystem::path pages_;
    std::string origin_;
    mutable std::mutex turnsMutex_;
    // How many times each sequence was answered.
    mutable std::map<std::string, std::size_t> turns_;
};

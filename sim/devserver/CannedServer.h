#pragma once

#include <httplib.h>

#include <filesystem>
#include <optional>
#include <string>

// The application server on loopback, answering from files: a command gets the reply file named
// after its opType, an upload a fixed reply, a GET the page file at its path.
class CannedServer {
  public:
    static constexpr const char* commandPath = "/vantu/modilb/appFunction";
    static constexpr const char* uploadPath = "/vantu/upload/uploadImgeList.action";
    // The reply to every upload, beside the command replies; '-' keeps it apart from any opType.
    static constexpr const char* uploadReplyFile = "upload-reply.xml";
    static constexpr const char* unknownCommandReply = "<rs><rt>1</rt></rs>";

    CannedServer(std::filesystem::path repliesFolder, std::filesystem::path pagesFolder);

    // The port bound on 127.0.0.1 (an ephemeral one for 0), or nothing when it cannot be bound.
    std::optional<int> bind(int port);
    // Serves until stop(); returns false when serving failed.
    bool listen();
    bool isRunning() const { return server_.is_running(); }
    void stop();

  private:
    void answerCommand(const httplib::Request& request, httplib::Response& response) const;
    void answerUpload(httplib::Response& response) const;
    void answerPage(const httplib::Request& request, httplib::Response& response) const;
    std::optional<std::filesystem::path> pageFile(const std::string& path) const;
    static std::optional<std::string> readFile(const std::filesystem::path& path);

    httplib::Server server_;
    std::filesystem::path replies_;
    std::filesystem::path pages_;
};

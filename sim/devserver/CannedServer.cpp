#include "CannedServer.h"

#include <fstream>
#include <sstream>

#include "OpTypeReader.h"
#include "kit/foundation/Log.h"

namespace {
constexpr const char* xmlType = "text/xml;charset=UTF-8";
constexpr const char* htmlType = "text/html;charset=UTF-8";
}  // namespace

CannedServer::CannedServer(std::filesystem::path repliesFolder, std::filesystem::path pagesFolder)
    : replies_(std::move(repliesFolder)), pages_(std::move(pagesFolder)) {
    // Headers and body go out in separate writes; without this each answer waits for a delayed ACK.
    server_.set_tcp_nodelay(true);
    server_.Post(commandPath,
                 [this](const auto& request, auto& response) { answerCommand(request, response); });
    // The client's multipart body has no line break after its closing boundary, which httplib's
    // own form reader refuses; the upload's type is hidden from it and the body taken raw.
    server_.set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
        if (request.path == uploadPath) {
            const_cast<httplib::Request&>(request).headers.erase("Content-Type");
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server_.Post(uploadPath,
                 [this](const httplib::Request&, httplib::Response& response) { answerUpload(response); });
    server_.Get(".*", [this](const auto& request, auto& response) { answerPage(request, response); });
}

std::optional<int> CannedServer::bind(int port) {
    if (port == 0) {
        int bound = server_.bind_to_any_port("127.0.0.1");
        return bound > 0 ? std::optional(bound) : std::nullopt;
    }
    return server_.bind_to_port("127.0.0.1", port) ? std::optional(port) : std::nullopt;
}

bool CannedServer::listen() {
    return server_.listen_after_bind();
}

void CannedServer::stop() {
    server_.stop();
}

void CannedServer::answerCommand(const httplib::Request& request, httplib::Response& response) const {
    std::optional<std::string> opType = OpTypeReader::read(request.body);
    std::optional<std::string> reply = opType ? readFile(replies_ / (*opType + ".xml")) : std::nullopt;
    kit::Log::line("command " + opType.value_or("(unreadable)") + (reply ? "" : " (no canned reply)"));
    response.set_content(reply.value_or(unknownCommandReply), xmlType);
}

void CannedServer::answerUpload(httplib::Response& response) const {
    std::optional<std::string> reply = readFile(replies_ / uploadReplyFile);
    kit::Log::line(std::string("upload") + (reply ? "" : " (no canned reply)"));
    response.set_content(reply.value_or(unknownCommandReply), xmlType);
}

void CannedServer::answerPage(const httplib::Request& request, httplib::Response& response) const {
    std::optional<std::filesystem::path> file = pageFile(request.path);
    std::optional<std::string> page = file ? readFile(*file) : std::nullopt;
    kit::Log::line("page " + request.path + (page ? "" : " (not found)"));
    if (!page) {
        response.status = 404;
        return;
    }
    response.set_content(*page, htmlType);
}

// Only files inside the pages folder: a path climbing out of it is not found.
std::optional<std::filesystem::path> CannedServer::pageFile(const std::string& path) const {
    std::error_code error;
    std::filesystem::path root = std::filesystem::canonical(pages_, error);
    if (error) {
        return std::nullopt;
    }
    std::filesystem::path file =
        std::filesystem::weakly_canonical(root / std::filesystem::path(path).relative_path(), error);
    auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (error || rootEnd != root.end() || !std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    return file;
}

std::optional<std::string> CannedServer::readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

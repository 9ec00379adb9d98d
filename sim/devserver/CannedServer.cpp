/*
 * Serves canned files over HTTP on loopback: posted commands and uploads are answered from the
 * replies folder, GETs from the pages folder, with placeholders filled in on the way out. The
 * constructor sets up the routes, then bind() must come before listen(), since it opens the socket
 * and fixes the address written into replies. Handlers run on several worker threads at once; the
 * turn counts are the state they change, and a mutex guards them.
 */
#include "CannedServer.h"

#include <algorithm>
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
    server_.new_task_queue = [] { return new httplib::ThreadPool(workerCount); };
    // An idle kept-alive connection holds a worker; it is let go soon so bursts find one free.
    server_.set_keep_alive_timeout(2);
    server_.Post(commandPath,
                 [this](const auto& request, auto& response) { answerCommand(request, response); });
    // The client's multipart body has no line break after its closing boundary, which httplib's
    // own form reader refuses; the upload's type is hidden from it and the body taken raw.
    server_.set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
        if (request.path == uploadPath) {
            const_cast<httplib::Request&>(request).headers.erase("Content-Type");
        }
        // Unhandled tells httplib to carry on with the registered routes, so this handler only
        // edits the request.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server_.Post(uploadPath,
                 [this](const auto& request, auto& response) { answerUpload(request, response); });
    server_.Get(".*", [this](const auto& request, auto& response) { answerPage(request, response); });
}

std::optional<int> CannedServer::bind(int port) {
    std::optional<int> bound;
    if (port == 0) {
        int any = server_.bind_to_any_port("127.0.0.1");
        bound = any > 0 ? std::optional(any) : std::nullopt;
    } else if (server_.bind_to_port("127.0.0.1", port)) {
        bound = port;
    }
    // The queue is widened only on a socket that was bound; a failure of either step is reported
    // alike, as nothing.
    if (!bound || !server_.widenListenQueue()) {
        return std::nullopt;
    }
    origin_ = "http://127.0.0.1:" + std::to_string(*bound);
    return bound;
}

bool CannedServer::listen() {
    return server_.listen_after_bind();
}

void CannedServer::stop() {
    server_.stop();
}

void CannedServer::answerCommand(const httplib::Request& request, httplib::Response& response) const {
    std::optional<std::string> opType = OpTypeReader::read(request.body);
    std::optional<std::string> reply = opType ? this->reply(*opType) : std::nullopt;
    kit::Log::line("command " + opType.value_or("(unreadable)") + (reply ? "" : " (no canned reply)"));
    // An unreadable body and an opType without a reply file get the same answer; only the log line
    // tells them apart.
    response.set_content(reply.value_or(unknownCommandReply), xmlType);
}

void CannedServer::answerUpload(const httplib::Request& request, httplib::Response& response) const {
    std::optional<std::string> reply = this->reply(uploadReplyName);
    if (reply) {
        // reply() has already filled in the server placeholder, so the names put in here must
        // carry the full address themselves.
        replaceAll(*reply, fileNamesPlaceholder, uploadedFileNames(request.body));
    }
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
    replaceAll(*page, serverPlaceholder, origin_);
    response.set_content(*page, htmlType);
}

// Only files inside the pages folder: a path climbing out of it is not found.
std::optional<std::filesystem::path> CannedServer::pageFile(const std::string& path) const {
    std::error_code error;
    std::filesystem::path root = std::filesystem::canonical(pages_, error);
    if (error) {
        return std::nullopt;
    }
    // relative_path() drops the leading slash; joined with an absolute path, root would be
    // replaced by it. weakly_canonical resolves `..` and links, and accepts a file that does not
    // exist.
    std::filesystem::path file =
        std::filesystem::weakly_canonical(root / std::filesystem::path(path).relative_path(), error);
    // Compares whole path components, not characters: with root /srv/pages, the file
    // /srv/pages-old/a stops at the second component and is refused, though its text begins with
    // the root's.
    auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (error || rootEnd != root.end() || !std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    return file;
}

std::optional<std::string> CannedServer::reply(const std::string& name) const {
    std::filesystem::path folder = replies_ / name;
    std::error_code error;
    // A folder wins over a NAME.xml of the same name, and asking for it uses up a turn.
    std::optional<std::string> text = std::filesystem::is_directory(folder, error)
                                          ? readFile(sequenceFile(folder, name))
                                          : readFile(replies_ / (name + ".xml"));
    if (!text) {
        return std::nullopt;
    }
    replaceAll(*text, serverPlaceholder, origin_);
    return text;
}

// One pass into a new string: a long list names the server thousands of times.
void CannedServer::replaceAll(std::string& text, std::string_view placeholder, const std::string& value) {
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, from)) {
        // The search resumes after the placeholder in the source text, so a placeholder inside
        // value is not expanded again. For `a{{server}}b`, at is 1 and from becomes 11, leaving b
        // for the final append.
        result.append(text, from, at - from).append(value);
        from = at + placeholder.size();
    }
    result.append(text, from);
    text = std::move(result);
}

// One name a file part of the multipart body, separated by commas.
std::string CannedServer::uploadedFileNames(const std::string& body) const {
    std::string names;
    int count = 0;
    for (std::size_t at = body.find("filename=\""); at != std::string::npos;
         at = body.find("filename=\"", at + 1)) {
        // Wraps around after uploadedPictureCount files: counts 0 to 5 give 1.jpg to 6.jpg, and
        // the seventh file gets 1.jpg again.
        std::string picture = std::to_string(count % uploadedPictureCount + 1) + ".jpg";
        names += (count++ == 0 ? "" : ",") + origin_ + uploadedPicturePrefix + picture;
    }
    return names;
}

std::filesystem::path CannedServer::sequenceFile(const std::filesystem::path& folder,
                                                 const std::string& name) const {
    std::size_t turn = 0;
    {
        std::lock_guard lock(turnsMutex_);
        // A name not seen before starts at 0, so its first turn is 1. The lock gives simultaneous
        // requests different turns; the file lookup below needs no lock.
        turn = ++turns_[name];
    }
    auto numbered = [&](std::size_t number) { return folder / (std::to_string(number) + ".xml"); };
    std::size_t last = 0;
    std::error_code error;
    // Counts up to the turn or the last file before a gap. With files 1 to 3, turn 2 gives 2.xml
    // and turn 5 gives 3.xml; with only 1 and 3, it stays at 1.xml.
    while (last < turn && std::filesystem::exists(numbered(last + 1), error)) {
        ++last;
    }
    // An empty folder leaves last at 0; 1.xml is then named anyway, and readFile finds nothing
    // there.
    return numbered(std::max<std::size_t>(last, 1));
}

std::optional<std::string> CannedServer::readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << file.rdbuf();
    // An empty file gives an empty string, which callers treat as found.
    return content.str();
}

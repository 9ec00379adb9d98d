/*
 * Runs an HTTP server on a loopback thread of its own and plays the application server for a test.
 * Handlers run on httplib's threads: each records the request under `mutex_` and wakes the main
 * run loop. Commands and uploads then go through `resolve`, which may hold them in a stall, and
 * through `answer`, which sends or drops the reply; pages are answered directly from `pages_`. The
 * test sets replies and reads the records from outside, so both sides meet at `mutex_`, and
 * `released_` wakes stalled handlers. The destructor stops the server before it puts back the
 * earlier held-request counter.
 */
#include "tests/support/FakeServer.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Settings.h"
#include "sim/commands/XmlCommandReader.h"
#include "tests/support/MultipartReader.h"

namespace {
constexpr const char* uploadContentType = "X-Upload-Content-Type";
}

FakeServer::FakeServer(bool keepConnections) {
    // A dropped connection fails the server's own write; that must not end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    // A maximum of 1 closes a connection after its first answer; the large number in effect leaves
    // a kept connection open for a whole test.
    server_.set_keep_alive_max_count(keepConnections ? 100000 : 1);
    // An idle kept-alive connection holds its server thread, and stopping waits for it.
    server_.set_keep_alive_timeout(1);
    // Headers and body go out in separate writes; without this each answer waits for a delayed ACK.
    server_.set_tcp_nodelay(true);
    server_.Post(commandPath,
                 [this](const auto& request, auto& response) { handleCommand(request, response); });
    // httplib's own multipart reader wants a line break after the closing boundary, which the
    // client does not send; the upload is taken raw and read here instead.
    server_.set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
        if (request.path == uploadPath) {
            auto& writable = const_cast<httplib::Request&>(request);
            std::string contentType = request.get_header_value("Content-Type");
            writable.headers.erase("Content-Type");
            // Under another name the content type no longer marks the request as multipart for
            // httplib, so the body stays whole in `request.body`. `handleUpload` reads the type
            // back from this header.
            writable.headers.emplace(uploadContentType, contentType);
        }
        // Unhandled lets the normal routing go on to the handlers registered here.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server_.Post(uploadPath,
                 [this](const auto& request, auto& response) { handleUpload(request, response); });
    server_.Get(".*", [this](const auto& request, auto& response) { handlePage(request, response); });
    // Binding comes before the thread starts, because `port_` must be known for `baseUrl` and for
    // the socket lookups done by the handlers.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    previousHeld_ = kit::PendingWork::setHeldByServer([this] { return stalledCount(); });
    kit::Settings::shared().set("server.baseUrl", baseUrl());
    kit::Settings::shared().set("recordPages.baseUrl", baseUrl());
}

FakeServer::~FakeServer() {
    stop();
    kit::PendingWork::setHeldByServer(std::move(previousHeld_));
}

std::string FakeServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void FakeServer::stop() {
    {
        // The flag changes under the lock, so a handler cannot test its wait condition, miss the
        // change and then sleep through the notification. The lock is given up before the join,
        // since handlers need it to finish.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    // After the join the thread is no longer joinable, so a second call, such as the destructor's
    // after a test's own `stop`, skips this block.
    if (thread_.joinable()) {
        // stop() is only heard once the server is listening.
        while (!server_.is_running()) {
            std::this_thread::yield();
        }
        server_.stop();
        thread_.join();
    }
}

// Replaces the reply for requests still to come. A request already stalled sees the new reply only
// when `releaseStalled` makes it look again.
void FakeServer::reply(const std::string& opType, FakeReply reply) {
    std::lock_guard lock(mutex_);
    replies_[opType] = std::move(reply);
}

void FakeServer::replyToUploads(FakeReply reply) {
    std::lock_guard lock(mutex_);
    // Uploads share the map with commands; the control character that starts `uploadKey` keeps
    // them apart from ordinary opTypes.
    replies_[uploadKey] = std::move(reply);
}

void FakeServer::page(const std::string& path, std::string body) {
    std::lock_guard lock(mutex_);
    pages_[path] = std::move(body);
}

void FakeServer::releaseStalled() {
    {
        std::lock_guard lock(mutex_);
        // A counter rather than a flag frees just the requests stalled so far. One that began to
        // stall at count 2 goes on at 3, while one that arrives afterwards starts from 3 and waits
        // for 4.
        ++releaseCount_;
        // Released now, not when their threads wake: a client settling meanwhile waits for them.
        stalledNow_.clear();
    }
    released_.notify_all();
}

std::size_t FakeServer::stalledCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::ranges::count_if(
        stalledNow_, [this](const auto& stalled) { return !clientHungUp(stalled.second); }));
}

// A client that cancels closes its connection before it stops counting the request as awaited,
// and on loopback the hang-up is already on this side when its close returns: the count is exact.
bool FakeServer::clientHungUp(int clientPort) const {
    const int socket = socketOf(port_, clientPort);
    // With no socket left on the server's side, nobody can be waiting for the answer.
    if (socket < 0) {
        return true;
    }
    pollfd watched{socket, POLLRDHUP, 0};
    // A timeout of 0 only looks and never blocks, which matters because `stalledCount` calls this
    // with the lock held. POLLRDHUP reports that the peer closed its sending side.
    return ::poll(&watched, 1, 0) > 0 && (watched.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

FakeReply FakeServer::replyFor(const std::string& opType) const {
    // Takes no lock itself: the caller must hold `mutex_`, as `resolve` does, and locking again
    // here would deadlock.
    auto found = replies_.find(opType);
    return found != replies_.end() ? found->second : FakeReply::httpStatus(404, "");
}

void FakeServer::answerStalled(const std::string& opType, std::size_t nth, FakeReply answer) {
    {
        std::lock_guard lock(mutex_);
        // The answer is kept under the request's arrival number, so it may be set before that
        // request arrives; `resolve` then finds it and does not wait.
        stalledAnswers_[{opType, nth}] = std::move(answer);
        stalledNow_.erase({opType, nth});
    }
    released_.notify_all();
}

FakeReply FakeServer::resolve(std::unique_lock<std::mutex>& lock, const std::string& key, std::size_t nth,
                              int clientPort) {
    const std::pair<std::string, std::size_t> request{key, nth};
    FakeReply reply = replyFor(key);
    if (reply.kind != FakeReply::Kind::stall) {
        return reply;
    }
    // Remembers the count on arrival, so that only a later release ends this stall.
    std::size_t releaseAtStart = releaseCount_;
    const auto answered = [&] {
        return stopping_ || releaseCount_ != releaseAtStart || stalledAnswers_.contains(request);
    };
    if (!answered()) {
        stalledNow_.emplace(request, clientPort);
        // Waiting gives up the lock, so other requests are recorded and the test can set replies
        // meanwhile. The erase below matters when `stop` ends the wait, as that leaves the entry
        // in place.
        released_.wait(lock, answered);
        stalledNow_.erase(request);
    }
    // Stopping comes first, then an answer chosen for this very request, then whatever is now set
    // for its key.
    if (auto chosen = stalledAnswers_.find(request); chosen != stalledAnswers_.end() && !stopping_) {
        return chosen->second;
    }
    // The reply is read again after the wait: a test that stalls a command, sets an xml reply and
    // releases gets that xml. If a stall is still set, the connection is closed, so one release
    // never leads to a second wait.
    reply = stopping_ ? FakeReply::close() : replyFor(key);
    return reply.kind == FakeReply::Kind::stall ? FakeReply::close() : reply;
}

bool FakeServer::arrivedOnReusedConnection(const httplib::Request& request) {
    // `insert` reports false for a port already in the set: the first request from port 40001
    // gives false here, the second true. The caller must hold `mutex_`.
    return !clientPorts_.insert(request.remote_port).second;
}

void FakeServer::answer(const FakeReply& reply, const httplib::Request& request,
                        httplib::Response& response) const {
    // Runs after the handler has given up the lock, so a slow reply delays its own request and not
    // the others.
    std::this_thread::sleep_for(reply.delay);
    if (reply.kind == FakeReply::Kind::drop) {
        closeUnanswered(request, port_);
        return;
    }
    send(reply, response);
}

void FakeServer::closeUnanswered(const httplib::Request& request, int serverPort) {
    // Shut down, the socket carries nothing more, and httplib then closes it.
    if (const int socket = socketOf(serverPort, request.remote_port); socket >= 0) {
        ::shutdown(socket, SHUT_RDWR);
    }
}

int FakeServer::socketOf(int serverPort, int clientPort) {
    // httplib does not show a handler its socket: it is the one from the server's port to the
    // request's client port.
    auto portOf = [](int (*name)(int, sockaddr*, socklen_t*), int fd) {
        sockaddr_in address{};
        socklen_t length = sizeof(address);
        // Descriptors that are files or sockets of another family yield 0, which matches no real
        // port.
        bool inet =
            name(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0 && address.sin_family == AF_INET;
        return inet ? ntohs(address.sin_port) : 0;
    };
    // On Linux this directory has one entry for each open descriptor of the process, named by its
    // number.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::atoi(entry.path().filename().c_str());
        // Both ends must match, since a client in this process holds the mirrored socket. With
        // server port 5000 and client port 40001, the server's socket has 5000 as its own port and
        // 40001 as its peer's; the client's has them the other way round.
        if (portOf(::getsockname, fd) == serverPort && portOf(::getpeername, fd) == clientPort) {
            return fd;
        }
    }
    return -1;
}

void FakeServer::send(const FakeReply& reply, httplib::Response& response) {
    if (reply.kind == FakeReply::Kind::close) {
        // Promises one byte of body and then fails to provide it, so the headers go out and the
        // connection breaks. The reply's status is not used on this path.
        response.set_content_provider(1, "text/xml",
                                      [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        return;
    }
    response.status = reply.status;
    response.set_content(reply.body, "text/xml;charset=UTF-8");
}

void FakeServer::wakeMainLoop() {
    // An empty task is enough to turn the loop, so that a wait such as `waitForArrivals` looks at
    // its condition again.
    kit::RunLoop::main().post([] {});
}

void FakeServer::handleCommand(const httplib::Request& request, httplib::Response& response) {
    ReceivedCommand command;
    command.raw = request.body;
    command.contentType = request.get_header_value("Content-Type");
    // A body that cannot be read as a command is still recorded, with its raw text and content
    // type.
    if (std::optional<XmlCommandReader::Command> read = XmlCommandReader::read(request.body)) {
        command.opType = std::move(read->opType);
        command.fields = std::move(read->fields);
    }
    std::unique_lock lock(mutex_);
    command.reusedConnection = arrivedOnReusedConnection(request);
    // Numbers arrivals from 0 for each opType, matching the `nth` of `answerStalled`.
    const std::size_t nth = arrivals_[command.opType]++;
    // Recorded before `resolve`, so a test can wait for a command to arrive while it is stalled
    // and then choose its answer.
    commands_.push_back(command);
    wakeMainLoop();
    const FakeReply reply = resolve(lock, command.opType, nth, request.remote_port);
    lock.unlock();
    answer(reply, request, response);
}

void FakeServer::handleUpload(const httplib::Request& request, httplib::Response& response) {
    ReceivedUpload upload;
    upload.raw = request.body;
    upload.contentType = request.get_header_value(uploadContentType);
    upload.contentLength = request.get_header_value("Content-Length");
    // A body that does not split into parts is recorded with an empty list; its raw text is still
    // there to look at.
    upload.parts = MultipartReader::read(upload.contentType, upload.raw).value_or(std::vector<UploadPart>{});
    std::unique_lock lock(mutex_);
    upload.reusedConnection = arrivedOnReusedConnection(request);
    const std::size_t nth = arrivals_[uploadKey]++;
    uploads_.push_back(std::move(upload));
    wakeMainLoop();
    const FakeReply reply = resolve(lock, uploadKey, nth, request.remote_port);
    lock.unlock();
    answer(reply, request, response);
}

void FakeServer::handlePage(const httplib::Request& request, httplib::Response& response) {
    ReceivedGet get{request.target, {request.headers.begin(), request.headers.end()}};
    std::lock_guard lock(mutex_);
    // The result is not needed, but the call notes the port, so a later command on the same
    // connection counts as reusing it.
    arrivedOnReusedConnection(request);
    gets_.push_back(std::move(get));
    wakeMainLoop();
    // Looks up the path without its query, while the record keeps the full target: "/a.html?id=3"
    // is answered by the page set for "/a.html".
    auto found = pages_.find(request.path);
    if (found == pages_.end()) {
        response.status = 404;
        return;
    }
    response.set_content(found->second, "text/html;charset=UTF-8");
}

std::vector<ReceivedCommand> FakeServer::commands() const {
    std::lock_guard lock(mutex_);
    return commands_;
}

std::vector<ReceivedCommand> FakeServer::commands(const std::string& opType) const {
    std::lock_guard lock(mutex_);
    std::vector<ReceivedCommand> matching;
    for (const auto& command : commands_) {
        if (command.opType == opType) {
            matching.push_back(command);
        }
    }
    return matching;
}

std::vector<std::string> FakeServer::fieldValues(const std::string& opType, const std::string& field) const {
    std::vector<std::string> values;
    // `commands` takes the lock and returns a copy, so this method must not hold the lock itself.
    for (const auto& command : commands(opType)) {
        values.push_back(command.field(field));
    }
    return values;
}

std::vector<ReceivedUpload> FakeServer::uploads() const {
    std::lock_guard lock(mutex_);
    return uploads_;
}

std::vector<ReceivedGet> FakeServer::gets() const {
    std::lock_guard lock(mutex_);
    return gets_;
}

bool FakeServer::waitForArrivals(const std::string& what, const std::function<std::size_t()>& arrived,
                                 std::size_t count, double realSeconds) {
    // More arrivals than asked for also satisfy the wait. `arrived` takes the lock on each call,
    // so callers must not hold it.
    if (kit::RunLoop::main().runUntil([&] { return arrived() >= count; }, realSeconds)) {
        return true;
    }
    // This marks the test as failed without leaving it, so callers should heed the returned false.
    ADD_FAILURE() << arrived() << " of the " << count << " awaited " << what << " arrived within "
                  << realSeconds << " s of real time";
    return false;
}

bool FakeServer::waitForCommands(const std::string& opType, std::size_t count, double realSeconds) {
    return waitForArrivals(
        "`" + opType + "` commands", [&] { return commands(opType).size(); }, count, realSeconds);
}

bool FakeServer::waitForUploads(std::size_t count, double realSeconds) {
    return waitForArrivals(
        "uploads", [&] { return uploads().size(); }, count, realSeconds);
}

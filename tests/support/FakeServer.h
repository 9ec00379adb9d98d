#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "kit/foundation/PendingWork.h"
#include "tests/support/FakeReply.h"
#include "tests/support/ReceivedCommand.h"
#include "tests/support/ReceivedGet.h"
#include "tests/support/ReceivedUpload.h"

// The application server on loopback, started in the test process on an ephemeral port. It
// points the settings "server.baseUrl" and "recordPages.baseUrl" at itself, records every
// command, upload and page request as it arrived, and answers each from what the test set.
// Unset commands get HTTP 404 with an empty body.
class FakeServer {
  public:
    // keepConnections lets a client reuse its connection; off, every answer closes it, so that
    // stopping never waits for an idle client.
    explicit FakeServer(bool keepConnections = false);
    ~FakeServer();
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    std::string baseUrl() const;

    void reply(const std::string& opType, FakeReply reply);
    void replyToUploads(FakeReply reply);
    void page(const std::string& path, std::string body);
    // Stalled requests answer with what is set for them now (closing when that is still a stall).
    void releaseStalled();
    // How many requests are stalled now with their client still waiting: the client settles with
    // those still unanswered. One whose client hung up (a killed process's) is not counted.
    std::size_t stalledCount() const;
    // The `nth` (from 0) command of that opType, stalled or about to stall, answers with `answer`,
    // so that a test answers stalled requests in the order it chooses.
    void answerStalled(const std::string& opType, std::size_t nth, FakeReply answer);
    // Releases stalled requests by closing them and stops serving.
    void stop();

    std::vector<ReceivedCommand> commands() const;
    std::vector<ReceivedCommand> commands(const std::string& opType) const;
    // The texts one field took in the commands of an opType, in the order they arrived. Requests
    // sent side by side may arrive in either order, so tests look for a value among them.
    std::vector<std::string> fieldValues(const std::string& opType, const std::string& field) const;
    std::vector<ReceivedUpload> uploads() const;
    std::vector<ReceivedGet> gets() const;

    // Turns the main run loop until that many commands of the opType (or uploads) arrived; at the
    // bound it fails the test, saying how many came, and returns false.
    bool waitForCommands(const std::string& opType, std::size_t count = 1, double realSeconds = 30.0);
    bool waitForUploads(std::size_t count = 1, double realSeconds = 30.0);

    static constexpr const char* commandPath = "/vantu/modilb/appFunction";
    static constexpr const char* uploadPath = "/vantu/upload/uploadImgeList.action";

  private:
    void handleCommand(const httplib::Request& request, httplib::Response& response);
    void handleUpload(const httplib::Request& request, httplib::Response& response);
    void handlePage(const httplib::Request& request, httplib::Response& response);
    // Waits out a stall and gives the reply to send to the `nth` request of that key; the lock is
    // held on entry and exit.
    FakeReply resolve(std::unique_lock<std::mutex>& lock, const std::string& key, std::size_t nth,
                      int clientPort);
    // Whether a request from that client port came on a connection that carried one before.
    bool arrivedOnReusedConnection(const httplib::Request& request);
    // Sends the reply, or closes the request's connection unanswered for a drop.
    void answer(const FakeReply& reply, const httplib::Request& request, httplib::Response& response) const;
    FakeReply replyFor(const std::string& opType) const;
    static void send(const FakeReply& reply, httplib::Response& response);
    static void closeUnanswered(const httplib::Request& request, int serverPort);
    // The server's socket of the connection from that client port, or -1 when there is none.
    static int socketOf(int serverPort, int clientPort);
    bool clientHungUp(int clientPort) const;
    static void wakeMainLoop();
    bool waitForArrivals(const std::string& what, const std::function<std::size_t()>& arrived,
                         std::size_t count, double realSeconds);

    static constexpr const char* uploadKey = "\x01upload";

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::size_t releaseCount_ = 0;
    // The requests waiting out a stall that nothing has released yet, with their client ports.
    std::map<std::pair<std::string, std::size_t>, int> stalledNow_;
    kit::PendingWork::HeldCount previousHeld_;
    bool stopping_ = false;
    std::map<std::string, FakeReply> replies_;
    std::map<std::pair<std::string, std::size_t>, FakeReply> stalledAnswers_;
    std::map<std::string, std::size_t> arrivals_;
    std::set<int> clientPorts_;
    std::map<std::string, std::string> pages_;
    std::vector<ReceivedCommand> commands_;
    std::vector<ReceivedUpload> uploads_;
    std::vector<ReceivedGet> gets_;
};

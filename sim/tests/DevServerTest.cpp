/*
 * Tests the canned server over real HTTP on the loopback address, comparing whole response bodies.
 * The fixture writes a small folder of replies and pages, binds a free port, lets the server
 * listen on a thread of its own and connects a client to that port, in this order. Commands are
 * posted to one path and told apart by the opType in their XML, while pages and uploads are
 * reached by their own paths.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "CannedServer.h"
#include "kit/foundation/Sandbox.h"
#include "kit/foundation/ScratchFolder.h"

namespace {

// Parent folders are made first because an ofstream does not create them. A failed write is not
// reported here; it would show as a wrong reply later.
void writeFile(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << content;
}

std::string command(const std::string& opType) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><request><opType>" + opType +
           "</opType><userPhone>13800138000</userPhone></request>";
}

// A server on a free port over a small folder of replies and pages.
class DevServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        writeFile(folder / "replies" / "phoneLogin.xml", "<rs><rt>0</rt><userId>7</userId></rs>");
        writeFile(folder / "replies" / (std::string(CannedServer::uploadReplyName) + ".xml"),
                  "<rs><rt>0</rt><fileNames>{{fileNames}}</fileNames></rs>");
        // A folder named after the opType, in place of a file, holds a sequence: 1.xml is the
        // first answer and 2.xml the second.
        for (int page = 1; page <= 2; ++page) {
            writeFile(folder / "replies" / "getPostBySocId" / (std::to_string(page) + ".xml"),
                      "<rs><page>" + std::to_string(page) + "</page></rs>");
        }
        writeFile(folder / "replies" / "getTopicBanner.xml", "<rs><pic>{{server}}/vt/a.jpg</pic></rs>");
        writeFile(folder / "pages" / "sns" / "userinfo", R"({"headimgurl":"{{server}}/vt/h.jpg"})");
        writeFile(folder / "pages" / "vantu" / "show" / "sport.action", "<html>week</html>");
        // Lies just outside the replies folder, exactly where the opType "../secret" would lead if
        // it were followed as a path.
        writeFile(folder / "secret.xml", "<secret/>");
        // Port 0 lets the system choose; the port returned is needed by the client and by
        // origin().
        port = server.bind(0);
        ASSERT_TRUE(port);
        serving = std::thread([this] { server.listen(); });
        client.emplace("127.0.0.1", *port);
    }
    void TearDown() override {
        // A short test can end before the thread has begun to listen. Stopping at that point could
        // come too early and leave join waiting, so the loop yields until the server runs. If
        // binding failed, no thread was started and both the loop and the join are passed over.
        while (serving.joinable() && !server.isRunning()) {
            std::this_thread::yield();
        }
        server.stop();
        if (serving.joinable()) {
            serving.join();
        }
    }

    std::string post(const std::string& body) {
        auto result = client->Post(CannedServer::commandPath, body, "text/xml");
        return result && result->status == 200 ? result->body : "(failed)";
    }

    kit::ScratchFolder scratch{"devserver"};
    const std::filesystem::path& folder = scratch.path();
    // Members are built in order of declaration and destroyed in reverse, so the scratch folder
    // exists before the server and outlives it.
    CannedServer server{folder / "replies", folder / "pages"};
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(*port); }

    std::optional<int> port;
    std::thread serving;
    std::optional<httplib::Client> client;
};

TEST_F(DevServerTest, AnswersEachCommandFromTheReplyFileOfItsOpType) {
    struct Case {
        const char* what;
        std::string body;
        std::string reply;
    };
    // post returns a body only on status 200, so the four refused cases also prove that an unknown
    // command is answered as a normal response, not as an HTTP error.
    const Case cases[] = {
        {"canned opType", command("phoneLogin"), "<rs><rt>0</rt><userId>7</userId></rs>"},
        {"opType without a file", command("getWeekSportsDiary"), CannedServer::unknownCommandReply},
        {"opType climbing out of the folder", command("../secret"), CannedServer::unknownCommandReply},
        {"body that is no command", "phoneLogin", CannedServer::unknownCommandReply},
        {"command without opType", "<request><userPhone>1</userPhone></request>",
         CannedServer::unknownCommandReply},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(post(c.body), c.reply) << c.what;
    }
}

TEST_F(DevServerTest, AnswersASequenceInTurnThenItsLastReplyAgain) {
    // Two files and four requests: the answers are 1, 2, then 2 again for each further request.
    for (const char* page : {"1", "2", "2", "2"}) {
        EXPECT_EQ(post(command("getPostBySocId")), std::string("<rs><page>") + page + "</page></rs>");
    }
}

TEST_F(DevServerTest, NamesItsOwnAddressAndAPictureForEachUploadedFile) {
    EXPECT_EQ(post(command("getTopicBanner")), "<rs><pic>" + origin() + "/vt/a.jpg</pic></rs>");
    // The query string plays no part in finding the page file, and {{server}} is filled in for
    // pages as it is for replies.
    auto page = client->Get("/sns/userinfo?access_token=t1");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->body, R"({"headimgurl":")" + origin() + R"(/vt/h.jpg"})");

    // As the client sends it: no line break after the closing boundary.
    std::string part = "Content-Type: image/jpg\r\n\r\n\xff\xd8\xff\xd9\r\n";
    // Two parts must give two names. They are numbered by the server, photo1 and photo2, not taken
    // from the file names 0.jpg and 1.jpg.
    std::string body =
        "--b0\r\nContent-Disposition: form-data; name=\"file0\"; filename=\"0.jpg\"\r\n" + part +
        "--b0\r\nContent-Disposition: form-data; name=\"file1\"; filename=\"1.jpg\"\r\n" + part + "--b0--";
    auto result = client->Post(CannedServer::uploadPath, body, "multipart/form-data; boundary=b0");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "<rs><rt>0</rt><fileNames>" + origin() + "/vt/photo1.jpg," + origin() +
                                "/vt/photo2.jpg</fileNames></rs>");
}

TEST_F(DevServerTest, KeepsAnsweringABurstOfCommandsOnConnectionsKeptOpen) {
    // One client a keystroke, each keeping its connection open after its answer as the
    // application's transfers do, until every command of the burst was answered.
    constexpr int burst = 24;
    // Sized beforehand so that each thread writes its own element and no lock is needed.
    std::vector<std::string> replies(burst);
    std::latch everyoneAnswered(burst);
    std::vector<std::thread> senders;
    for (int i = 0; i < burst; ++i) {
        senders.emplace_back([&, i] {
            httplib::Client keyed("127.0.0.1", *port);
            keyed.set_keep_alive(true);
            // A request left without an answer fails after 3 seconds. The thread then still
            // reaches the latch, so the test reports a failure instead of hanging.
            keyed.set_read_timeout(3, 0);
            auto result = keyed.Post(CannedServer::commandPath, command("phoneLogin"), "text/xml");
            replies[i] = result && result->status == 200
                             ? result->body
                             : "(failed " + httplib::to_string(result.error()) + ")";
            // The client lives until this lambda ends, so waiting here keeps its connection open
            // until all 24 have their result. A server whose workers each stay with one open
            // connection would run out of them with fewer than 24.
            everyoneAnswered.arrive_and_wait();
        });
    }
    for (std::thread& sender : senders) {
        sender.join();
    }
    for (const std::string& reply : replies) {
        EXPECT_EQ(reply, "<rs><rt>0</rt><userId>7</userId></rs>");
    }
}

}  // namespace

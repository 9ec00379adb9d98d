#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "CannedServer.h"
#include "kit/foundation/Sandbox.h"

namespace {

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
        writeFile(folder / "replies" / CannedServer::uploadReplyFile,
                  "<rs><rt>0</rt><fileNames>u.jpg</fileNames></rs>");
        writeFile(folder / "pages" / "vantu" / "show" / "sport.action", "<html>week</html>");
        writeFile(folder / "secret.xml", "<secret/>");
        std::optional<int> port = server.bind(0);
        ASSERT_TRUE(port);
        serving = std::thread([this] { server.listen(); });
        client.emplace("127.0.0.1", *port);
    }
    void TearDown() override {
        while (serving.joinable() && !server.isRunning()) {
            std::this_thread::yield();
        }
        server.stop();
        if (serving.joinable()) {
            serving.join();
        }
        std::filesystem::remove_all(folder);
    }

    std::string post(const std::string& body) {
        auto result = client->Post(CannedServer::commandPath, body, "text/xml");
        return result && result->status == 200 ? result->body : "(failed)";
    }

    std::filesystem::path folder = kit::Sandbox::makeFreshFolder("devserver");
    CannedServer server{folder / "replies", folder / "pages"};
    std::thread serving;
    std::optional<httplib::Client> client;
};

TEST_F(DevServerTest, AnswersEachCommandFromTheReplyFileOfItsOpType) {
    struct Case {
        const char* what;
        std::string body;
        std::string reply;
    };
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

TEST_F(DevServerTest, AnswersAnUploadWithTheCannedUploadReply) {
    // As the client sends it: no line break after the closing boundary.
    std::string body =
        "--b0\r\nContent-Disposition: form-data; name=\"file0\"; filename=\"0.jpg\"\r\n"
        "Content-Type: image/jpg\r\n\r\n\xff\xd8\xff\xd9\r\n--b0--";
    auto result = client->Post(CannedServer::uploadPath, body, "multipart/form-data; boundary=b0");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "<rs><rt>0</rt><fileNames>u.jpg</fileNames></rs>");
}

TEST_F(DevServerTest, ServesPagesByPathAndNothingOutsideTheirFolder) {
    auto page = client->Get("/vantu/show/sport.action?userId=7");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->body, "<html>week</html>");

    for (const char* path :
         {"/vantu/show/none.action", "/%2e%2e/secret.xml", "/vantu/%2e%2e/%2e%2e/secret.xml"}) {
        auto refused = client->Get(path);
        ASSERT_TRUE(refused) << path;
        EXPECT_NE(refused->status, 200) << path;
        EXPECT_EQ(refused->body.find("secret"), std::string::npos) << path;
    }
}

}  // namespace

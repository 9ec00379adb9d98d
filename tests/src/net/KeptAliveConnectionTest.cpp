#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "NetFixture.h"
#include "net/ReplyContext.h"
#include "net/UrlPostImg.h"
#include "net/UseUrlConnect.h"
#include "net/XmlCommand.h"

namespace {

// A server that keeps connections alive and closes one, unanswered, under a request.
class KeptAliveConnection : public NetFixture {
  protected:
    void SetUp() override {
        NetFixture::SetUp();
        server.reset();
        server = std::make_unique<FakeServer>(true);
        server->reply("warm", FakeReply::xml("<rs><rt>0</rt></rs>"));
        server->reply("updateUserHead", FakeReply::drop());
        server->replyToUploads(FakeReply::drop());
    }

    // Sends a command and waits for its answer or failure.
    void command(const std::string& opType) {
        const std::size_t calls = delegate->calls();
        auto connect = UseUrlConnect::initConnecWithRequestXml(XmlCommand(opType).field("userId", "7").text(),
                                                               std::nullopt, delegate, opType,
                                                               ReplyContext::of(delegate));
        connect->connect();
        waitFor([&] { return delegate->calls() > calls; });
    }
    void upload() {
        const std::size_t before = uploadErrors.size();
        auto uploader = UrlPostImg::initWithImageData(
            {"\xFF\xD8\xFF\xD9"}, ReplyContext::writeOfStoredUser(ReplyContext::sideBySide));
        uploader->urlPostChangeImg([this](const std::optional<std::string>&, const ZQError& error) {
            uploadErrors.push_back(error.code);
        });
        waitFor([&] { return uploadErrors.size() > before; });
    }

    // Warms a connection, then sends what is dropped, until a drop came on a reused connection:
    // a request may also go to a worker that has no connection yet, or whose connection a busy
    // machine left idle too long, so enough attempts are made that all of them missing does not
    // happen. Each drop reached the server once and was reported as a failure.
    void expectEachDropArrivesOnce(const std::function<void()>& sendDropped,
                                   const std::function<std::vector<bool>()>& arrivals,
                                   const std::function<std::size_t()>& failures) {
        constexpr std::size_t attempts = 40;
        bool reused = false;
        for (std::size_t attempt = 1; attempt <= attempts && !reused; ++attempt) {
            command("warm");
            sendDropped();
            std::vector<bool> arrived = arrivals();
            ASSERT_EQ(arrived.size(), attempt)
                << "a command whose connection closed unanswered was sent again";
            EXPECT_EQ(failures(), attempt);
            reused = arrived.back();
        }
        EXPECT_TRUE(reused) << "no drop came on a kept-alive connection";
    }

    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::vector<int> uploadErrors;
};

TEST_F(KeptAliveConnection, ACommandWhoseConnectionClosedUnansweredIsSentOnceAndFails) {
    expectEachDropArrivesOnce([&] { command("updateUserHead"); },
                              [&] {
                                  std::vector<bool> reused;
                                  for (const auto& received : server->commands("updateUserHead")) {
                                      reused.push_back(received.reusedConnection);
                                  }
                                  return reused;
                              },
                              [&] { return delegate->failed.size(); });
}

TEST_F(KeptAliveConnection, AnUploadWhoseConnectionClosedUnansweredIsSentOnceAndFails) {
    expectEachDropArrivesOnce(
        [&] { upload(); },
        [&] {
            std::vector<bool> reused;
            for (const auto& received : server->uploads()) {
                reused.push_back(received.reusedConnection);
            }
            return reused;
        },
        [&] {
            return static_cast<std::size_t>(
                std::count_if(uploadErrors.begin(), uploadErrors.end(), [](int code) { return code != 0; }));
        });
}

TEST_F(KeptAliveConnection, AnsweredCommandsReuseTheirConnection) {
    // A request may go to a worker without a connection yet, so reuse is looked for over a few.
    for (int sent = 0; sent < 10; ++sent) {
        command("warm");
    }
    auto received = server->commands("warm");
    EXPECT_TRUE(std::any_of(received.begin(), received.end(),
                            [](const auto& command) { return command.reusedConnection; }));
    EXPECT_EQ(delegate->finished.size(), 10u);
}

}  // namespace

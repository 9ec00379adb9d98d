/*
 * Lets UrlInfomation fetch a person's record from the fixture's fake server and collects what its
 * block receives. Each test sets the server's reply first, then creates the fetcher, attaches the
 * block and waits for a delivery. The block gets a record for any result code and nil when the
 * request fails.
 */
#include "net/UrlInfomation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "NetFixture.h"
#include "store/ZQFileCenter.h"

namespace {

class PersonRecord : public NetFixture {
  protected:
    // The user has to be stored before a fetcher is created, as the id "12" is sent as userId in
    // the command.
    void SetUp() override {
        NetFixture::SetUp();
        UserInfo me;
        me.userId = "12";
        ZQFileCenter::sharedFileCenter().saveUserInfo(me);
    }

    // Nil deliveries are collected too, so a failure counts as one entry.
    void attach(const std::shared_ptr<UrlInfomation>& fetcher) {
        fetcher->netWorkGetInfomation(
            [this](const std::shared_ptr<ZQAllInformationInfo>& info) { delivered.push_back(info); });
    }

    std::vector<std::shared_ptr<ZQAllInformationInfo>> delivered;
    // What asks for the records, as a screen would.
    std::shared_ptr<int> asker = std::make_shared<int>(0);
};

TEST_F(PersonRecord, OwnRecordAsksWithFriendIdZeroAndPassesAnyResultCode) {
    // The code 1 is chosen to show that the record is delivered anyway; judging the code is left
    // to the receiver.
    server->reply("getAllInformationById", FakeReply::xml("<rs><rt>1</rt><fanscount>4</fanscount></rs>"));
    auto fetcher = UrlInfomation::init(ReplyContext::of(asker));
    attach(fetcher);
    waitFor([&] { return delivered.size() == 1; });
    ASSERT_TRUE(delivered[0]);
    EXPECT_EQ(delivered[0]->rt, kit::Value("1"));
    EXPECT_EQ(delivered[0]->fanscount, kit::Value("4"));
    using Fields = std::vector<std::pair<std::string, std::string>>;
    // Compares the whole list, so the order of the fields and the absence of others are checked as
    // well.
    EXPECT_EQ(server->commands("getAllInformationById").at(0).fields,
              (Fields{{"userId", "12"}, {"friendId", "0"}}));
}

TEST_F(PersonRecord, PersonRequestReplacesTheOwnOneAndDeliversOnlyThePerson) {
    server->reply("getAllInformationById", FakeReply::xml("<rs><rt>0</rt><userId>answer</userId></rs>"));
    auto fetcher = UrlInfomation::initWithPersonId(ReplyContext::of(asker));
    fetcher->requestPersonInformation("88", ReplyContext::of(asker));
    attach(fetcher);
    waitFor([&] { return !delivered.empty(); });
    // Waits on after the first delivery, so that an answer to the replaced request would show up
    // as a second one.
    settle();
    ASSERT_EQ(delivered.size(), 1u);
    // The replaced request may still reach the server, before or after the person's: they race.
    const auto sent = server->commands("getAllInformationById");
    // One or two commands may have arrived, in either order, so the person's is looked up by its
    // friendId and not by position.
    const auto person = std::find_if(sent.begin(), sent.end(), [](const ReceivedCommand& command) {
        return command.field("friendId") == "88";
    });
    ASSERT_NE(person, sent.end());
    EXPECT_EQ(person->field("userId"), "12");
}

TEST_F(PersonRecord, FailureDeliversNil) {
    // The server closes the connection instead of answering. The block must still be called, with
    // nil, and the user sees no toast.
    server->reply("getAllInformationById", FakeReply::close());
    auto fetcher = UrlInfomation::init(ReplyContext::of(asker));
    attach(fetcher);
    waitFor([&] { return delivered.size() == 1; });
    EXPECT_FALSE(delivered[0]);
    EXPECT_TRUE(toasts.empty());
}

}  // namespace

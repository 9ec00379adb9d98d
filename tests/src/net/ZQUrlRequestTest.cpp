#include "net/ReplyContext.h"
#include "net/ZQUrlRequest.h"

#include <gtest/gtest.h>

#include "NetFixture.h"
#include "kit/foundation/Weakly.h"
#include "net/XmlCommand.h"
#include "records/ZQPersonInfo.h"
#include "records/ZQRtInfo.h"

namespace {

// What one block call carried, reduced to text. An unset listIds means no list came, while an
// empty vector means a list without items. In the same way an unset recordRt means no record, and
// an empty one a record without a code.
struct Delivery {
    ZQError error;
    std::optional<std::vector<std::string>> listIds;
    std::optional<std::string> recordRt;
};

// Stands for a screen that keeps no reference to its request.
struct Screen : std::enable_shared_from_this<Screen> {
    std::vector<Delivery> deliveries;
};

class BlockRequest : public NetFixture {
  protected:
    // Copies the texts out at once, so a delivery stays comparable after the records are gone. The
    // block reaches the screen through the weak wrapper and does nothing once the screen no longer
    // exists.
    template <class Record>
    void attach(const std::shared_ptr<ZQUrlRequest<Record>>& request, const std::shared_ptr<Screen>& screen) {
        request->requestResult(kit::weakly(screen, [](Screen& self, const ZQError& error, const auto& list,
                                                      const std::shared_ptr<Record>& record) {
            Delivery delivery{error, std::nullopt, std::nullopt};
            if (list) {
                delivery.listIds.emplace();
                for (const auto& item : *list) {
                    delivery.listIds->push_back(item->userId.text());
                }
            }
            if (record) {
                delivery.recordRt = record->rt.text();
            }
            self.deliveries.push_back(delivery);
        }));
    }

    // The command of that opType as a block request of records, answered for the stored user
    // whoever waits for it.
    template <class Record = ZQPersonInfo>
    static std::shared_ptr<ZQUrlRequest<Record>> requestOf(const std::string& opType,
                                                           std::optional<std::string> target, bool itemList) {
        return ZQUrlRequest<Record>::initWithRequestBody(
            XmlCommand(opType).text(), std::move(target), opType, itemList,
            ReplyContext::writeOfStoredUser(ReplyContext::sideBySide));
    }

    // What the screen is handed for one getMembers request of that mode, the only delivery.
    Delivery deliveryOf(std::optional<std::string> target, bool itemList) {
        // Cleared first because the wait looks for a count of 1, which an earlier delivery would
        // already satisfy. The request itself is a temporary and lives on until it has answered.
        screen->deliveries.clear();
        attach(requestOf("getMembers", std::move(target), itemList), screen);
        waitFor([&] { return screen->deliveries.size() == 1; });
        return screen->deliveries[0];
    }

    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
};

// The ids 3, 1, 2 are in neither rising nor falling order, so any sorting on the way would show.
// List mode hands over no single record.
TEST_F(BlockRequest, ListModeDeliversOneRecordPerItemInOrder) {
    server->reply("getMembers",
                  FakeReply::xml("<rs><members><item><userId>3</userId></item><item><userId>1</userId>"
                                 "</item><item><userId>2</userId></item></members></rs>"));
    auto request = requestOf("getMembers", "members", true);
    attach(request, screen);
    waitFor([&] { return screen->deliveries.size() == 1; });
    const Delivery& delivery = screen->deliveries[0];
    EXPECT_EQ(delivery.error.code, 0);
    EXPECT_EQ(delivery.error.domain, "连接成功");
    EXPECT_EQ(delivery.listIds, (std::vector<std::string>{"3", "1", "2"}));
    EXPECT_FALSE(delivery.recordRt);
}

// Without a target the items directly under the root form the list and the rt beside them is not
// an item. Code 0 with no items gives an empty list, but code 1 gives one record that has the code
// and no user id, so a list caller can still see the refusal.
TEST_F(BlockRequest, WholeReplyListsHoldTheItemsOnlyAndARefusalHoldsItsCode) {
    const struct {
        const char* reply;
        std::vector<std::string> userIds;
        std::vector<std::string> codes;
    } cases[] = {
        {"<rs><rt>0</rt><item><userId>3</userId></item><item><userId>1</userId></item></rs>",
         {"3", "1"},
         {"", ""}},
        {"<rs><rt>0</rt></rs>", {}, {}},
        {"<rs><rt>1</rt></rs>", {""}, {"1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        server->reply("getMembers", FakeReply::xml(c.reply));
        // Stays unset until a list arrives, so an empty list still counts as delivered and ends
        // the wait.
        std::optional<ZQUrlRequest<ZQPersonInfo>::RecordList> delivered;
        auto request = requestOf("getMembers", std::nullopt, true);
        request->requestResult([&](const ZQError&, const auto& list, const auto&) { delivered = list; });
        waitFor([&] { return delivered.has_value(); });
        ASSERT_TRUE(delivered);
        std::vector<std::string> userIds;
        std::vector<std::string> codes;
        for (const auto& record : *delivered) {
            userIds.push_back(record->userId.text());
            codes.push_back(record->rt.text());
        }
        EXPECT_EQ(userIds, c.userIds);
        EXPECT_EQ(codes, c.codes);
    }
}

// The request succeeded, so the error code is 0 although the server answered 1. A caller has to
// read the record's rt to learn of the refusal.
TEST_F(BlockRequest, SingleModeDeliversTheRecordWhateverItsResultCode) {
    server->reply("joinSoc", FakeReply::xml("<rs><rt>1</rt></rs>"));
    auto request = requestOf<ZQRtInfo>("joinSoc", std::nullopt, false);
    request->requestResult([&](const ZQError& error, const auto& list,
                               const std::shared_ptr<ZQRtInfo>& record) {
        // The empty vector only marks that a list was present; its contents do not matter for this
        // check.
        screen->deliveries.push_back({error, list ? std::optional(std::vector<std::string>{}) : std::nullopt,
                                      record ? std::optional(record->rt.text()) : std::nullopt});
    });
    waitFor([&] { return screen->deliveries.size() == 1; });
    EXPECT_EQ(screen->deliveries[0].error.code, 0);
    EXPECT_EQ(screen->deliveries[0].recordRt, "1");
    EXPECT_FALSE(screen->deliveries[0].listIds);
}

// A closed connection leaves both the list and the record unset, so a block has to look at the
// error before it uses either.
TEST_F(BlockRequest, FailureGivesCodeOneAndNothingElseInBothModes) {
    server->reply("getMembers", FakeReply::close());
    for (bool itemList : {true, false}) {
        SCOPED_TRACE(itemList);
        const Delivery delivery = deliveryOf(std::nullopt, itemList);
        EXPECT_EQ(delivery.error.code, 1);
        EXPECT_EQ(delivery.error.domain, "与服务器连接失败");
        EXPECT_FALSE(delivery.listIds);
        EXPECT_FALSE(delivery.recordRt);
    }
}

TEST_F(BlockRequest, DroppedRequestStillCompletesButAGoneScreenHearsNothing) {
    server->reply("joinSoc", FakeReply::xml("<rs><rt>0</rt></rs>"));
    auto kept = std::make_shared<Screen>();
    auto gone = std::make_shared<Screen>();
    std::weak_ptr<Screen> goneWeak = gone;
    // The braces hold copies of both pointers, but only until the loop ends. After it, the reset
    // below drops the last owner of the second screen, unless a request holds it.
    for (const auto& target : {kept, gone}) {
        auto request = requestOf("joinSoc", std::nullopt, false);
        attach(request, target);
    }
    gone.reset();
    EXPECT_TRUE(goneWeak.expired()) << "the request must hold its screen weakly";
    // The gone screen cannot report anything, so its command is awaited at the server, and the
    // settle then lets its completion run against the expired screen.
    waitFor([&] { return kept->deliveries.size() == 1 && server->commands("joinSoc").size() == 2; });
    settle();
    EXPECT_EQ(kept->deliveries[0].recordRt, "0");
}

// The target exists but is empty, which is no failure: list mode gets a list without items, record
// mode a record without values. The rt of 0 lies outside the target, so the record's code is empty
// and not 0.
TEST_F(BlockRequest, NilResultGivesAnEmptyRecordOrAnEmptyList) {
    server->reply("getMembers", FakeReply::xml("<rs><rt>0</rt><members></members></rs>"));
    for (bool itemList : {true, false}) {
        SCOPED_TRACE(itemList);
        const Delivery delivery = deliveryOf("members", itemList);
        EXPECT_EQ(delivery.error.code, 0);
        if (itemList) {
            EXPECT_EQ(delivery.listIds, std::vector<std::string>{});
        } else {
            EXPECT_EQ(delivery.recordRt, "");
        }
    }
}

// A well-formed document whose root is not `rs` (a maintenance page) is no list: a list request
// fails, and a record request gets a record without a code, which reads as a refusal.
TEST_F(BlockRequest, ADocumentThatIsNoReplyOfTheServerIsNoList) {
    server->reply("getMembers",
                  FakeReply::xml("<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><p>维护中</p>"
                                 "<item><userId>9</userId></item></body></html>"));
    // The item with user id 9 inside the page must not be taken for a member. List mode reports
    // code 1 with no list, while record mode reports 0 and a record whose code is empty.
    for (bool itemList : {true, false}) {
        SCOPED_TRACE(itemList);
        const Delivery delivery = deliveryOf(std::nullopt, itemList);
        EXPECT_EQ(delivery.error.code, itemList ? 1 : 0);
        EXPECT_FALSE(delivery.listIds);
        EXPECT_EQ(delivery.recordRt, itemList ? std::nullopt : std::optional<std::string>(""));
    }
}

}  // namespace

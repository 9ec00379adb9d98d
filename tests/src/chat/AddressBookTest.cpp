/*
 * Follows the user from the menu to the address-book screen, which uploads the phone's contacts
 * with getPhoneBook and lists the users the server matched, and on to a person's page. Contacts,
 * the access answer and the server's replies must be set before the screen is opened, because
 * opening it sends the upload. openBook() returns once the command has arrived, and openBookRead()
 * also waits until the reply has been read. The failure tests check that the loading image gives
 * way to the no-content image.
 */
#include <gtest/gtest.h>

#include "chat/AddressBookViewController.h"
#include "chat/SeekTypeViewController.h"
#include "tests/src/chat/MessagesFixture.h"
#include "tests/support/UnusableCodeReply.h"
#include "ui/GuildInteractionCell.h"

namespace {

using Contacts = std::vector<kit::AddressBookContact>;

// Builds one matched user as the reply lists it. The name and id go in unescaped, so they must not
// contain markup characters. A sex of "0" is shown as female.
std::string matched(const char* id, const char* name, const char* sex = "1") {
    return MessagesFixture::item(std::string("<userId>") + id + "</userId><userName>" + name +
                                 "</userName><userSex>" + sex +
                                 "</userSex><userSign>签名</userSign><userHead></userHead>"
                                 "<masterState>1</masterState>");
}

class AddressBook : public MessagesFixture {
  protected:
    SeekTypeViewController& openMenu() {
        return push(fromStoryboard<SeekTypeViewController>("SeekTypeViewController"));
    }
    // The menu's second row, once the address-book screen is on top.
    AddressBookViewController* openBook() {
        // The count is taken before the row is tapped, so a second opening waits for its own
        // upload: with one already sent, it waits for two.
        std::size_t asked = sent("getPhoneBook");
        EXPECT_TRUE(ui().selectRow("tableView", 1));
        // EXPECT is used because a fatal gtest assertion cannot stand in a function that returns a
        // value. The result may therefore be null, and callers check it.
        EXPECT_TRUE(
            waitFor([&] { return dynamic_cast<AddressBookViewController*>(device.topScreen()) != nullptr; }));
        EXPECT_TRUE(server().waitForCommands("getPhoneBook", asked + 1));
        return dynamic_cast<AddressBookViewController*>(device.topScreen());
    }
    // The command without a body is no command the server can name.
    std::vector<ReceivedCommand> unnamedCommands() { return server().commands(""); }
    AddressBookViewController* openBookRead() {
        // The observer must exist before the screen opens, or a fast reply could be announced
        // unseen. The announcement also comes for a reply that cannot be parsed, so this helper
        // serves that test too.
        auto read = device.observe("parserPhoneBookFriend");
        AddressBookViewController* book = openBook();
        EXPECT_TRUE(waitFor([&] { return !read->empty(); }));
        return book;
    }
};

TEST_F(AddressBook, TheMenuShowsItsTwoRowsWithoutRedDots) {
    SeekTypeViewController& menu = openMenu();
    for (int row : {0, 1}) {
        auto* cell = dynamic_cast<GuildInteractionCell*>(
            menu.tableView->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0)).get());
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->titleLab->text(), menu.itemsArray[static_cast<std::size_t>(row)]);
        EXPECT_TRUE(cell->remindImg->hidden);
    }
    EXPECT_EQ(menu.itemsArray, (std::vector<std::string>{"搜索好友", "添加通讯录好友"}));
}

TEST_F(AddressBook, EveryNumberOfEveryContactIsUploadedWithTheContactsName) {
    // Each number becomes an item of its own, so the first contact appears twice and Li, who has
    // no number, not at all. The three name parts are joined without spaces, and a nameless
    // contact keeps an empty name. In the request &, < and > are escaped but the apostrophe is
    // not, and numbers keep their spaces, plus signs and hyphens.
    kit::AddressBook::shared().setContacts(Contacts{
        {"张", "", "三", {"138 0000 0001", "+86-139-0000-0002"}},
        {"", "", "", {"110"}},
        {"Li", "<&>", "Lei", {}},
        {"O'", "", "Neil & Co", {"1<2>3"}},
    });
    openMenu();
    openBook();
    EXPECT_EQ(lastCommand("getPhoneBook").raw,
              "<request><opType>getPhoneBook</opType><phoneBook>"
              "<item><name>张三</name><phone>138 0000 0001</phone></item>"
              "<item><name>张三</name><phone>+86-139-0000-0002</phone></item>"
              "<item><name></name><phone>110</phone></item>"
              "<item><name>O'Neil &amp; Co</name><phone>1&lt;2&gt;3</phone></item>"
              "</phoneBook><userId>12</userId></request>");
    EXPECT_EQ(kit::AddressBook::shared().timesAsked(), 1);
}

TEST_F(AddressBook, RefusedAccessUploadsAnEmptyBookAndTheUserIsAskedOnce) {
    // The book is not empty, so the empty phoneBook in the request can only come from the refusal.
    kit::AddressBook::shared().setContacts(Contacts{{"张", "", "三", {"138"}}});
    kit::AddressBook::shared().setUserAnswer(false);
    server().reply("getPhoneBook", FakeReply::xml(reply("<rt>0</rt>")));
    openMenu();
    AddressBookViewController* book = openBookRead();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(lastCommand("getPhoneBook").raw,
              "<request><opType>getPhoneBook</opType><phoneBook></phoneBook><userId>12</userId></request>");
    EXPECT_FALSE(book->showLoad->noContentImage()->hidden);
    EXPECT_TRUE(book->showLoad->loadImage()->hidden);

    // Back and again: the book is read anew into a new screen, the stored answer reused.
    ASSERT_TRUE(ui().tap("backBtn"));
    // The answer is switched to yes, yet timesAsked() must stay at 1: the second opening may not
    // ask again.
    kit::AddressBook::shared().setUserAnswer(true);
    AddressBookViewController* again = openBook();
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(sent("getPhoneBook"), 2u);
    EXPECT_EQ(kit::AddressBook::shared().timesAsked(), 1);
}

TEST_F(AddressBook, ABookWithoutAListOpensTheScreenWithAnEmptyRequest) {
    // No list at all differs from an empty one: an empty book still sends getPhoneBook, while this
    // sends an empty body.
    kit::AddressBook::shared().setContacts(std::nullopt);
    openMenu();
    // openBook() cannot be used here, because it waits for a getPhoneBook command that must not
    // come.
    ASSERT_TRUE(ui().selectRow("tableView", 1));
    ASSERT_TRUE(
        waitFor([&] { return dynamic_cast<AddressBookViewController*>(device.topScreen()) != nullptr; }));
    ASSERT_TRUE(waitFor([&] { return !unnamedCommands().empty(); }));
    EXPECT_EQ(unnamedCommands().back().raw, "");
    EXPECT_EQ(sent("getPhoneBook"), 0u);
}

TEST_F(AddressBook, MatchedUsersAreListedInReplyOrder) {
    kit::AddressBook::shared().setContacts(Contacts{{"张", "", "三", {"138"}}});
    server().reply("getPhoneBook", FakeReply::xml(reply(matched("31", "李雷", "0") + matched("32", "Amy"))));
    openMenu();
    AddressBookViewController* book = openBookRead();
    ASSERT_NE(book, nullptr);
    kit::TableView& table = *book->tableView;
    ASSERT_EQ(table.totalRows(), 2);
    EXPECT_EQ(rowName(table, 0), "李雷");
    EXPECT_EQ(rowName(table, 1), "Amy");
    EXPECT_EQ(inRow<kit::ImageView>(table, 0, "sexImage")->displayText(), "female");
    EXPECT_EQ(inRow(table, 1, "detailLabel")->text(), "签名");
    // The top line belongs to the first row alone, so the second row must lack the view entirely.
    EXPECT_TRUE(inRow<kit::ImageView>(table, 0, "lineTop"));
    EXPECT_FALSE(inRow<kit::ImageView>(table, 1, "lineTop"));
    EXPECT_TRUE(book->showLoad->noContentImage()->hidden);
    EXPECT_TRUE(book->showLoad->loadImage()->hidden);
    // masterState is read but fills nothing.
    EXPECT_TRUE(book->addressArray()[0]->c_State.isNil());
}

TEST_F(AddressBook, AFailedUploadShowsTheToastAndNoContent) {
    server().reply("getPhoneBook", FakeReply::stall());
    openMenu();
    AddressBookViewController* book = openBook();
    ASSERT_NE(book, nullptr);
    EXPECT_FALSE(book->showLoad->loadImage()->hidden);
    // The server holds the request open, so the failure comes only when the clock moves on by 15.
    // openBook() has already made sure the request was on its way by then.
    device.advance(15);
    ASSERT_TRUE(waitFor([] { return toastShown("网络不给力"); }));
    EXPECT_TRUE(book->showLoad->loadImage()->hidden);
    EXPECT_FALSE(book->showLoad->noContentImage()->hidden);
    // The channel must be free again after the failure, or it would still count as busy.
    EXPECT_FALSE(book->addressChannel->isInFlight());
}

// The book sent without network can still be matched: pulling the list down sends it again, and
// its answer takes the place of what was shown.
TEST_F(AddressBook, AFailedUploadIsSentAgainByPullingTheListDown) {
    kit::AddressBook::shared().setContacts(Contacts{{"张", "", "三", {"138"}}});
    server().reply("getPhoneBook", FakeReply::close());
    openMenu();
    AddressBookViewController* book = openBook();
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(waitFor([] { return toastShown("网络不给力"); }));
    EXPECT_FALSE(book->showLoad->noContentImage()->hidden);

    // The working reply replaces the failing one before the first pull, so both pulls below
    // succeed.
    server().reply("getPhoneBook", FakeReply::xml(reply(matched("31", "李雷"))));
    // The first pull follows the failure and the second follows a success. The row count must be 1
    // both times, which shows that a new answer replaces the old rows instead of adding to them.
    for (std::size_t asked : {2u, 3u}) {
        // A new observer for each round starts empty. Reusing the first would end the second wait
        // at once.
        auto read = device.observe("parserPhoneBookFriend");
        ASSERT_TRUE(ui().pull("tableView", kit::UiDriver::Pull::Down));
        ASSERT_TRUE(server().waitForCommands("getPhoneBook", asked));
        // Each repeat must carry exactly the body of the first upload.
        EXPECT_EQ(lastCommand("getPhoneBook").raw, server().commands("getPhoneBook").at(0).raw);
        ASSERT_TRUE(waitFor([&] { return !read->empty(); }));
        ASSERT_EQ(book->tableView->totalRows(), 1) << asked;
    }
    EXPECT_EQ(rowName(*book->tableView, 0), "李雷");
    EXPECT_TRUE(book->showLoad->noContentImage()->hidden);
}

TEST_F(AddressBook, AnUnreadableReplyTakesTheLoadingDown) {
    server().reply("getPhoneBook", FakeReply::xml("<html>"));
    openMenu();
    AddressBookViewController* book = openBookRead();
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->showLoad->loadImage()->hidden);
    EXPECT_FALSE(book->showLoad->noContentImage()->hidden);
}

// One answer to the request for a person's record. The toast is either the busy text or empty, and
// empty means that the busy text must not appear.
struct PersonCase {
    const char* name;
    FakeReply answer;
    bool opens;
    const char* toast;
};

class AddressBookPerson : public AddressBook, public ::testing::WithParamInterface<PersonCase> {};

TEST_P(AddressBookPerson, ARowOpensThePersonPageByTheScreensOwnSegue) {
    const PersonCase& c = GetParam();
    server().reply("getPhoneBook", FakeReply::xml(reply(matched("12", "跑者"))));
    server().reply("getAllInformationById", c.answer);
    openMenu();
    AddressBookViewController* book = openBookRead();
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(ui().selectRow("tableView", 0));
    // Checked right after the tap, as the loading image is up only until the answer has been
    // handled.
    EXPECT_FALSE(book->showLoad->loadImage()->hidden);
    // The user's own row is treated like any other.
    ASSERT_TRUE(awaitPersonRecord("12"));
    // Whatever the answer, the loading image must go. Its disappearance marks the point from which
    // the top screen can be judged.
    ASSERT_TRUE(waitFor([&] { return book->showLoad->loadImage()->hidden; }));
    if (c.opens) {
        EXPECT_EQ(personPageUserId(), "12");
    } else {
        EXPECT_EQ(device.topScreen(), book);
    }
    // Compares two truth values, so the test fails both when an expected toast is missing and when
    // an unexpected one shows.
    EXPECT_EQ(toastShown("系统忙"), std::string(c.toast) == "系统忙");
}

// Three cases are written out and one is added for each reply that UnusableCodeReply supplies. A
// closed connection opens nothing and shows no busy toast, whereas an unusable code is treated
// like the refusal with code 1.
INSTANTIATE_TEST_SUITE_P(Answers, AddressBookPerson,
                         ::testing::ValuesIn(UnusableCodeReply::appendedTo(
                             std::vector<PersonCase>{
                                 PersonCase{"found", FakeReply::xml("<rs><rt>0</rt><userId>12</userId></rs>"),
                                            true, ""},
                                 PersonCase{"busy", FakeReply::xml("<rs><rt>1</rt></rs>"), false, "系统忙"},
                                 PersonCase{"failed", FakeReply::close(), false, ""}},
                             // No usable code is the refusal the screen tells.
                             [](const UnusableCodeReply& unusable) {
                                 return PersonCase{unusable.name, unusable.reply, false, "系统忙"};
                             })),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Drives a logged-in phone from a script against a fake server and compares the one address-book
 * request it uploads, character for character.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScriptedPhone.h"
#include "kit/services/AddressBook.h"

namespace {

class AddressBookSimTest : public ::testing::Test, protected ScriptedPhone {
  protected:
    // The address book is one shared object, so contacts given here could otherwise still be there
    // for a later test in the same process.
    void TearDown() override { kit::AddressBook::shared().resetDevice(); }
};

// From the circles hub's "寻找新的朋友" to the address book's friends, with the contacts given.
TEST_F(AddressBookSimTest, TheContactsGivenAreUploadedOneItemANumberUnderTheirWholeName) {
    FakeServer& server = device.server();
    server.reply("phoneLogin",
                 FakeReply::xml("<rs><rt>0</rt><userId>1001</userId><userName>晨跑者</userName></rs>"));
    // The slash in 欧阳/修 is dropped on upload. The comma gives that contact two numbers, hence two
    // items; 阿杰 has an empty number and gets none.
    run(std::string(loginScript) +
        "tab 0\nwait 1\nrow tableView 1 0\nwait 1\n"
        "contacts 欧阳/修 \"138 0000 0001\",139-0000-0002 \"Li Lei\" 13700000003 阿杰 \"\"\n"
        "row tableView 1\nwait 1\n");
    ASSERT_EQ(server.commands("getPhoneBook").size(), 1u);
    EXPECT_EQ(server.commands("getPhoneBook").front().raw,
              "<request><opType>getPhoneBook</opType><phoneBook>"
              "<item><name>欧阳修</name><phone>138 0000 0001</phone></item>"
              "<item><name>欧阳修</name><phone>139-0000-0002</phone></item>"
              "<item><name>Li Lei</name><phone>13700000003</phone></item>"
              "</phoneBook><userId>1001</userId></request>");
}

}  // namespace

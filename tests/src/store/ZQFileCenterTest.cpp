/*
 * Checks how ZQFileCenter keeps one user in userInfo.plist: merging saves, handing out copies,
 * remembering the user id and reporting files it cannot read or replace. The fixture points the
 * sandbox at a scratch folder, the cases act through the shared center, and fileEntries() reads
 * the outcome with the plist library, so a mistake in the center's own reading cannot hide one in
 * its writing. The center is shared between cases, so what it remembers must follow the home and
 * the file.
 */
#include "store/ZQFileCenter.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "kit/foundation/PropertyList.h"
#include "kit/foundation/Sandbox.h"
#include "kit/foundation/ScratchFolder.h"

namespace {

using Entries = std::map<std::string, std::string>;

class ZQFileCenterTest : public ::testing::Test {
  protected:
    // Some cases call this again halfway. It names the same folder again and deletes nothing
    // itself, so those cases must overwrite what they saved before.
    void SetUp() override { kit::Sandbox::setHome(home_.path()); }

    kit::ScratchFolder home_{"filecenter-test"};

    std::filesystem::path file() const { return kit::Sandbox::documentsPath() / "userInfo.plist"; }

    // The file's string entries, read with the plist library itself.
    Entries fileEntries() const {
        std::ifstream in(file(), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        plist_t root = nullptr;
        plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
        Entries entries;
        // A file that does not parse leaves root null. The case is then marked failed, and the
        // empty map makes its comparison fail too.
        if (!root || plist_get_node_type(root) != PLIST_DICT) {
            ADD_FAILURE() << "userInfo.plist is not a dictionary property list";
            plist_free(root);
            return entries;
        }
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(root, &iterator);
        char* key = nullptr;
        plist_t item = nullptr;
        // The library sets item to null after the last entry, which ends the loop. The key is a
        // copy to be freed here, while item still belongs to root.
        for (plist_dict_next_item(root, iterator, &key, &item); item;
             plist_dict_next_item(root, iterator, &key, &item)) {
            EXPECT_EQ(plist_get_node_type(item), PLIST_STRING) << key;
            // Stays null when the node is not a string, so such an entry is reported above and
            // recorded as "".
            char* text = nullptr;
            plist_get_string_val(item, &text);
            entries[key] = text ? text : "";
            free(text);
            free(key);
        }
        free(iterator);
        plist_free(root);
        return entries;
    }

    ZQFileCenter& center = ZQFileCenter::sharedFileCenter();
};

const Entries fullUser{{"userId", "12"},    {"userName", "abc"},   {"userPhone", "13800000000"},
                       {"bgPic", "bg.jpg"}, {"userHead", "h.jpg"}, {"sign", "run"},
                       {"realName", "Li"}};

// Fields without an entry keep their initial value, which is how a case says "not given" as
// opposed to "". An entry whose name is not in fields() is dropped silently.
UserInfo userFrom(const Entries& entries) {
    UserInfo info;
    for (const auto& field : UserInfo::fields()) {
        auto found = entries.find(std::string(field.name));
        if (found != entries.end()) {
            info.*field.member = found->second;
        }
    }
    return info;
}

TEST_F(ZQFileCenterTest, FirstSaveFillsMissingFieldsWithDefaults) {
    EXPECT_TRUE(center.saveUserInfo(userFrom({{"userId", "12"}, {"userName", "abc"}, {"rt", "0"}})));

    // Comparing the whole map also proves that rt was not written, though it was given.
    EXPECT_EQ(fileEntries(), (Entries{{"userId", "12"},
                                      {"userName", "abc"},
                                      {"userPhone", " "},
                                      {"bgPic", "0"},
                                      {"userHead", "0"},
                                      {"sign", ""},
                                      {"realName", ""}}));
}

TEST_F(ZQFileCenterTest, LaterSavesReplaceOnlyTheFieldsGiven) {
    struct Case {
        std::string label;
        Entries given;
        Entries changes;
    };
    // The expected file is fullUser overlaid with the row's changes, so an empty third column
    // means the save must alter nothing.
    const std::vector<Case> cases{
        {"signature only", {{"sign", "new sign"}}, {{"sign", "new sign"}}},
        {"empty name is a value", {{"userName", ""}}, {{"userName", ""}}},
        {"nothing given", {}, {}},
        {"result code is never stored", {{"rt", "1"}, {"userHead", "x.jpg"}}, {{"userHead", "x.jpg"}}},
        {"another login", fullUser, {}},
    };
    for (const auto& c : cases) {
        SetUp();
        // Resets the file for the row: fullUser names all seven stored fields, so nothing of the
        // row before survives.
        ASSERT_TRUE(center.saveUserInfo(userFrom(fullUser)));
        EXPECT_TRUE(center.saveUserInfo(userFrom(c.given))) << c.label;
        Entries expected = fullUser;
        for (const auto& [key, value] : c.changes) {
            expected[key] = value;
        }
        EXPECT_EQ(fileEntries(), expected) << c.label;
    }
}

// A reply element with children reflects as a dictionary or a list, which the file never holds.
TEST_F(ZQFileCenterTest, AFieldWithoutTextKeepsTheStoredValue) {
    // Carries the same userId as fullUser, so the second half of the case is a merge for one user
    // and not a change of user.
    UserInfo withChildren = userFrom({{"userId", "12"}});
    withChildren.userName = kit::Value(kit::Value::Dictionary{{"first", kit::Value("Li")}});
    withChildren.sign = kit::Value(kit::Value::Array{kit::Value("a"), kit::Value("b")});

    ASSERT_TRUE(center.saveUserInfo(withChildren));
    Entries firstSave = fileEntries();
    // The size has to be checked first: operator[] below would insert "" for a missing key and
    // pass.
    EXPECT_EQ(firstSave.size(), 7u);
    EXPECT_EQ(firstSave["userName"], "");
    EXPECT_EQ(firstSave["sign"], "");

    SetUp();
    ASSERT_TRUE(center.saveUserInfo(userFrom(fullUser)));
    // Values that are not text count as not given: "abc" and "run" stay, where the first save fell
    // back to the defaults.
    ASSERT_TRUE(center.saveUserInfo(withChildren));
    EXPECT_EQ(fileEntries(), fullUser);
}

TEST_F(ZQFileCenterTest, LoadGivesEachCallerItsOwnCopy) {
    ASSERT_TRUE(center.saveUserInfo(userFrom(fullUser)));

    auto first = center.loadUserInfo();
    auto second = center.loadUserInfo();
    ASSERT_TRUE(first && second);
    // Compares the pointers, so it asks for two objects; the loop below then asks for equal
    // contents.
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->rt.isNil());
    for (const auto& field : UserInfo::fields()) {
        EXPECT_EQ((*second).*field.member, (*first).*field.member) << field.name;
    }
    EXPECT_EQ(second->realName, kit::Value("Li"));
    EXPECT_EQ(second->userPhone, kit::Value("13800000000"));

    // Changing a loaded copy without saving must reach neither the file nor the other copy.
    first->userName = "changed";
    EXPECT_EQ(center.loadUserInfo()->userName, kit::Value("abc"));
    EXPECT_EQ(second->userName, kit::Value("abc"));
}

TEST_F(ZQFileCenterTest, ACopyFollowsTheLaterSavesOfItsUserOnly) {
    ASSERT_TRUE(center.saveUserInfo(userFrom(fullUser)));
    auto kept = center.loadUserInfo();
    // No userId is given, so the save counts as an edit of user 12, and the copy loaded earlier
    // takes over the new name while keeping realName.
    UserInfo renamed;
    renamed.userName = "def";
    ASSERT_TRUE(center.saveUserInfo(renamed));
    EXPECT_EQ(kept->userName, kit::Value("def"));
    EXPECT_EQ(kept->realName, kit::Value("Li"));

    // With the file gone the next save starts a record for user 2002, and the copy still held for
    // user 12 must not turn into that user.
    std::filesystem::remove(file());
    UserInfo another;
    another.userId = "2002";
    another.userName = "ghi";
    ASSERT_TRUE(center.saveUserInfo(another));
    EXPECT_EQ(kept->userName, kit::Value("def"));
}

TEST_F(ZQFileCenterTest, MissingKeysStayNil) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the load. Loading does not fill in defaults as a first save does: absent keys come back nil,
    // not "".
    std::ofstream(file()) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>userId</key><string>7</string></dict></plist>)";

    auto info = center.loadUserInfo();

    ASSERT_TRUE(info);
    EXPECT_EQ(info->userId, kit::Value("7"));
    EXPECT_TRUE(info->userName.isNil());
    EXPECT_TRUE(info->sign.isNil());
}

TEST_F(ZQFileCenterTest, NoUserWithoutAReadableFile) {
    const std::vector<std::pair<std::string, std::string>> files{
        {"empty", ""},
        {"not a plist", "userId=12"},
        {"cut short", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>userId</key>"},
        {"root is not a dictionary", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"},
    };
    // Has to come before the loop, which leaves a file behind.
    EXPECT_EQ(center.loadUserInfo(), nullptr) << "no file";
    for (const auto& [label, content] : files) {
        std::ofstream(file(), std::ios::trunc) << content;
        EXPECT_EQ(center.loadUserInfo(), nullptr) << label;
    }
}

TEST_F(ZQFileCenterTest, FailedWriteReportsFalseAndLeavesNoTemporaryFile) {
    // A folder with content where the file should be cannot be replaced by the rename.
    std::filesystem::create_directories(file() / "in-the-way");

    EXPECT_FALSE(center.saveUserInfo(userFrom(fullUser)));
    // The one entry is the blocking folder itself; a leftover temporary file would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(kit::Sandbox::documentsPath()),
                            std::filesystem::directory_iterator()),
              1);
}

// A file as another writer leaves it: a process before this one, or the one before a relaunch.
void writeAsAnotherProcess(const std::filesystem::path& path, const std::string& userId) {
    // Writes past the center, so the center is not told of the new id. A failed ASSERT here leaves
    // only this helper, and the calling case goes on.
    ASSERT_TRUE(kit::PropertyList::writeFile(path, kit::Value(kit::Value::Dictionary{{"userId", userId}})));
}

// The id every request is sent for is the file's after every save, failed or not. A save builds on
// the file, not the memory: the login of another user starts the file afresh.
TEST_F(ZQFileCenterTest, TheRememberedIdFollowsEverySave) {
    EXPECT_TRUE(center.currentUserId().isNil()) << "nothing stored yet";
    ASSERT_TRUE(center.saveUserInfo(userFrom(fullUser)));
    EXPECT_EQ(center.currentUserId(), kit::Value("12"));
    ASSERT_TRUE(center.saveUserInfo(userFrom({{"sign", "5 km"}})));
    EXPECT_EQ(center.currentUserId(), kit::Value("12")) << "a profile edit";

    // The id matches the stored one, so the login merges and the sign saved above survives.
    ASSERT_TRUE(center.saveLoggedInUser(userFrom({{"userId", "12"}, {"userName", "again"}})));
    EXPECT_EQ(fileEntries()["sign"], "5 km") << "the same user's login";
    // A different id drops the stored record: realName returns to its default "" and does not keep
    // "Li".
    ASSERT_TRUE(center.saveLoggedInUser(userFrom({{"userId", "99"}, {"userName", "new"}})));
    EXPECT_EQ(center.currentUserId(), kit::Value("99")) << "another user's login";
    EXPECT_EQ(fileEntries()["realName"], "") << "nothing of the user before";

    std::filesystem::remove(file());
    // A folder in the file's place makes the write fail. The id must then be nil, neither the 99
    // remembered before nor the 12 that could not be saved.
    std::filesystem::create_directories(file() / "in-the-way");
    EXPECT_FALSE(center.saveUserInfo(userFrom(fullUser)));
    EXPECT_TRUE(center.currentUserId().isNil()) << "a failed save over a file that is gone";
}

TEST_F(ZQFileCenterTest, TheRememberedUserBelongsToItsHome) {
    ASSERT_TRUE(center.saveUserInfo(userFrom(fullUser)));
    kit::ScratchFolder other{"filecenter-other"};

    // Only the home changes here, with no load or save, yet the id of the first home must no
    // longer be answered.
    kit::Sandbox::setHome(other.path());
    EXPECT_TRUE(center.currentUserId().isNil()) << "a fresh home";
    ASSERT_TRUE(center.saveUserInfo(userFrom({{"userId", "99"}})));
    EXPECT_EQ(center.currentUserId(), kit::Value("99"));

    kit::Sandbox::setHome(home_.path());
    EXPECT_EQ(center.currentUserId(), kit::Value("12")) << "back to the first home";
}

TEST_F(ZQFileCenterTest, AFileWrittenByAnotherProcessIsRead) {
    writeAsAnotherProcess(file(), "7");
    EXPECT_EQ(center.currentUserId(), kit::Value("7")) << "the first ask in this home";

    // Rewritten behind the center's back: the relaunched application loads it at launch, and
    // sends for the user it loaded.
    writeAsAnotherProcess(file(), "8");
    // The load comes before the question because it is what must bring the remembered id up to
    // date with the rewritten file.
    ASSERT_TRUE(center.loadUserInfo());
    EXPECT_EQ(center.currentUserId(), kit::Value("8"));

    std::filesystem::remove(file());
    // A load that finds no file returns null and must also forget the id 8.
    EXPECT_EQ(center.loadUserInfo(), nullptr);
    EXPECT_TRUE(center.currentUserId().isNil()) << "removed";
}

}  // namespace

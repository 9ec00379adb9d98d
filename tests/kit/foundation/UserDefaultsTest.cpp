/*
 * Checks the stored user settings against a scratch home folder, both through the typed readers
 * and in the property list file itself. Most tests write some values, call relaunch() so that the
 * next read has to come from the file, and then read back. The settings object is shared by the
 * process, and what separates the tests is the fresh home that SetUp gives it.
 */
#include "kit/foundation/UserDefaults.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <fstream>
#include <iterator>
#include <string>

#include "kit/foundation/Sandbox.h"
#include "kit/foundation/ScratchFolder.h"

namespace {

class UserDefaultsTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::Sandbox::setHome(home); }

    std::filesystem::path file() const { return home / "Library" / "Preferences" / "app.plist"; }

    // Leaves the home and comes back, so the next read comes from the file alone.
    void relaunch() {
        const kit::ScratchFolder elsewhere("defaults-elsewhere");
        kit::Sandbox::setHome(elsewhere.path());
        // The nil answer shows that the settings have turned to the other home and no longer serve
        // values remembered from the first.
        EXPECT_TRUE(defaults.objectForKey("voice").isNil());
        kit::Sandbox::setHome(home);
    }

    const kit::ScratchFolder scratchHome{"defaults-test"};
    // A reference into `scratchHome`, which therefore has to be declared, and so constructed,
    // before it.
    const std::filesystem::path& home = scratchHome.path();
    kit::UserDefaults& defaults = kit::UserDefaults::standardUserDefaults();
};

TEST_F(UserDefaultsTest, AbsentKeyIsToldApartFromNo) {
    EXPECT_TRUE(defaults.objectForKey("IsUserLogin").isNil());
    EXPECT_FALSE(defaults.stringForKey("IsUserLogin").has_value());
    // The boolean reader says false both for an absent key and for a stored false. Only the object
    // and string readers tell the two apart.
    EXPECT_FALSE(defaults.boolForKey("IsUserLogin"));

    defaults.setBool("IsUserLogin", false);
    relaunch();

    EXPECT_EQ(defaults.objectForKey("IsUserLogin"), kit::Value(false));
    EXPECT_FALSE(defaults.boolForKey("IsUserLogin"));
}

TEST_F(UserDefaultsTest, ValuesSurviveARelaunchAsARealPropertyList) {
    defaults.setObject("voice", "0");
    defaults.setBool("IsUserLogin", true);
    defaults.setInteger("count", -42);
    // 0.25 has an exact binary form, so it can be compared for equality after the trip through the
    // file.
    defaults.setObject("ratio", 0.25);
    relaunch();

    EXPECT_EQ(defaults.stringForKey("voice"), "0");
    EXPECT_TRUE(defaults.boolForKey("IsUserLogin"));
    EXPECT_EQ(defaults.integerForKey("count"), -42);
    EXPECT_EQ(defaults.objectForKey("ratio"), kit::Value(0.25));

    std::ifstream in(file(), std::ios::binary);
    // The extra parentheses round the first argument keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    // Stops here when parsing failed, since the root would still be null. The checks below are
    // EXPECTs, so a failing one still reaches plist_free, which releases the whole tree along with
    // the borrowed items.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(plist_get_node_type(plist_dict_get_item(root, "voice")), PLIST_STRING);
    EXPECT_EQ(plist_get_node_type(plist_dict_get_item(root, "IsUserLogin")), PLIST_BOOLEAN);
    EXPECT_EQ(plist_get_node_type(plist_dict_get_item(root, "ratio")), PLIST_REAL);
    plist_free(root);
    // The temporary file of the atomic write is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file().parent_path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(UserDefaultsTest, RemovedAndNilValuesLeaveTheFile) {
    defaults.setObject("voice", "1");
    defaults.setBool("IsUserLogin", true);
    defaults.removeObjectForKey("voice");
    // Storing nil must act like removing the key, and the relaunch shows that the file has lost
    // both.
    defaults.setObject("IsUserLogin", kit::Value());
    relaunch();

    EXPECT_TRUE(defaults.objectForKey("voice").isNil());
    EXPECT_TRUE(defaults.objectForKey("IsUserLogin").isNil());
}

TEST_F(UserDefaultsTest, TypedReadersConvertStoredValues) {
    struct Case {
        kit::Value stored;
        bool asBool;
        std::int64_t asInteger;
        std::optional<std::string> asString;
    };
    // Each reader converts by its own rule: "YES" is true but has no leading digits, so its
    // integer is 0, while "12abc" gives 12. A stored true reads as the text "1". An array has no
    // string form and yields nullopt, not an empty string.
    const std::vector<Case> cases{
        {"1", true, 1, "1"},
        {"0", false, 0, "0"},
        {"YES", true, 0, "YES"},
        {"12abc", true, 12, "12abc"},
        {true, true, 1, "1"},
        {7, true, 7, "7"},
        {kit::Value::Array{}, false, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        defaults.setObject("key", c.stored);
        EXPECT_EQ(defaults.boolForKey("key"), c.asBool) << c.stored.description();
        EXPECT_EQ(defaults.integerForKey("key"), c.asInteger) << c.stored.description();
        EXPECT_EQ(defaults.stringForKey("key"), c.asString) << c.stored.description();
    }
}

TEST_F(UserDefaultsTest, CorruptFileStartsEmptyAndIsReplacedByTheNextWrite) {
    // An ofstream does not create missing folders, so the parent is made first. The temporary
    // stream closes at the end of its statement, which puts the text on disk before the first
    // read.
    std::filesystem::create_directories(file().parent_path());
    std::ofstream(file()) << "not a property list";

    EXPECT_TRUE(defaults.objectForKey("voice").isNil());
    defaults.setObject("voice", "0");
    relaunch();

    EXPECT_EQ(defaults.stringForKey("voice"), "0");
}

}  // namespace

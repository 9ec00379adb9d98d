/*
 * Checks that cleaning up after interrupted writes deletes only the leftovers of the given
 * property list and leaves its neighbours and the list itself intact.
 */
#include "kit/foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "kit/foundation/Sandbox.h"
#include "kit/foundation/ScratchFolder.h"

namespace {

// The order of directory iteration is unspecified; a set makes the comparison independent of it.
std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(PropertyListTest, RemovesOnlyTheTemporaryFilesOfInterruptedWritesOfThatFile) {
    const kit::ScratchFolder scratch("plist-leftovers");
    const auto& folder = scratch.path();
    const auto target = folder / "userInfo.plist";
    ASSERT_TRUE(kit::PropertyList::writeFile(target, kit::Value(kit::Value::Dictionary{{"userId", "12"}})));
    // A leftover is the full file name, a dot and six characters, so the first two go. The others
    // stay: seven characters in "backup1", four in "Ab12", a different file name, and an X where
    // the dot belongs.
    for (const char* name : {"userInfo.plist.Ab12Z9", "userInfo.plist.000000", "userInfo.plist.backup1",
                             "userInfo.plist.Ab12", "app.plist.Ab12Z9", "userInfo.plistXAb12Z9"}) {
        std::ofstream(folder / name) << "<?xml";
    }

    kit::PropertyList::removeInterruptedWrites(target);

    EXPECT_EQ(namesIn(folder),
              (std::set<std::string>{"userInfo.plist", "userInfo.plist.backup1", "userInfo.plist.Ab12",
                                     "app.plist.Ab12Z9", "userInfo.plistXAb12Z9"}));
    EXPECT_EQ(kit::PropertyList::readFile(target)["userId"].text(), "12");
}

}  // namespace

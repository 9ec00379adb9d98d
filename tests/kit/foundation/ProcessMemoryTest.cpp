#include "kit/foundation/ProcessMemory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A piece whose end reads another piece, as a screen's end may ask a singleton.
struct Reader {
    std::vector<std::string>* ends;
    kit::ProcessLocal<std::string>* other;
    ~Reader() { ends->push_back("reader saw \"" + **other + "\""); }
};

TEST(ProcessMemoryTest, AKillDropsEveryPieceLastEnrolledFirstAndEachIsMadeAfreshOnItsNextUse) {
    std::vector<std::string> ends;
    int made = 0;
    kit::ProcessLocal<std::string> name([&made] {
        ++made;
        return std::string("晨跑者");
    });
    kit::ProcessLocal<std::shared_ptr<Reader>> reader([&] {
        return std::shared_ptr<Reader>(new Reader{&ends, &name});
    });

    *name += "7";
    EXPECT_EQ(*name, "晨跑者7");
    reader->get();
    EXPECT_EQ(made, 1);

    kit::ProcessMemory::forget();
    // The reader went first, while the name was still the killed process's.
    EXPECT_EQ(ends, std::vector<std::string>{"reader saw \"晨跑者7\""});
    EXPECT_EQ(*name, "晨跑者");
    EXPECT_EQ(made, 2);

    // A piece dropped and never used again is not made again by a second kill.
    kit::ProcessMemory::forget();
    EXPECT_EQ(made, 2);
    EXPECT_EQ(ends.size(), 1u);
}

}  // namespace

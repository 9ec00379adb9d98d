#include "tests/support/SourceTree.h"

#include <gtest/gtest.h>

#include <cstdlib>

std::filesystem::path SourceTree::root() {
    const char* source = std::getenv("VANTU_SOURCE_DIR");
    if (!source) {
        ADD_FAILURE() << "VANTU_SOURCE_DIR is not set: name the repository's root in it, as ctest does; "
                         "from the root: VANTU_SOURCE_DIR=$PWD build/sim/tests/sim_tests";
        return ".";
    }
    return source;
}

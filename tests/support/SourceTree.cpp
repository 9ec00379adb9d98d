#include "tests/support/SourceTree.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>

std::filesystem::path SourceTree::root() {
    const char* source = std::getenv("VANTU_SOURCE_DIR");
    if (!source) {
        // The program as it was started, so the hint can be pasted as it stands.
        ADD_FAILURE() << "VANTU_SOURCE_DIR is not set: name the repository's root in it, as ctest does; "
                         "from the root: VANTU_SOURCE_DIR=$PWD "
                      << std::string(program_invocation_name);
        return ".";
    }
    return source;
}

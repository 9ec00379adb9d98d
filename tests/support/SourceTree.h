#pragma once

#include <filesystem>

// The repository's root, where the tests read the canned replies, pages and sources. ctest passes
// it in VANTU_SOURCE_DIR; a test program run by hand needs it set the same way.
class SourceTree {
  public:
    // Fails the test, saying how to set the variable, when it is not set.
    static std::filesystem::path root();
};

/*
 * Takes its folder from Sandbox and deletes it in the destructor, where the error-code overload
 * lets a failed removal be logged instead of thrown.
 */
#include "kit/foundation/ScratchFolder.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/Sandbox.h"

namespace kit {

ScratchFolder::ScratchFolder(const std::string& prefix) : path_(Sandbox::makeFreshFolder(prefix)) {}

ScratchFolder::~ScratchFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
    if (error) {
        Log::line("ScratchFolder: could not remove " + path_.string() + ": " + error.message());
    }
}

}  // namespace kit

#include "net/PendingWrites.h"
#include "kit/foundation/ProcessMemory.h"

std::set<std::string>& PendingWrites::inFlight() {
    static kit::ProcessLocal<std::set<std::string>> written;
    return *written;
}

PendingWrites::Hold::~Hold() {
    inFlight().erase(written_);
}

bool PendingWrites::has(const std::string& written) {
    return inFlight().contains(written);
}

std::unique_ptr<PendingWrites::Hold> PendingWrites::begin(const std::string& written) {
    if (!inFlight().insert(written).second) {
        return nullptr;
    }
    return std::unique_ptr<Hold>(new Hold(written));
}

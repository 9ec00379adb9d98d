/*
 * Keeps one process-wide table of view factories by name; instantiate runs the factory found
 * there, then awakeFromNib on a non-null result.
 */
#include "kit/ui/Nib.h"

#include "kit/foundation/Log.h"

namespace kit {

std::map<std::string, Nib::Factory>& Nib::registry() {
    static std::map<std::string, Factory> factories;
    return factories;
}

void Nib::registerNib(const std::string& name, Factory factory) {
    registry()[name] = std::move(factory);
}

bool Nib::isRegistered(const std::string& name) {
    return registry().count(name) > 0;
}

std::shared_ptr<View> Nib::instantiate(const std::string& name) {
    auto found = registry().find(name);
    // A name registered with an empty factory is treated as missing, since calling an empty
    // std::function throws.
    if (found == registry().end() || !found->second) {
        Log::line("no nib named " + name);
        return nullptr;
    }
    std::shared_ptr<View> view = found->second();
    if (view) {
        view->awakeFromNib();
    }
    return view;
}

void Nib::clear() {
    registry().clear();
}

}  // namespace kit

/*
 * Keeps named registries of screen factories and segues, and moves between screens by them.
 * performSegue finds the segue under the source's key, makes the destination through its factory,
 * lets the source prepare it, and then pushes or presents it. The storyboard id stamped on a new
 * screen is the key under which that screen's own segues are later found.
 */
#include "kit/ui/Storyboard.h"

#include "kit/foundation/Log.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/StoryboardSegue.h"
#include "kit/ui/ViewController.h"

namespace kit {

Storyboard& Storyboard::named(const std::string& name) {
    static std::map<std::string, Storyboard> storyboards;
    // The first use of a name creates an empty storyboard. Map nodes do not move, so references
    // handed out stay valid as others are added.
    return storyboards[name];
}

void Storyboard::registerScreen(const std::string& storyboardId, Factory factory) {
    factories_[storyboardId] = std::move(factory);
}

void Storyboard::registerSegue(const std::string& sourceId, const std::string& identifier,
                               const std::string& destinationId, SegueKind kind) {
    // Registering the same source and identifier again replaces the earlier segue.
    segues_[sourceId][identifier] = Segue{destinationId, kind};
}

void Storyboard::clear() {
    factories_.clear();
    segues_.clear();
    initialId_.clear();
}

std::shared_ptr<ViewController> Storyboard::instantiateViewControllerWithIdentifier(
    const std::string& storyboardId) const {
    auto found = factories_.find(storyboardId);
    std::shared_ptr<ViewController> screen = found == factories_.end() ? nullptr : found->second();
    // A factory that returns null ends here too, just like an unknown id.
    if (!screen) {
        Log::line("no storyboard screen with id " + storyboardId);
        return nullptr;
    }
    screen->storyboardId = storyboardId;
    return screen;
}

std::shared_ptr<ViewController> Storyboard::instantiateInitialViewController() const {
    return instantiateViewControllerWithIdentifier(initialId_);
}

std::string Storyboard::sourceKey(const ViewController& source) {
    // Segues must be registered under this same key: a screen with storyboard id "login" is looked
    // up as "login", and its class name counts only when it has no id.
    return source.storyboardId.empty() ? source.className() : source.storyboardId;
}

std::optional<Storyboard::Segue> Storyboard::segue(const ViewController& source,
                                                   const std::string& identifier) const {
    auto screen = segues_.find(sourceKey(source));
    if (screen == segues_.end()) {
        return std::nullopt;
    }
    auto found = screen->second.find(identifier);
    if (found == screen->second.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool Storyboard::performSegue(ViewController& source, const std::string& identifier, std::any sender) {
    // The segue is a copy, so it stays valid even if prepareForSegue changes the registry.
    std::optional<Segue> description = segue(source, identifier);
    if (!description) {
        Log::line("no segue " + identifier + " from " + sourceKey(source));
        return false;
    }
    std::shared_ptr<ViewController> destination =
        instantiateViewControllerWithIdentifier(description->destinationId);
    if (!destination) {
        return false;
    }
    StoryboardSegue segue(identifier, source, destination, std::move(sender));
    // Runs before the push or presentation, so the source can hand its data over before the
    // destination appears.
    source.prepareForSegue(segue);
    NavigationController* navigation = source.navigationController();
    // A modal segue presents even when the source stands in a navigation stack.
    if (description->kind == SegueKind::Push && navigation) {
        navigation->pushViewController(destination, true);
    } else {
        source.presentViewController(destination, true);
    }
    return true;
}

}  // namespace kit

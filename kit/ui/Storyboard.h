#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace kit {

class ViewController;

// The storyboard as a registry filled by the application at start: a factory per storyboard id,
// the initial screen, and the segues of each source screen (by its storyboard id, or its class
// name for screens made in code) with their destination and kind.
class Storyboard {
  public:
    enum class SegueKind { Push, Modal };
    struct Segue {
        std::string destinationId;
        SegueKind kind = SegueKind::Push;
    };
    using Factory = std::function<std::shared_ptr<ViewController>()>;

    static Storyboard& named(const std::string& name);
    static Storyboard& main() { return named("Main"); }

    void registerScreen(const std::string& storyboardId, Factory factory);
    // A screen made afresh by its default constructor at each use.
    template <class Screen>
    void registerScreen(const std::string& storyboardId) {
        registerScreen(storyboardId, [] { return std::make_shared<Screen>(); });
    }
    template <class Screen>
    void registerScreen() {
        registerScreen<Screen>(Screen::storyboardIdentifier);
    }
    void setInitialScreen(const std::string& storyboardId) { initialId_ = storyboardId; }
    void registerSegue(const std::string& sourceId, const std::string& identifier,
                       const std::string& destinationId, SegueKind kind);
    void clear();

    // A new screen carrying its storyboard id; nullptr (and a log line) for an unknown id.
    std::shared_ptr<ViewController> instantiateViewControllerWithIdentifier(
        const std::string& storyboardId) const;
    std::shared_ptr<ViewController> instantiateInitialViewController() const;
    std::optional<Segue> segue(const ViewController& source, const std::string& identifier) const;

    // Makes the destination, lets the source prepare it (before the destination's view loads),
    // then pushes it on the source's navigation stack or presents it. A push from a screen
    // outside any navigation stack presents. False (and a log line) for an unknown segue.
    bool performSegue(ViewController& source, const std::string& identifier, std::any sender);

  private:
    static std::string sourceKey(const ViewController& source);

    std::map<std::string, Factory> factories_;
    std::map<std::string, std::map<std::string, Segue>> segues_;
    std::string initialId_;
};

}  // namespace kit

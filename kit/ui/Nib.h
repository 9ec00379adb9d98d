#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "kit/ui/View.h"

namespace kit {

// Views "from a nib": the application registers, once at start, a factory under each nib name;
// loading a nib runs the factory and then the view's awakeFromNib. Single-instance views keep
// what they loaded themselves.
class Nib {
  public:
    using Factory = std::function<std::shared_ptr<View>()>;

    static void registerNib(const std::string& name, Factory factory);
    static bool isRegistered(const std::string& name);
    // nullptr (and a log line) for a name nobody registered.
    static std::shared_ptr<View> instantiate(const std::string& name);
    template <class T>
    static std::shared_ptr<T> load(const std::string& name) {
        return std::dynamic_pointer_cast<T>(instantiate(name));
    }
    static void clear();

  private:
    static std::map<std::string, Factory>& registry();
};

}  // namespace kit

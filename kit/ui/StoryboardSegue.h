#pragma once

#include <any>
#include <memory>
#include <string>

namespace kit {

class ViewController;

// One performance of a segue, as the source screen sees it in prepareForSegue.
class StoryboardSegue {
  public:
    StoryboardSegue(std::string identifier, ViewController& source,
                    std::shared_ptr<ViewController> destination, std::any sender)
        : identifier_(std::move(identifier)),
          source_(source),
          destination_(std::move(destination)),
          sender_(std::move(sender)) {}

    const std::string& identifier() const { return identifier_; }
    ViewController& source() const { return source_; }
    const std::shared_ptr<ViewController>& destination() const { return destination_; }
    // What the performer passed: a record, the screen itself, or nothing.
    const std::any& sender() const { return sender_; }

  private:
    std::string identifier_;
    ViewController& source_;
    std::shared_ptr<ViewController> destination_;
    std::any sender_;
};

}  // namespace kit

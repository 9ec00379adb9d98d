#pragma once

#include <string>

// A copy of a payment key or of a text holding one, wiped when it goes out of scope so that
// no freed memory keeps the key.
class SecretText {
  public:
    explicit SecretText(std::string text) : text_(std::move(text)) {}
    ~SecretText() { wipe(text_); }
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;

    const std::string& text() const { return text_; }

    // Overwrites every byte the text holds with zeros; its length stays.
    static void wipe(std::string& text);

  private:
    std::string text_;
};

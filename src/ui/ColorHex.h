#pragma once

#include <string>

#include "kit/ui/Color.h"

// Colours from hexadecimal text ("1f628c", "#1F628C", "0X1f628c"), for every fixed colour the
// screens set in code.
class ColorHex {
  public:
    static kit::Color colorWithHexString(const std::string& text);
    // The clear colour when the text is not a colour.
    static kit::Color colorWithHexString(const std::string& text, double alpha);
};

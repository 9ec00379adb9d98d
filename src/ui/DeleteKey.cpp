/*
 * Recognises an edit that inserts nothing and whose range covers exactly one character, so a
 * two-unit emoji passes and two letters do not.
 */
#include "ui/DeleteKey.h"

#include "kit/ui/Utf16.h"

bool DeleteKey::removesOneCharacter(const std::string& text, kit::Range range,
                                    const std::string& replacement) {
    return replacement.empty() && range.length > 0 &&
           kit::Utf16::characters(kit::Utf16::substring(text, range)).size() == 1;
}

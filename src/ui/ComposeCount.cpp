/*
 * Measures a text in UTF-16 units and hands a shortened one to `cut` when it is too long.
 */
#include "ui/ComposeCount.h"

#include <algorithm>

#include "kit/ui/Utf16.h"

std::int64_t ComposeCount::of(const std::string& text, std::int64_t maxCount,
                              const std::function<void(const std::string&)>& cut) {
    const std::u16string units = kit::Utf16::fromUtf8(text);
    const auto length = static_cast<std::int64_t>(units.size());
    if (length > maxCount) {
        // A negative limit counts as 0; cast to an unsigned size it would become a huge length.
        cut(kit::Utf16::prefix(text, static_cast<std::size_t>(std::max<std::int64_t>(maxCount, 0))));
    }
    // The count is of the text as given: 12 units against a limit of 10 return 12, even after the
    // cut.
    return kit::Utf16::isBlank(units) ? 0 : length;
}

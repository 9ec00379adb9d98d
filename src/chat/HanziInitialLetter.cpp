/*
 * Answers from a table with one letter for each character of the block, filled through ICU on the
 * first call and only read afterwards. Units outside the block are turned away before the table is
 * touched.
 */
#include "chat/HanziInitialLetter.h"

#include <unicode/alphaindex.h>
#include <unicode/locid.h>

#include <array>
#include <memory>

#include "kit/foundation/Log.h"

namespace {

constexpr char16_t firstHanzi = 0x4E00;
constexpr char16_t lastHanzi = 0x9FA5;
// Both ends count: 0x9FA5 - 0x4E00 + 1 = 20902 entries.
constexpr std::size_t tableSize = lastHanzi - firstHanzi + 1;
constexpr char noLetter = '#';

using LetterTable = std::array<char, tableSize>;

// The pinyin collation puts each character under the letter of its first reading; its index
// buckets give the letters without a hand-kept table.
LetterTable buildTable() {
    LetterTable table;
    // Each entry starts as '#', so a character skipped below needs no further handling.
    table.fill(noLetter);
    UErrorCode status = U_ZERO_ERROR;
    icu::AlphabeticIndex index(icu::Locale("zh", "", "", "collation=pinyin"), status);
    std::unique_ptr<icu::AlphabeticIndex::ImmutableIndex> buckets(index.buildImmutableIndex(status));
    // The table is built once, so after a failure here every lookup gives '#' until the program
    // ends.
    if (U_FAILURE(status) || !buckets) {
        kit::Log::line(std::string("Pinyin index unavailable: ") + u_errorName(status));
        return table;
    }
    for (std::size_t offset = 0; offset < tableSize; ++offset) {
        icu::UnicodeString character(static_cast<UChar32>(firstHanzi + offset));
        const icu::AlphabeticIndex::Bucket* bucket =
            buckets->getBucket(buckets->getBucketIndex(character, status));
        // Buckets that are not normal ones hold what sorts outside the labelled letters. The
        // status must be reset, as ICU calls do nothing once it holds a failure, and one bad
        // character would spoil all later ones.
        if (U_FAILURE(status) || !bucket || bucket->getLabelType() != U_ALPHAINDEX_NORMAL) {
            status = U_ZERO_ERROR;
            continue;
        }
        const icu::UnicodeString& label = bucket->getLabel();
        // Only a single letter A to Z is taken, then lowered: U+4E2D, read "zhong", has label "Z"
        // and is stored as 'z' at offset 45.
        char16_t letter = label.length() == 1 ? label.charAt(0) : u'#';
        if (letter >= u'A' && letter <= u'Z') {
            table[offset] = static_cast<char>(letter - u'A' + 'a');
        }
    }
    return table;
}

}  // namespace

char hanziInitialLetter(char16_t unit) {
    if (unit < firstHanzi || unit > lastHanzi) {
        return noLetter;
    }
    // A local static is initialised once, even when threads make the first call together.
    static const LetterTable table = buildTable();
    return table[unit - firstHanzi];
}

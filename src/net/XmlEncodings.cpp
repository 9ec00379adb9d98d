/*
 * Lets expat read documents declared in one of three Chinese encodings. expat calls
 * handleUnknown() for an encoding it does not know itself; the handler opens an ICU converter and
 * fills the map that tells single bytes from the leads of pairs. expat then hands that converter
 * to convertSequence() for each pair and to closeConverter() at the end, so every parser has a
 * converter of its own.
 */
#include "net/XmlEncodings.h"

#include <unicode/ucnv.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace {

// Both values are expat's own map codes: -1 for a byte that cannot start a character, -2 for the
// lead of a two-byte sequence.
constexpr int invalidByte = -1;
constexpr int twoByteLead = -2;

bool isChineseEncoding(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    constexpr std::array<const char*, 3> names{"GB2312", "GBK", "GB18030"};
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The character of `length` bytes, or -1 when ICU finds none.
int decode(UConverter* converter, const char* bytes, int length) {
    UErrorCode status = U_ZERO_ERROR;
    // Clears what an earlier bad or incomplete pair may have left in the shared converter.
    ucnv_reset(converter);
    UChar units[4];
    const int32_t count = ucnv_toUChars(converter, units, 4, bytes, length, &status);
    if (U_FAILURE(status) || count <= 0) {
        return invalidByte;
    }
    UChar32 character = 0;
    int32_t at = 0;
    // Joins a surrogate pair into one character; units left over afterwards mean the bytes gave
    // more than one.
    U16_NEXT(units, at, count, character);
    // A substitution character means ICU found no character there.
    if (at != count || character == 0xFFFD || character == 0x1A) {
        return invalidByte;
    }
    return character;
}

int XMLCALL convertSequence(void* data, const char* bytes) {
    return decode(static_cast<UConverter*>(data), bytes, 2);
}

void XMLCALL closeConverter(void* data) {
    ucnv_close(static_cast<UConverter*>(data));
}

}  // namespace

void XmlEncodings::install(XML_Parser parser) {
    XML_SetUnknownEncodingHandler(parser, handleUnknown, nullptr);
}

int XMLCALL XmlEncodings::handleUnknown(void*, const XML_Char* name, XML_Encoding* info) {
    if (!name || !isChineseEncoding(name)) {
        return XML_STATUS_ERROR;
    }
    // GB18030 reads GB2312 and GBK too: servers labelling a reply GB2312 often send GBK.
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("GB18030", &status);
    if (U_FAILURE(status)) {
        return XML_STATUS_ERROR;
    }
    UConverterToUCallback oldAction = nullptr;
    const void* oldContext = nullptr;
    // With the stop callback, bad bytes come back as an error that decode() can see, not as a
    // substitute character.
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, &oldAction, &oldContext, &status);
    for (int byte = 0; byte < 0x80; ++byte) {
        info->map[byte] = byte;
    }
    for (int byte = 0x80; byte < 0x100; ++byte) {
        info->map[byte] = byte > 0x80 && byte < 0xFF ? twoByteLead : invalidByte;
    }
    // From here the converter belongs to expat, which frees it through release.
    info->data = converter;
    info->convert = convertSequence;
    info->release = closeConverter;
    return XML_STATUS_OK;
}

#pragma once

// The lower-case first letter of the pinyin reading of a character of the common CJK block
// (U+4E00 to U+9FA5); '#' for every other UTF-16 unit, halves of surrogate pairs included.
char hanziInitialLetter(char16_t unit);

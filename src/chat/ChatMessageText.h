#pragma once

#include <string>
#include <string_view>
#include <vector>

// How the chat screens read message text: emoji tokens ("[word]") among the text, emoji
// characters among the glyphs, and which time rows repeat the previous message's minute.
class ChatMessageText {
  public:
    // The text cut into pieces: the text before a "[", the token up to the next "]", and so on.
    static std::vector<std::string> getImageRange(std::string_view text);
    // A piece that stands for an emoji picture.
    static bool isToken(std::string_view piece);
    // Whether the text holds an emoji character.
    static bool isContainsEmoji(std::string_view text);
    // The glyphs a text is drawn with, one label each: single UTF-16 units, except that an emoji
    // character or a surrogate pair stays whole.
    static std::vector<std::string> glyphs(std::string_view text);
    // True when a time row repeats the hour and minute of the previous message's time.
    static bool isSameMinute(std::string_view time, std::string_view previousTime);

  private:
    // The same for times that are not plain ASCII, counted in UTF-16 units.
    static bool isSameMinuteOfText(std::string_view time, std::string_view previousTime);
};

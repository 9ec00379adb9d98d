#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace kit {

// The typeface every text of the phone is drawn in: the font fontconfig offers for Chinese
// (which also carries Latin and digits), shaped by HarfBuzz and rasterised by FreeType. Sizes
// are in device pixels. Without a usable font a log line says so once and nothing is drawn.
class Font {
  public:
    // One glyph of a shaped text: where it stands from the pen (pixels, y down), how far it
    // moves the pen, and the byte offset of the text it came from. Glyph 0 means the font has
    // no glyph for that character.
    struct PlacedGlyph {
        unsigned id = 0;
        double xOffset = 0;
        double yOffset = 0;
        double advance = 0;
        std::uint32_t cluster = 0;
    };
    // A glyph's coverage, `left` and `top` from the pen on the baseline to its top left pixel.
    struct Bitmap {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> coverage;
    };

    static Font& shared();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool isAvailable() const { return faces_ != nullptr; }
    // The file fontconfig chose ("" when none).
    const std::string& file() const { return file_; }

    std::vector<PlacedGlyph> shape(std::string_view text, double pixelSize) const;
    // Bold is drawn by thickening the outline, as the font has no bold face of its own.
    const Bitmap& glyphBitmap(unsigned id, double pixelSize, bool bold);
    // Above and below the baseline, both positive.
    double ascender(double pixelSize) const;
    double descender(double pixelSize) const;

  private:
    struct Faces;
    Font();

    std::string file_;
    std::unique_ptr<Faces> faces_;
    std::map<std::tuple<unsigned, long, bool>, Bitmap> bitmaps_;
};

}  // namespace kit

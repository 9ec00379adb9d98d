/*
 * Finds one font file through fontconfig and opens it twice, in HarfBuzz for shaping and in
 * FreeType for glyph pictures. shape turns UTF-8 text into glyph numbers with offsets and advances
 * in pixels, and glyphBitmap renders such a number and keeps the result. Both sides must use the
 * same file and face index, or the numbers would mean different glyphs. Without a usable font no
 * faces are kept: shaping gives no glyphs, bitmaps stay empty and the metrics are fixed shares of
 * the pixel size.
 */
#include "kit/ui/Font.h"

#include <cmath>
#include <memory>
#include <optional>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include <hb.h>

#include "kit/foundation/Log.h"

namespace kit {

namespace {

// A character every Chinese text needs: a font without it is not the one asked for.
constexpr FcChar32 probeCharacter = 0x4E2D;  // 中

struct FontFile {
    std::string path;
    // A collection file holds several faces; this number picks one and stays 0 when the match
    // gives none.
    int index = 0;
    bool coversChinese = false;
};

struct ConfigRelease {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

// The lookup has a configuration of its own, freed once the file is found: fontconfig's default
// one would stay allocated until the process ends.
std::optional<FontFile> findFontFile() {
    const std::unique_ptr<FcConfig, ConfigRelease> config(FcInitLoadConfigAndFonts());
    if (!config) {
        return std::nullopt;
    }
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn"));
    FcConfigSubstitute(config.get(), pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config.get(), pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) {
        return std::nullopt;
    }
    std::optional<FontFile> found;
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        // The path belongs to the match, so it is copied before the match is destroyed.
        found = FontFile{reinterpret_cast<const char*>(path), 0, false};
        FcPatternGetInteger(match, FC_INDEX, 0, &found->index);
        FcCharSet* characters = nullptr;
        found->coversChinese = FcPatternGetCharSet(match, FC_CHARSET, 0, &characters) == FcResultMatch &&
                               FcCharSetHasChar(characters, probeCharacter);
    }
    FcPatternDestroy(match);
    return found;
}

// Sizes in 64ths of a pixel, as FreeType takes them: 12.5 becomes 800. The cache key uses this
// too, so sizes that round to the same 64th share a bitmap.
long fixedSize(double pixelSize) {
    return std::lround(pixelSize * 64);
}

}  // namespace

struct Font::Faces {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_blob_t* blob = nullptr;
    hb_face_t* shapingFace = nullptr;
    hb_font_t* shapingFont = nullptr;

    // Users go before what they use: font, face, blob, then the FreeType face before its library.
    // HarfBuzz's destroy calls accept null, so this also frees what an open that failed halfway
    // left behind.
    ~Faces() {
        hb_font_destroy(shapingFont);
        hb_face_destroy(shapingFace);
        hb_blob_destroy(blob);
        if (face) {
            FT_Done_Face(face);
        }
        if (library) {
            FT_Done_FreeType(library);
        }
    }

    bool open(const FontFile& file) {
        if (FT_Init_FreeType(&library) != 0 ||
            FT_New_Face(library, file.path.c_str(), file.index, &face) != 0) {
            return false;
        }
        blob = hb_blob_create_from_file_or_fail(file.path.c_str());
        if (!blob) {
            return false;
        }
        shapingFace = hb_face_create(blob, static_cast<unsigned>(file.index));
        shapingFont = hb_font_create(shapingFace);
        return true;
    }
};

Font& Font::shared() {
    static Font font;
    return font;
}

Font::Font() {
    std::optional<FontFile> found = findFontFile();
    if (!found) {
        Log::line("text: fontconfig offers no font; texts are not drawn (install fonts-wqy-microhei)");
        return;
    }
    auto faces = std::make_unique<Faces>();
    if (!faces->open(*found)) {
        Log::line("text: cannot open the font " + found->path + "; texts are not drawn");
        return;
    }
    if (!found->coversChinese) {
        Log::line("text: the font " + found->path +
                  " has no Chinese characters; they are drawn as boxes (install fonts-wqy-microhei)");
    }
    file_ = found->path;
    // Set only after a full open, so a non-null faces_ means that every handle in it can be used.
    faces_ = std::move(faces);
}

// Defined here because Faces is a complete type only in this file.
Font::~Font() = default;

std::vector<Font::PlacedGlyph> Font::shape(std::string_view text, double pixelSize) const {
    std::vector<PlacedGlyph> glyphs;
    if (!faces_ || text.empty()) {
        return glyphs;
    }
    // The shaping font is shared between calls, so its scale is set each time. Positions then come
    // back in 64ths of a pixel: an advance of 480 is 7.5 pixels.
    const int scale = static_cast<int>(fixedSize(pixelSize));
    hb_font_set_scale(faces_->shapingFont, scale, scale);
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(faces_->shapingFont, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned i = 0; i < count; ++i) {
        // HarfBuzz counts y upwards, so the offset is negated for rows that run downwards. The
        // cluster is a byte offset into the UTF-8 text.
        glyphs.push_back({infos[i].codepoint, positions[i].x_offset / 64.0, -positions[i].y_offset / 64.0,
                          positions[i].x_advance / 64.0, infos[i].cluster});
    }
    hb_buffer_destroy(buffer);
    return glyphs;
}

const Font::Bitmap& Font::glyphBitmap(unsigned id, double pixelSize, bool bold) {
    auto key = std::make_tuple(id, fixedSize(pixelSize), bold);
    auto found = bitmaps_.find(key);
    if (found != bitmaps_.end()) {
        return found->second;
    }
    // The entry is made before rendering, so a glyph that fails is remembered as an empty bitmap
    // and not tried again.
    Bitmap& bitmap = bitmaps_[key];
    if (!faces_) {
        return bitmap;
    }
    FT_Face face = faces_->face;
    // At 72 dots per inch a point is one pixel, so the size passes through unchanged; the width of
    // 0 means the same as the height.
    if (FT_Set_Char_Size(face, 0, fixedSize(pixelSize), 72, 72) != 0 ||
        FT_Load_Glyph(face, id, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) {
        return bitmap;
    }
    if (bold) {
        // Only the picture gets heavier: shape knows nothing of bold, so advances stay those of
        // the regular face.
        FT_GlyphSlot_Embolden(face->glyph);
    }
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return bitmap;
    }
    const FT_Bitmap& rendered = face->glyph->bitmap;
    bitmap.left = face->glyph->bitmap_left;
    bitmap.top = face->glyph->bitmap_top;
    bitmap.width = static_cast<int>(rendered.width);
    bitmap.height = static_cast<int>(rendered.rows);
    bitmap.coverage.resize(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height));
    for (int row = 0; row < bitmap.height; ++row) {
        // FreeType's rows are pitch bytes apart, which can be more than the width; the copy packs
        // them with no gap.
        const unsigned char* source = rendered.buffer + static_cast<std::ptrdiff_t>(row) * rendered.pitch;
        std::copy(source, source + bitmap.width,
                  bitmap.coverage.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width);
    }
    return bitmap;
}

double Font::ascender(double pixelSize) const {
    // The face's metrics are in font units: an ascender of 900 with 1000 units per em gives 18
    // pixels at size 20.
    return faces_ ? pixelSize * faces_->face->ascender / faces_->face->units_per_EM : pixelSize * 0.8;
}

double Font::descender(double pixelSize) const {
    // FreeType gives a descender below the baseline as negative; the sign is turned to return a
    // distance downwards.
    return faces_ ? pixelSize * -faces_->face->descender / faces_->face->units_per_EM : pixelSize * 0.2;
}

}  // namespace kit

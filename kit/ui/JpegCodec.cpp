/*
 * Turns pictures into JPEG bytes and back by driving libjpeg one row at a time. Encoding flattens
 * each row to RGB and lets libjpeg write into a growing vector; decoding checks the header, has
 * the caller allocate the picture, then fills it with opaque pixels. In both directions a fatal
 * libjpeg error jumps back to the function that owns the libjpeg struct, which destroys it and
 * returns false, so the public methods answer with an empty result.
 */
#include "kit/ui/JpegCodec.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <string>

#include <jpeglib.h>

#include "kit/foundation/Log.h"

namespace kit {

namespace {

// A bigger picture is refused rather than allocated on the say-so of a header.
constexpr unsigned long maxDecodedPixels = 64UL * 1024 * 1024;

// libjpeg reports a fatal error by calling error_exit, which must not return: jump back to the
// setjmp of the call in progress. Only plain C data lives between the setjmp and the jump.
struct ErrorManager {
    // Must stay the first member: failFatally casts libjpeg's pointer to it back to the whole
    // ErrorManager.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void logMessage(j_common_ptr info) {
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    Log::line(std::string("JPEG: ") + text);
}

// longjmp runs no destructors, so the message is logged first, in a call whose string is already
// destroyed when the jump is made. The setjmp in compress or decompress then returns 1.
void failFatally(j_common_ptr info) {
    (*info->err->output_message)(info);
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(manager->jump, 1);
}

void installErrorManager(j_common_ptr info, ErrorManager& manager) {
    // jpeg_std_error fills in the whole manager, so the two handlers must be replaced after it.
    info->err = jpeg_std_error(&manager.base);
    manager.base.error_exit = failFatally;
    manager.base.output_message = logMessage;
}

int libjpegQuality(double quality) {
    // 0.8 gives 80, while 0 gives 1 and 1.5 gives 100.
    return std::clamp(static_cast<int>(std::lround(quality * 100)), 1, 100);
}

// Collects the compressed bytes in a vector owned by the caller, so nothing leaks when
// libjpeg gives up halfway.
struct VectorDestination {
    static constexpr std::size_t chunk = 16 * 1024;

    // First member for the same reason as in ErrorManager: of() casts libjpeg's pointer to it back
    // to this struct.
    jpeg_destination_mgr base;
    std::vector<std::uint8_t>* bytes;

    static VectorDestination& of(j_compress_ptr info) {
        return *reinterpret_cast<VectorDestination*>(info->dest);
    }
    // Adds one chunk at the end and points libjpeg at it. The vector's size counts as used, which
    // holds only when it is empty or its last chunk is full. The resize may move the storage, so
    // the write pointer is taken from data() afresh.
    static void grow(j_compress_ptr info) {
        auto& self = of(info);
        std::size_t used = self.bytes->size();
        self.bytes->resize(used + chunk);
        self.base.next_output_byte = self.bytes->data() + used;
        self.base.free_in_buffer = chunk;
    }
    static void init(j_compress_ptr info) {
        of(info).bytes->clear();
        grow(info);
    }
    // Called only when the whole current chunk is full.
    static boolean empty(j_compress_ptr info) {
        grow(info);
        // TRUE tells libjpeg that there is room again; FALSE would suspend the compression.
        return TRUE;
    }
    // Cuts off the unused end of the last chunk: 40000 bytes of output take three chunks, 49152
    // bytes, of which 9152 are still free and are dropped.
    static void term(j_compress_ptr info) {
        auto& self = of(info);
        self.bytes->resize(self.bytes->size() - self.base.free_in_buffer);
    }
};

// Laid over black: JPEG has no alpha.
JSAMPLE overBlack(std::uint8_t channel, std::uint8_t alpha) {
    // Adding 127 rounds to the nearest value instead of down: channel 201 at alpha 128 is 25728 /
    // 255, about 100.9, and gives 101.
    return static_cast<JSAMPLE>((channel * alpha + 127) / 255);
}

void rgbRow(const Image& image, int y, JSAMPROW row) {
    for (int x = 0; x < image.pixelWidth(); ++x) {
        Pixel p = image.pixel(x, y);
        row[std::size_t(x) * 3] = overBlack(p.r, p.a);
        row[std::size_t(x) * 3 + 1] = overBlack(p.g, p.a);
        row[std::size_t(x) * 3 + 2] = overBlack(p.b, p.a);
    }
}

void compressRows(jpeg_compress_struct& info, const Image& image, double quality) {
    info.image_width = static_cast<JDIMENSION>(image.pixelWidth());
    info.image_height = static_cast<JDIMENSION>(image.pixelHeight());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set before; the quality comes
    // after, or the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, libjpegQuality(quality), TRUE);
    jpeg_start_compress(&info, TRUE);
    // From libjpeg's own pool, so an abort frees it too.
    JSAMPARRAY rows = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                info.image_width * 3, 1);
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
    while (info.next_scanline < info.image_height) {
        rgbRow(image, static_cast<int>(info.next_scanline), rows[0]);
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
}

// Reads the header and checks the size; false for a picture too big to hold.
bool startDecompress(jpeg_decompress_struct& info) {
    jpeg_read_header(&info, TRUE);
    // Checked between reading the header and starting, before memory for the whole picture is
    // taken. 8192 × 8192 is exactly the limit and passes; 8193 × 8192 is refused.
    if (static_cast<unsigned long>(info.image_width) * info.image_height > maxDecodedPixels) {
        Log::line("JPEG: picture too large to decode");
        return false;
    }
    // Reading the header picks a default output colour space, so this must follow it and precede
    // the start. It gives every row the three samples a pixel that decompressRows indexes, for
    // grey pictures too.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    return true;
}

void decompressRows(jpeg_decompress_struct& info, Image& image) {
    JSAMPARRAY rows = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                info.output_width * 3, 1);
    while (info.output_scanline < info.output_height) {
        int y = static_cast<int>(info.output_scanline);
        jpeg_read_scanlines(&info, rows, 1);
        JSAMPROW row = rows[0];
        for (int x = 0; x < image.pixelWidth(); ++x) {
            image.setPixel(
                x, y,
                {row[std::size_t(x) * 3], row[std::size_t(x) * 3 + 1], row[std::size_t(x) * 3 + 2], 255});
        }
    }
    // Valid only after all rows are read; libjpeg treats an earlier finish as a fatal error.
    jpeg_finish_decompress(&info);
}

// Returns false when libjpeg gave up.
bool compress(const Image& image, double quality, VectorDestination& destination) {
    jpeg_compress_struct info;
    ErrorManager errors;
    installErrorManager(reinterpret_cast<j_common_ptr>(&info), errors);
    jpeg_create_compress(&info);
    // setjmp returns 0 when first called and 1 after a jump from failFatally. Destroying the
    // struct frees libjpeg's pools, the row buffer among them.
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    destination.base.init_destination = VectorDestination::init;
    destination.base.empty_output_buffer = VectorDestination::empty;
    destination.base.term_destination = VectorDestination::term;
    info.dest = &destination.base;
    compressRows(info, image, quality);
    jpeg_destroy_compress(&info);
    return true;
}

// The picture is allocated by the caller once the header is known, through `make`.
template <class Make>
bool decompress(const std::uint8_t* bytes, std::size_t length, Make&& make) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    installErrorManager(reinterpret_cast<j_common_ptr>(&info), errors);
    jpeg_create_decompress(&info);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // libjpeg reads the caller's bytes in place, so they must stay valid until this function
    // returns.
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(length));
    bool decoded = startDecompress(info);
    if (decoded) {
        // The output size is known only once decompression has started, which is why the picture
        // is made here and not before the call.
        decompressRows(info, make(static_cast<int>(info.output_width), static_cast<int>(info.output_height)));
    }
    // Also cleans up after a refused size, where decompression never started and so is not
    // finished.
    jpeg_destroy_decompress(&info);
    return decoded;
}

}  // namespace

std::vector<std::uint8_t> JpegCodec::encode(const Image& image, double quality) {
    if (image.pixelWidth() == 0 || image.pixelHeight() == 0) {
        Log::line("JPEG: nothing to encode in an empty picture");
        return {};
    }
    std::vector<std::uint8_t> bytes;
    VectorDestination destination{};
    destination.bytes = &bytes;
    if (!compress(image, quality, destination)) {
        Log::line("JPEG: could not encode the picture");
        // The bytes written before the failure are dropped, so a caller does not get a truncated
        // JPEG.
        return {};
    }
    return bytes;
}

std::shared_ptr<Image> JpegCodec::decode(const std::vector<std::uint8_t>& bytes) {
    return decode(bytes.data(), bytes.size());
}

std::shared_ptr<Image> JpegCodec::decode(std::string_view bytes) {
    return decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::shared_ptr<Image> JpegCodec::decode(const std::uint8_t* bytes, std::size_t length) {
    if (length == 0) {
        Log::line("JPEG: no bytes to decode");
        return nullptr;
    }
    std::shared_ptr<Image> image;
    // The shared pointer lives out here, beyond the reach of the jump, so a picture left half
    // filled by an error is still freed when this method returns.
    bool decoded = decompress(bytes, length, [&image](int width, int height) -> Image& {
        image = std::make_shared<Image>(width, height);
        return *image;
    });
    if (!decoded) {
        Log::line("JPEG: could not decode the picture");
        return nullptr;
    }
    return image;
}

}  // namespace kit

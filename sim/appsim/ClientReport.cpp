/*
 * Turns the calls recorded in the shared client journal into text, decoding each carried picture
 * just to learn its pixel size.
 */
#include "ClientReport.h"

#include "kit/clients/ClientJournal.h"
#include "kit/ui/JpegCodec.h"

namespace {

// Bytes that do not decode are given by their count, as in "<12 bytes, not a JPEG>", so the rest
// of the report still appears.
std::string pictureSize(const std::string& jpeg) {
    auto image = kit::JpegCodec::decode(reinterpret_cast<const std::uint8_t*>(jpeg.data()), jpeg.size());
    if (!image) {
        return "<" + std::to_string(jpeg.size()) + " bytes, not a JPEG>";
    }
    return std::to_string(image->pixelWidth()) + "x" + std::to_string(image->pixelHeight());
}

}  // namespace

std::string ClientReport::text() {
    std::string out;
    for (const kit::ClientJournal::Call& call : kit::ClientJournal::shared().calls()) {
        out += "client " + call.line;
        for (const std::string& picture : call.pictures) {
            out += " picture=" + pictureSize(picture);
        }
        out += "\n";
    }
    return out.empty() ? "client (nothing received)\n" : out;
}

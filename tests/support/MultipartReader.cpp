/*
 * Parses a multipart body by consuming it from the front: `read` takes the delimiter from the
 * content type, then for each part passes its header lines to `readHeaderLine` and copies the
 * content up to the next delimiter. A break in that structure gives up the whole result rather
 * than returning some of the parts.
 */
#include "tests/support/MultipartReader.h"

#include <string>

std::string MultipartReader::quotedParameter(std::string_view line, std::string_view name) {
    // The leading "; " keeps a search for `name` from matching inside `filename`.
    std::string key = "; " + std::string(name) + "=\"";
    auto start = line.find(key);
    if (start == std::string_view::npos) {
        return {};
    }
    start += key.size();
    auto end = line.find('"', start);
    // Without a closing quote the value runs to the end of the line.
    return std::string(
        line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

void MultipartReader::readHeaderLine(std::string_view line, UploadPart& part) {
    constexpr std::string_view disposition = "Content-Disposition: ";
    constexpr std::string_view type = "Content-Type: ";
    if (line.starts_with(disposition)) {
        part.name = quotedParameter(line, "name");
        part.filename = quotedParameter(line, "filename");
    } else if (line.starts_with(type)) {
        part.contentType = std::string(line.substr(type.size()));
    }
}

std::optional<std::vector<UploadPart>> MultipartReader::read(std::string_view contentType,
                                                             std::string_view body) {
    constexpr std::string_view boundaryKey = "boundary=";
    auto boundaryAt = contentType.find(boundaryKey);
    if (boundaryAt == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string delimiter = "--" + std::string(contentType.substr(boundaryAt + boundaryKey.size()));
    if (!body.starts_with(delimiter)) {
        return std::nullopt;
    }
    body.remove_prefix(delimiter.size());
    std::vector<UploadPart> parts;
    // After a delimiter, "--" marks the end of the body and a line break starts another part.
    while (!body.starts_with("--")) {
        if (!body.starts_with("\r\n")) {
            return std::nullopt;
        }
        body.remove_prefix(2);
        auto headersEnd = body.find("\r\n\r\n");
        if (headersEnd == std::string_view::npos) {
            return std::nullopt;
        }
        UploadPart part;
        // Keeps the last header's line break, so the loop finds one after each line: "A: 1"
        // followed by a blank line gives 6 characters, and removing the line with its break leaves
        // none.
        std::string_view headers = body.substr(0, headersEnd + 2);
        for (auto lineEnd = headers.find("\r\n"); lineEnd != std::string_view::npos;
             lineEnd = headers.find("\r\n")) {
            readHeaderLine(headers.substr(0, lineEnd), part);
            headers.remove_prefix(lineEnd + 2);
        }
        body.remove_prefix(headersEnd + 4);
        // The line break before a delimiter belongs to the delimiter, so it is left out of the
        // content, while breaks within the content stay.
        auto contentEnd = body.find("\r\n" + delimiter);
        if (contentEnd == std::string_view::npos) {
            return std::nullopt;
        }
        part.content = std::string(body.substr(0, contentEnd));
        parts.push_back(std::move(part));
        body.remove_prefix(contentEnd + 2 + delimiter.size());
    }
    return parts;
}

#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "tests/support/UploadPart.h"

// Splits a multipart/form-data body into its parts, as a server reads an upload.
class MultipartReader {
  public:
    // Nothing when the content type has no boundary or the body is not made of its parts.
    static std::optional<std::vector<UploadPart>> read(std::string_view contentType, std::string_view body);

  private:
    static void readHeaderLine(std::string_view line, UploadPart& part);
    static std::string quotedParameter(std::string_view line, std::string_view name);
};

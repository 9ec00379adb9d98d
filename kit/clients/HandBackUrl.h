#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

// A URL another application opens to hand a result back to us: scheme, host and the decoded
// query parameters. The outside clients read their answers from it and tests build them with it.
class HandBackUrl {
  public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // Nothing when the text is not an absolute URL.
    static std::optional<HandBackUrl> parse(std::string_view text);
    // scheme://host/path?name=value&... with every value percent-encoded.
    static std::string make(std::string_view scheme, std::string_view host, std::string_view path,
                            const Parameters& query);

    // Lower case: schemes compare without regard to case.
    const std::string& scheme() const { return scheme_; }
    const std::string& host() const { return host_; }
    bool hasScheme(std::string_view scheme) const;
    std::optional<std::string> parameter(std::string_view name) const;

  private:
    std::string scheme_;
    std::string host_;
    std::map<std::string, std::string, std::less<>> parameters_;
};

}  // namespace kit

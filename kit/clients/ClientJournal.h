#pragma once

#include <string>
#include <vector>

namespace kit {

// What the outside client libraries received, in the order they received it, for the simulator
// to show. Each call is one line of text written by its client, never with key material (a
// signature shows only that it is there and its length), and the JPEG pictures it carried.
class ClientJournal {
  public:
    struct Call {
        std::string line;
        std::vector<std::string> pictures;
    };

    static ClientJournal& shared();

    void record(std::string line, std::vector<std::string> pictures = {});
    const std::vector<Call>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

    // `name="value"`, the value with its quotes and backslashes escaped.
    static std::string quotedField(const std::string& name, const std::string& value);
    // `name=<signature, N characters>` in place of a signature's value.
    static std::string signatureField(const std::string& name, const std::string& signature);

  private:
    ClientJournal() = default;

    std::vector<Call> calls_;
};

}  // namespace kit

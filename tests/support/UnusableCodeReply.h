#pragma once

#include <array>
#include <vector>

#include "tests/support/FakeReply.h"

// The answers of a server that says nothing usable of success: no rt, an rt that is no number, an
// HTML page of a proxy, and a reply whose names carry a prefix. Each must read as a refusal.
struct UnusableCodeReply {
    const char* name;
    FakeReply reply;

    static std::array<UnusableCodeReply, 4> all() {
        return {{
            {"withoutRt", FakeReply::xml("<rs><userId>12</userId></rs>")},
            {"rtNoNumber", FakeReply::xml("<rs><rt>abc</rt><userId>12</userId></rs>")},
            {"htmlPage", FakeReply::xml("<html><head><title>502 Bad Gateway</title></head>"
                                        "<body><h1>502 Bad Gateway</h1></body></html>")},
            {"prefixedNames", FakeReply::xml("<v:rs xmlns:v=\"urn:vantu\"><v:rt>0</v:rt>"
                                             "<v:userId>12</v:userId></v:rs>")},
        }};
    }

    // The cases given, then the one `make` builds from each unusable reply.
    template <class Case, class Make>
    static std::vector<Case> appendedTo(std::vector<Case> cases, Make make) {
        for (const UnusableCodeReply& unusable : all()) {
            cases.push_back(make(unusable));
        }
        return cases;
    }
};

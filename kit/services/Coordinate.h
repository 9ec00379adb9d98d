#pragma once

namespace kit {

// A position on the earth in degrees (WGS 84 as the receiver reports it).
struct Coordinate {
    double latitude = 0;
    double longitude = 0;

    bool operator==(const Coordinate&) const = default;
};

}  // namespace kit

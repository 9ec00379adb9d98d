#pragma once

namespace kit {

// A constant of a nib's layout that code changes (a height, a spacing); the view that owns it
// reads it when it lays itself out.
struct LayoutConstraint {
    double constant = 0;
};

}  // namespace kit

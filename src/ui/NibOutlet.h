#pragma once

#include <string>

#include "kit/ui/View.h"

// A control of a nib layout, named after its outlet and owned by its parent view.
template <class T>
T* addNibOutlet(kit::View& parent, const std::string& name, kit::Rect frame) {
    auto outlet = kit::View::named(name, kit::View::make<T>(frame));
    parent.addSubview(outlet);
    return outlet.get();
}

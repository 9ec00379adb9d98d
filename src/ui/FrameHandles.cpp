#include "ui/FrameHandles.h"

FrameHandles& FrameHandles::current() {
    static FrameHandles handles;
    return handles;
}

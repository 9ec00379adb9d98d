/*
 * Gives callers one shared set of handles, by reference, so what the frame fills in is what the
 * screens see.
 */
#include "ui/FrameHandles.h"

#include "kit/foundation/ProcessMemory.h"

FrameHandles& FrameHandles::current() {
    static kit::ProcessLocal<FrameHandles> handles;
    return *handles;
}

/*
 * Hands out increasing moments and keeps, in state shared by the whole process, when the read
 * being answered was sent; nested Answering scopes put the outer value back as they end.
 */
#include "store/SaveOrder.h"

#include "kit/foundation/ProcessMemory.h"

namespace {

struct Order {
    SaveOrder::Moment last = 0;
    std::optional<SaveOrder::Moment> answeredRead;
};

Order& order() {
    static kit::ProcessLocal<Order> shared;
    return *shared;
}

}  // namespace

SaveOrder::Moment SaveOrder::next() {
    // Incremented before it is returned, so the first moment is 1 and 0 is never given out.
    return ++order().last;
}

SaveOrder::Answering::Answering(std::optional<Moment> sentAt) : outer_(order().answeredRead) {
    order().answeredRead = sentAt;
}

SaveOrder::Answering::~Answering() {
    order().answeredRead = outer_;
}

std::optional<SaveOrder::Moment> SaveOrder::readSentAt() {
    return order().answeredRead;
}

#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The payments of one channel that went to their payment application and whose answer has not
// come, in the order they went, each with what its answer does. The platform's answers do not
// always name their payment: one naming a payment goes to that payment (the latest of that name),
// one naming none to the payment that went last. Only a payment still here hears an answer, once;
// a payment that ends otherwise (at logout) leaves with its owner. Main thread only.
template <class Answer>
class PaymentsWaiting {
  public:
    using Answered = std::function<void(const Answer&)>;

    void add(const void* owner, std::string paymentId, Answered answered) {
        waiting_.push_back({owner, std::move(paymentId), std::move(answered)});
    }
    void remove(const void* owner) {
        std::erase_if(waiting_, [owner](const Waiting& payment) { return payment.owner == owner; });
    }
    // What the answer does, taken from the list; empty when no payment waits for it. An empty
    // name names no payment.
    Answered take(const std::string& namedPayment) {
        const auto answered =
            std::find_if(waiting_.rbegin(), waiting_.rend(), [&namedPayment](const Waiting& payment) {
                return namedPayment.empty() || payment.paymentId == namedPayment;
            });
        if (answered == waiting_.rend()) {
            return nullptr;
        }
        Answered taken = std::move(answered->answered);
        waiting_.erase(std::next(answered).base());
        return taken;
    }

  private:
    struct Waiting {
        const void* owner;
        std::string paymentId;
        Answered answered;
    };
    std::vector<Waiting> waiting_;
};

/*
 * Sends a free sign-up and carries its answer to the user even if the page has gone. send turns
 * down a repeat, puts the new object into KeptWrites and starts the request; the reply then runs
 * through NetWorkFinished into answered, while a time-out ends the sign-up by itself. A refused or
 * timed-out object leaves KeptWrites, so the user may try again. An accepted one stays, and
 * isAccepted and acceptedActivities read their answers from those that stayed.
 */
#include "activities/FreeSignUp.h"

#include <cstdint>
#include <iterator>

#include "activities/ActivityMessage.h"
#include "activities/JoinActivityViewController.h"
#include "activities/KeptWrites.h"
#include "activities/VTActivityRtInfo.h"
#include "kit/foundation/Log.h"
#include "net/ReplyCode.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "net/ZQObjectReflectToCategory.h"
#include "ui/ZQShowMessage.h"

namespace {

struct JoinAnswer {
    const char* title;
    const char* text;
};

// By the reply's rt; other values show nothing.
constexpr JoinAnswer joinAnswers[] = {
    {"成功", UserTexts::signUpSucceeded},
    {UserTexts::alertTitle, UserTexts::signUpFailed},
    {UserTexts::alertTitle, "用户信息错误，请稍后再试"},
    {UserTexts::alertTitle, "活动已结束"},
    {UserTexts::alertTitle, "你已经报名参加了这个活动，请不要重复报名"},
    {UserTexts::alertTitle, "手机号码有误，请重新输入。"},
};

// The table has six entries, so rt 0 to 5 give a message, while -1 or 6 give null and must not be
// used as an index.
const JoinAnswer* joinAnswerOf(std::int64_t rt) {
    if (rt < 0 || rt >= static_cast<std::int64_t>(std::size(joinAnswers))) {
        return nullptr;
    }
    return &joinAnswers[rt];
}

}  // namespace

FreeSignUp::FreeSignUp(std::shared_ptr<ActivityInfo> activity, std::weak_ptr<JoinActivityViewController> page)
    : activity_(std::move(activity)), page_(std::move(page)) {}

// Finds a sign-up whether it is still out or already accepted; callers that care about the
// difference look at accepted_.
std::shared_ptr<FreeSignUp> FreeSignUp::keptFor(const kit::Value& activityId) {
    return KeptWrites<FreeSignUp>::find(
        [&](const FreeSignUp& signUp) { return signUp.activity_->acitivityId == activityId; });
}

bool FreeSignUp::isAccepted(const kit::Value& activityId) {
    const auto signUp = keptFor(activityId);
    return signUp && signUp->accepted_;
}

std::vector<std::shared_ptr<ActivityInfo>> FreeSignUp::acceptedActivities() {
    std::vector<std::shared_ptr<ActivityInfo>> accepted;
    KeptWrites<FreeSignUp>::forEach([&](FreeSignUp& signUp) {
        if (signUp.accepted_) {
            accepted.push_back(signUp.activity_);
        }
    });
    return accepted;
}

void FreeSignUp::send(const std::shared_ptr<ActivityInfo>& activity, const kit::Value& userId,
                      const std::string& phone, std::weak_ptr<JoinActivityViewController> page) {
    if (!activity) {
        kit::Log::line("Sign-up not sent: the page shows no activity");
        return;
    }
    if (keptFor(activity->acitivityId)) {
        kit::Log::line("Sign-up not sent: one for the activity is under way or accepted");
        return;
    }
    // The constructor is private, which std::make_shared could not reach.
    std::shared_ptr<FreeSignUp> signUp(new FreeSignUp(activity, page));
    if (auto shown = page.lock()) {
        signUp->pageCover_ = shown->signUpCover->hold();
    }
    // Kept before the request starts, because the connection gets just a weak pointer to its
    // delegate: without this owner the object would be gone once send returns.
    KeptWrites<FreeSignUp>::keep(signUp);
    signUp->start(userId, phone);
}

void FreeSignUp::attach(const std::shared_ptr<JoinActivityViewController>& page) {
    if (!page->passInfo) {
        return;
    }
    // An accepted sign-up has no answer left to report, so it takes no cover. For one still out,
    // the new page replaces the earlier one as the page that hears the answer, and the hold on the
    // earlier page's cover is let go.
    if (auto signUp = keptFor(page->passInfo->acitivityId); signUp && !signUp->accepted_) {
        signUp->page_ = page;
        signUp->pageCover_ = page->signUpCover->hold();
    }
}

void FreeSignUp::start(const kit::Value& userId, const std::string& phone) {
    XmlCommand command("applyFreeActivity");
    command.field("userId", userId).field("runActivityId", activity_->acitivityId).field("phone", phone);
    connect_ = UseUrlConnect::initConnecWithRequestXml(
        command.text(), std::nullopt, weak_from_this(), connectId,
        ReplyContext::writeBy(*this, "freeSignUp " + activity_->acitivityId.text()));
    connect_->connect();
}

void FreeSignUp::NetWorkFinished(const kit::Value& result, const std::string&) {
    VTActivityRtInfo reply;
    ZQObjectReflectToCategory::getObjectData(reply, result);
    answered(ReplyCode::of(reply.rt));
}

void FreeSignUp::answered(std::int64_t rt) {
    // Ending the write can drop the last other owner, and members are still used after that, so
    // this pointer keeps the object alive to the end of the method.
    const auto self = shared_from_this();
    connect_.reset();
    // Let go before signUpAnswered is called: lifting the cover enables the join button, and an
    // accepted sign-up must close it afterwards.
    pageCover_.reset();
    accepted_ = rt == 0;
    if (!accepted_) {
        KeptWrites<FreeSignUp>::end(*this);
    }
    auto page = page_.lock();
    if (page) {
        page->signUpAnswered(rt);
    }
    // An rt outside the table counts as not accepted: the sign-up has ended and the cover is gone
    // by now, just without a message.
    const JoinAnswer* answer = joinAnswerOf(rt);
    if (!answer) {
        return;
    }
    if (page || rt == 0) {
        ActivityMessage::showInFront(answer->title, answer->text);
    } else {
        // The user left the page: a refusal is told over the screen in front.
        ZQShowMessage::showMessage(answer->text);
    }
}

void FreeSignUp::NetWorkTimeoutWithConnectId(const std::string&) {
    const auto self = shared_from_this();
    // The page is not called on a time-out; letting go of its cover is what gives the join button
    // back.
    pageCover_.reset();
    KeptWrites<FreeSignUp>::end(*this);
    ZQShowMessage::showMessage(UserTexts::networkWeak);
}

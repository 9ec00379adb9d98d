/*
 * Separates one user's session from the next: at both ends the running requests are cancelled
 * before the logged-in flag in the user defaults changes.
 */
#include "ui/UserEndings.h"

#include "kit/foundation/UserDefaults.h"
#include "net/UseUrlConnect.h"
#include "store/ZQFileCenter.h"
#include "ui/SentDraft.h"
#include "ui/SharedDialogView.h"

namespace {

constexpr const char* loggedInKey = "IsUserLogin";

}  // namespace

void UserEndings::atLogout() {
    // Before the requests end: their answers' blocks hold the drafts.
    SentDraft::keepEveryUnanswered();
    UseUrlConnect::cancelAllConnects();
    SharedDialogView::forgetTheUser();
    kit::UserDefaults::standardUserDefaults().setBool(loggedInKey, false);
}

void UserEndings::atLogin(const UserInfo& user) {
    UseUrlConnect::cancelAllConnects();
    // The user is stored before the flag turns true, so whoever reads the flag as true finds this
    // user's record.
    ZQFileCenter::sharedFileCenter().saveLoggedInUser(user);
    kit::UserDefaults::standardUserDefaults().setBool(loggedInKey, true);
}

#pragma once

#include "records/UserInfo.h"

// Where one user's time on the phone ends and the next one's begins: every object the process
// keeps beyond a screen that holds what a user typed, chose or was told is either kept per user
// or ended here.
//
// Ended at logout, here:
// - the requests of every kind in flight (InFlightRequests): commands, uploads, chat channels,
//   the writes kept past their screens (free sign-ups and orders, and with them their payments'
//   waits), the WeChat and QQ logins' roads; a write of no user (a password reset) goes on;
// - the drafts on their way to the server (SentDraft): each kept whole as its writer's draft;
// - the shared dialogs (SharedDialogView): the questions and messages asked or waiting in every
//   line, their texts and answers, and the number typed into the phone question.
// Kept per user: the drafts not taken (UnsentDrafts), the composer's pictures (PickedPictures),
// the stored user (ZQFileCenter).
// Ending with the screen that shows them: the chat room's poller, the picture preview, the
// single-instance panels (each set up afresh whenever it is shown), the toasts held back while a
// run goes (ZQShowMessage: they go with the run screen, which logout lets go).
//
// At a login, what the login screen started for nobody yet ends too (the outside logins' roads,
// its reads), so no later answer logs in someone else; the password reset goes on.
class UserEndings {
  public:
    static void atLogout();
    // Stores the user who logged in, who replaces another user's file whole.
    static void atLogin(const UserInfo& user);
};

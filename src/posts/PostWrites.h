#pragma once

#include <string>

#include "kit/foundation/Value.h"

// The records a post's writes change, each written once at a time whichever screen sends it
// (PendingWrites), so the post list and the post screen never cross; the controls that would
// write one are gated on the same name. Replies and floor answers make new records: they go side
// by side.

// A support or its withdrawal.
inline std::string supportOf(const kit::Value& postId) {
    return "support/" + postId.text();
}
inline std::string reportOfPost(const kit::Value& postId) {
    return "postReport/" + postId.text();
}
inline std::string reportOfReply(const kit::Value& commentId) {
    return "replyReport/" + commentId.text();
}
inline std::string deletionOfPost(const kit::Value& postId) {
    return "postDeletion/" + postId.text();
}
inline std::string deletionOfReply(const kit::Value& commentId) {
    return "replyDeletion/" + commentId.text();
}
// Told to every screen showing the post once the server took a support or its withdrawal
// (RecordNews).
inline constexpr const char* supportNews = "PostSupportTaken";
// Told once the server deleted a post (by its id) or a reply or floor answer (by its `commentId`):
// every screen showing it lets it go, and a screen showing nothing else closes itself.
inline constexpr const char* postDeletionNews = "PostDeleted";
inline constexpr const char* replyDeletionNews = "ReplyDeleted";

// Replies not taken after their screen was left wait for the next screen of the same post or floor
// (UnsentDrafts).
inline std::string draftsOfPost(const kit::Value& postId) {
    return "post/" + postId.text();
}
inline std::string draftsOfFloor(const kit::Value& commentId) {
    return "floor/" + commentId.text();
}

// A new post of that circle: one at a time in each circle.
inline std::string newPostIn(const kit::Value& socId) {
    return "newPost/" + socId.text();
}

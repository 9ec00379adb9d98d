#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/foundation/Fields.h"

// A post, a reply, a floor answer or a supporter, all text as the server sends it. The post list
// hands the post screen the record itself, so support and reply counts changed there show in the
// list when it redraws.
struct ZQNoteInfo {
    KIT_FIELDS(ZQNoteInfo, rt, userHead, supportCount, postId, text, userName, pics, commentCount, isSupport,
               regTime, widths, commentId, userId, content, heights, floor, comment0, comment1, comment2,
               comment3, comment4)

    // The parts of a value joined by "," (pics, widths, heights); none for an empty or absent one.
    static std::vector<std::string> commaList(const kit::Value& joined);
    // A count as shown: empty when its integer value is 0.
    static std::string countText(const kit::Value& count);

    // comment0 to comment4 up to the first absent one; empty lines stay for the view to skip.
    std::vector<std::string> previewLines() const;
    bool supported() const { return isSupport.intValue() != 0; }

    // The support toggle as the server accepted it: flips isSupport and moves supportCount by one.
    void toggleSupport();
    // The support as the server accepted it, on a record that may already show it (a newer page):
    // supportCount moves only when isSupport changes.
    void setSupported(bool supported);
    void moveCommentCount(std::int64_t delta);
};

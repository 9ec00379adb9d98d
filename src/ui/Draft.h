#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ui/PickedPictures.h"

// One writing of an input bar, whole: what it says, what it answers and the pictures picked for
// it. It leaves the bar as one and comes back as one, so a reply sent again goes to the same
// person with the same pictures.
struct Draft {
    // An answer the writing is given to, in place of the bar's own record.
    struct Answered {
        std::string commentId;
        // What the bar's placeholder says of it ("回复：乙").
        std::string placeholder;
    };

    std::string text;
    // None: the bar's own record (the post, the head of a floor, the conversation).
    std::optional<Answered> answers;
    // Shared by the draft's copies: a picker or preview opened on them still changes this draft's
    // once another draft has taken the bar.
    std::shared_ptr<PickedPictures> pictures = std::make_shared<PickedPictures>();

    // Nothing written: neither a text nor a picture.
    bool empty() const { return text.empty() && pictures->empty(); }
};

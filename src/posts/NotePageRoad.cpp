/*
 * Sends the request for one page of notes and merges the answer into the screen's rows. The screen
 * hears notePageSettled first, then either notePageNotTaken or notePageTaken. Rows and page
 * counter belong to the screen and are changed in place.
 */
#include "posts/NotePageRoad.h"

#include <algorithm>

#include "net/UserTexts.h"
#include "ui/ZQShowMessage.h"

// The page number is copied into the block when the request is made, because the counter may have
// moved by the time the answer comes.
std::shared_ptr<ZQUrlRequest<ZQNoteInfo>> NotePageRoad::request(const XmlCommand& command,
                                                                std::optional<std::string> target,
                                                                const std::string& connectId,
                                                                bool emptyFirstPageClears) {
    auto request =
        ZQUrlRequest<ZQNoteInfo>::initWithRequestBody(command.text(), std::move(target), connectId, true,
                                                      screen_.pageOverlay().nextLoad(pages_.next(owner_)));
    // The road lives as long as its screen, so the screen alive means the road is too.
    request->requestResult(
        owner_, [road = this, asked = pageSize_, emptyFirstPageClears](
                    kit::ViewController&, const ZQError& error, const std::optional<NoteList>& list,
                    const auto&) { road->answered(error, list, asked, emptyFirstPageClears); });
    return request;
}

void NotePageRoad::answered(const ZQError& error, const std::optional<NoteList>& list, std::int64_t asked,
                            bool emptyFirstPageClears) {
    screen_.notePageSettled();
    if (error.code == ZQError::connectionFailure().code) {
        notTaken(UserTexts::networkWeak, asked);
    } else if (ZQObjectReflectToCategory::isRefusal(list.value_or(NoteList{}))) {
        notTaken(UserTexts::systemBusy, asked);
    } else {
        take(list.value_or(NoteList{}), asked, emptyFirstPageClears);
    }
}

void NotePageRoad::notTaken(const char* message, std::int64_t asked) {
    screen_.notePageNotTaken();
    // The counter steps back only while it still stands at the page asked, and not below 1: a
    // failed page 3 gives 2, but a counter already reset to 1 stays.
    if (asked > 1 && pageSize_ == asked) {
        --pageSize_;
    }
    ZQShowMessage::showMessage(message);
}

void NotePageRoad::take(const NoteList& list, std::int64_t asked, bool emptyFirstPageClears) {
    if (asked == 1 && (!list.empty() || emptyFirstPageClears)) {
        // The minimum keeps resize from adding null rows when there are fewer than leadRows.
        rows_.resize(std::min(rows_.size(), shape_.leadRows));
    }
    rows_.insert(rows_.end(), list.begin(), list.end());
    // Signed, because there may be fewer rows than uncountedRows.
    const auto counted =
        static_cast<std::int64_t>(rows_.size()) - static_cast<std::int64_t>(shape_.uncountedRows);
    // With the counter at 3, 20 counted rows give 20 / 12 + 1 = 2, so it steps back; 30 rows give
    // 3 and it stays.
    if (counted / pageRows + 1 < pageSize_) {
        --pageSize_;
        ZQShowMessage::showMessage(UserTexts::lastPage);
    }
    screen_.notePageTaken();
}

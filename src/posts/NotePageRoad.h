#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/ui/ViewController.h"
#include "net/RequestLane.h"
#include "net/XmlCommand.h"
#include "net/ZQUrlRequest.h"
#include "posts/NotePageScreen.h"
#include "posts/ZQNoteInfo.h"

// The one way the post list, the post screen's replies and a reply floor ask for a page of twelve
// and take its answer. Only the newest page asked is taken. A page that fails or is refused keeps
// the rows shown and is taken back from the counter, so the next pull asks for it again; so is a
// page that brings nothing new, with "已经是最后一页了".
class NotePageRoad {
  public:
    using NoteList = std::vector<std::shared_ptr<ZQNoteInfo>>;
    static constexpr std::int64_t pageRows = 12;

    // How a screen's rows stand: `leadRows` above the pages (the post, the floor's head) stay when
    // a first page comes; `uncountedRows` are left out when the pages shown are counted.
    struct Shape {
        std::size_t leadRows = 0;
        std::size_t uncountedRows = 0;
    };

    // The screen owns the road, its rows and its page counter.
    template <class Screen>
    NotePageRoad(Screen& screen, NoteList& rows, std::int64_t& pageSize, Shape shape)
        : owner_(screen), screen_(screen), rows_(rows), pageSize_(pageSize), shape_(shape) {}

    // Asks for the page the counter stands at. `emptyFirstPageClears`: a first page without rows
    // empties the list (else it keeps the rows shown).
    std::shared_ptr<ZQUrlRequest<ZQNoteInfo>> request(const XmlCommand& command,
                                                      std::optional<std::string> target,
                                                      const std::string& connectId,
                                                      bool emptyFirstPageClears = false);

  private:
    void answered(const ZQError& error, const std::optional<NoteList>& list, std::int64_t asked,
                  bool emptyFirstPageClears);
    void notTaken(const char* message, std::int64_t asked);
    void take(const NoteList& list, std::int64_t asked, bool emptyFirstPageClears);

    kit::ViewController& owner_;
    NotePageScreen& screen_;
    NoteList& rows_;
    std::int64_t& pageSize_;
    Shape shape_;
    RequestLane pages_;
};

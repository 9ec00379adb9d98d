#pragma once

class ZQShowMessage;

// A screen listing posts or replies a page at a time on a NotePageRoad: what it does around a page.
class NotePageScreen {
  public:
    virtual ~NotePageScreen() = default;

    // The overlay that a page asked may stand for (ZQShowMessage::nextLoad): it goes when that
    // page's request ends.
    virtual ZQShowMessage& pageOverlay() = 0;
    // The newest page asked came or failed.
    virtual void notePageSettled() {}
    // It failed or was refused: the pull wrappers leave their loading state, the rows stay.
    virtual void notePageNotTaken() = 0;
    // Its rows were taken: they go to the table and the pull wrapper ends its loading.
    virtual void notePageTaken() = 0;
};

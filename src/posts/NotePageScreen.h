#pragma once

// A screen listing posts or replies a page at a time on a NotePageRoad: what it does around a page.
class NotePageScreen {
  public:
    virtual ~NotePageScreen() = default;

    // The newest page asked came or failed: the loading picture goes.
    virtual void notePageSettled() = 0;
    // It failed or was refused: the pull wrappers leave their loading state, the rows stay.
    virtual void notePageNotTaken() = 0;
    // Its rows were taken: they go to the table and the pull wrapper ends its loading.
    virtual void notePageTaken() = 0;
};

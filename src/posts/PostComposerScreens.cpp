/*
 * Registers the post composer's screen with the storyboard and a factory for its photo cell with
 * the nib registry.
 */
#include "posts/PostComposerScreens.h"

#include <memory>

#include "kit/ui/Nib.h"
#include "posts/CollectionCell.h"
#include "posts/TopicNoteViewController.h"

void registerPostComposerScreens(kit::Storyboard& storyboard) {
    storyboard.registerScreen<TopicNoteViewController>();
    kit::Nib::registerNib(CollectionCell::nibName, [] { return std::make_shared<CollectionCell>(); });
}

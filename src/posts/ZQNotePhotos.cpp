/*
 * Splits the joined picture addresses into photos and presents a browser on them, starting at the
 * tapped one.
 */
#include "posts/ZQNotePhotos.h"

#include <memory>
#include <vector>

#include "kit/services/PhotoBrowser.h"
#include "posts/ZQNoteInfo.h"

void ZQNotePhotos::present(kit::ViewController& over, const kit::Value& pics, int index) {
    std::vector<kit::BrowsedPhoto> photos;
    for (const std::string& url : ZQNoteInfo::commaList(pics)) {
        // Photo ids start at 1, while `index` counts from 0: the picture at index 2 has id 3.
        photos.push_back({static_cast<std::int64_t>(photos.size() + 1), url});
    }
    auto browser = std::make_shared<kit::PhotoBrowser>(std::move(photos));
    browser->displayActionButton = true;
    browser->zoomPresentation = true;
    browser->setCurrentPhotoIndex(static_cast<std::size_t>(index));
    over.presentViewController(browser, true);
}

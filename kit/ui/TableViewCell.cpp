/*
 * Builds a row's standard views on demand and switches the loading of its pictures with its
 * distance from the viewport. Joining a view starts the loads if the cell is near, and the table
 * puts them away on recycling.
 */
#include "kit/ui/TableViewCell.h"

#include "kit/ui/TableView.h"

namespace kit {

TableViewCell::TableViewCell(Style style, std::string reuseIdentifier)
    : style_(style), reuseIdentifier_(std::move(reuseIdentifier)), contentView_(std::make_shared<View>()) {
    addSubview(contentView_);
}

const std::shared_ptr<Label>& TableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = std::make_shared<Label>();
        contentView_->addSubview(textLabel_);
    }
    return textLabel_;
}

const std::shared_ptr<ImageView>& TableViewCell::imageView() {
    if (!imageView_) {
        imageView_ = std::make_shared<ImageView>();
        // Index 0 keeps the picture behind the label, whichever was asked for first.
        contentView_->insertSubview(imageView_, 0);
    }
    return imageView_;
}

void TableViewCell::setSelected(bool selected, bool /*animated*/) {
    selected_ = selected;
}

bool TableViewCell::wantsPictures() const {
    if (!superview()) {
        return false;
    }
    const auto* table = dynamic_cast<const TableView*>(superview());
    // Under a parent that is not a table there is no band to test, so pictures load.
    return !table || table->isNearViewport(frame());
}

void TableViewCell::didMoveToSuperview() {
    // Forgotten on each move, so the next showPictures call walks the views again even for the
    // same answer.
    picturesNear_.reset();
    if (wantsPictures()) {
        showPictures(true);
    }
}

void TableViewCell::showPictures(bool near) {
    if (picturesNear_ == near) {
        return;
    }
    // Recorded before the walk, so a repeated call from a completion returns at once.
    picturesNear_ = near;
    showPicturesIn(*this, near);
}

void TableViewCell::showPicturesIn(View& view, bool near) {
    if (auto* picture = dynamic_cast<ImageView*>(&view)) {
        if (near) {
            picture->startPendingLoad();
        } else {
            picture->putPictureAway();
        }
    }
    // A copy: a picture already in memory is shown at once, and its completion may move views.
    const auto subviews = view.subviews();
    for (const auto& subview : subviews) {
        showPicturesIn(*subview, near);
    }
}

void TableViewCell::layoutSubviews() {
    contentView_->setFrame(Rect{{0, 0}, bounds().size});
}

}  // namespace kit

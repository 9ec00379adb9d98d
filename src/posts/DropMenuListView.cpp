/*
 * Drops a table of choices open and shut under a button, with currentExtendSection recording which
 * section is open. A tap reaches sectionBtnTouch, which closes the open list or records section 0
 * and opens it. The table then asks this view for rows, and their number and titles come from the
 * data source. A chosen row goes to the delegate before the list closes. Data source and delegate
 * are held weakly and locked at each use, so either may go while the menu lives.
 */
#include "posts/DropMenuListView.h"

#include <algorithm>
#include <cmath>

#include "kit/ui/Label.h"
#include "kit/ui/SceneBuilder.h"

namespace {

constexpr const char* cellIdentifier = "cellIdentifier";

}  // namespace

std::shared_ptr<DropMenuListView> DropMenuListView::initWithFrame(
    kit::Rect frame, std::weak_ptr<DropMenuDataSource> dataSource, std::weak_ptr<DropMenuDelegate> delegate,
    kit::Button& menuButton) {
    // The menu starts with height 0, and viewFrame keeps the full frame because opening needs its
    // height again.
    kit::Rect closedFrame = frame;
    closedFrame.size.height = 0;
    auto menu = kit::View::make<DropMenuListView>(closedFrame);
    menu->viewFrame = frame;
    menu->backgroundColor = kit::Color::clear();
    menu->dropMenuDataSource = std::move(dataSource);
    menu->dropMenuDelegate = std::move(delegate);
    // The button holds the menu weakly: it does not keep the menu alive, and a tap after the menu
    // is gone does nothing.
    menuButton.addTarget("sectionBtnTouch:",
                         [weakMenu = std::weak_ptr<DropMenuListView>(menu)](kit::Control&) {
                             if (auto shown = weakMenu.lock()) {
                                 shown->sectionBtnTouch();
                             }
                         });
    // Not 0, so that the first tap opens the list.
    menu->currentExtendSection = 1;
    return menu;
}

void DropMenuListView::sectionBtnTouch() {
    const int section = 0;
    // From the starting value 1, the first tap stores 0 and opens, the second finds 0 and closes
    // to -1, and the third opens again.
    if (currentExtendSection == section) {
        hideExtendedChooseView();
        return;
    }
    currentExtendSection = section;
    auto source = dropMenuDataSource.lock();
    showChooseListViewInSection(section, source ? source->defaultShowSection(section) : 0);
}

// Runs at the first opening only. The table is not put into the view here, because each closing
// takes it out and each opening adds it again.
void DropMenuListView::makeList() {
    const kit::Rect listFrame = kit::Rect::make(0, 0, frame().size.width, viewFrame.size.height);
    kit::SceneBuilder scene(*this, *this);
    bottom = scene.shared(scene.add<kit::ImageView>("bottom", listFrame));
    bottom->setImageNamed("TopicMenuDrop");
    menuTable = kit::View::named("menuTable",
                                 kit::View::make<kit::TableView>(listFrame, kit::TableView::Style::Plain));
    menuTable->dataSource = weakAs<kit::TableViewDataSource>();
    menuTable->setDelegate(weakAs<kit::TableViewDelegate>());
    menuTable->backgroundColor = kit::Color::clear();
    menuTable->separatorStyle = kit::TableView::SeparatorStyle::None;
    // Without scrolling, viewFrame has to be high enough for all rows: three rows of 40 points
    // need 120.
    menuTable->scrollEnabled = false;
}

void DropMenuListView::showChooseListViewInSection(int section, int) {
    if (!menuTable) {
        makeList();
    }
    auto source = dropMenuDataSource.lock();
    // At least 1, so the division below holds when the source is gone or reports no sections.
    const int sections = std::max(1, source ? source->numberOfSections() : 1);
    const double sectionWidth = std::floor(frame().size.width / sections);
    const kit::Rect listFrame = kit::Rect::make(section * sectionWidth, menuTable->frame().origin.y,
                                                sectionWidth, viewFrame.size.height);
    // The table has its full frame before the animation starts, so the animation changes only the
    // alphas, the picture and this view's own frame.
    menuTable->setFrame(listFrame);
    addSubview(menuTable);
    kit::View::animate(animationSeconds, [this, listFrame] {
        menuTable->alpha = 1;
        alpha = 1;
        menuTable->setFrame(listFrame);
        bottom->setFrame(listFrame);
        setFrame(kit::Rect{frame().origin, {listWidth, viewFrame.size.height}});
    });
    // The row count depends on currentExtendSection, so the caller must set it before opening;
    // while it is closed the table gets no rows.
    menuTable->reloadData();
}

void DropMenuListView::hideExtendedChooseView() {
    if (currentExtendSection == closed) {
        return;
    }
    // Set before the animation, so that a tap during it counts as an opening and the completion
    // block can tell.
    currentExtendSection = closed;
    // The starting value 1 passes the test above although nothing was opened yet, so there may be
    // no table.
    if (!menuTable) {
        return;
    }
    kit::View::animate(
        animationSeconds,
        [this] {
            menuTable->alpha = closedAlpha;
            alpha = closedAlpha;
            kit::Rect listFrame = menuTable->frame();
            listFrame.size.height = 0;
            menuTable->setFrame(listFrame);
            kit::Rect pictureFrame = bottom->frame();
            pictureFrame.size.height = 0;
            bottom->setFrame(pictureFrame);
            setFrame(kit::Rect{frame().origin, {listFrame.size.width, 0}});
        },
        [weakMenu = weakAs<DropMenuListView>()](bool) {
            // A list opened again during the animation stays.
            auto menu = weakMenu.lock();
            if (menu && menu->currentExtendSection == closed) {
                menu->menuTable->removeFromSuperview();
            }
        });
}

// The list.

int DropMenuListView::numberOfRowsInSection(kit::TableView&, int) {
    auto source = dropMenuDataSource.lock();
    // The table's own section number is ignored: the menu's section is the one in
    // currentExtendSection.
    return source && currentExtendSection != closed ? source->numberOfRowsInSection(currentExtendSection) : 0;
}

double DropMenuListView::heightForRowAtIndexPath(kit::TableView&, kit::IndexPath) {
    return rowHeight;
}

std::shared_ptr<kit::TableViewCell> DropMenuListView::cellForRowAtIndexPath(kit::TableView& table,
                                                                            kit::IndexPath indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier(cellIdentifier);
    if (!cell) {
        cell = std::make_shared<kit::TableViewCell>(kit::TableViewCell::Style::Default, cellIdentifier);
    }
    cell->accessoryType = kit::TableViewCell::AccessoryType::None;
    kit::View& content = *cell->contentView();
    // A reused cell still holds the line and title of its earlier row, which would show through
    // the new ones.
    while (!content.subviews().empty()) {
        content.subviews().back()->removeFromSuperview();
    }
    kit::SceneBuilder scene(*this, content);
    // A line fills the last point of the 40-point row, from 39 to 40, except under the last row:
    // of three rows, 0 and 1 get one.
    if (indexPath.row < table.numberOfRowsInSection(indexPath.section) - 1) {
        scene.add<kit::ImageView>("lineImage", kit::Rect::make(0, 39, listWidth, 1))
            ->setImageNamed("Lineissue");
    }
    auto source = dropMenuDataSource.lock();
    kit::Label* title =
        scene.label("menuTitle", kit::Rect::make(0, 0, listWidth, rowHeight),
                    source ? source->titleInSection(currentExtendSection, indexPath.row) : "");
    title->textAlignment = kit::TextAlignment::Center;
    title->fontSize = 14;
    cell->backgroundColor = kit::Color::clear();
    return cell;
}

void DropMenuListView::didSelectRowAtIndexPath(kit::TableView&, kit::IndexPath indexPath) {
    auto delegate = dropMenuDelegate.lock();
    if (!delegate) {
        return;
    }
    // The delegate is told first, because closing sets currentExtendSection to -1 and the chosen
    // section would be lost.
    delegate->chooseAtSection(currentExtendSection, indexPath.row);
    hideExtendedChooseView();
}

#pragma once

#include <memory>
#include <string>

#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/TableView.h"
#include "kit/ui/View.h"
#include "posts/DropMenuDataSource.h"
#include "posts/DropMenuDelegate.h"

// A small list of choices that drops down below its origin when the owner's menu button is
// tapped, and closes on a second tap or a choice.
class DropMenuListView : public kit::View, public kit::TableViewDataSource, public kit::TableViewDelegate {
  public:
    static constexpr double rowHeight = 40;
    static constexpr double listWidth = 60;
    static constexpr double animationSeconds = 0.3;
    static constexpr double closedAlpha = 0.2;
    static constexpr int closed = -1;

    using kit::View::View;

    static std::shared_ptr<DropMenuListView> initWithFrame(kit::Rect frame,
                                                           std::weak_ptr<DropMenuDataSource> dataSource,
                                                           std::weak_ptr<DropMenuDelegate> delegate,
                                                           kit::Button& menuButton);

    void sectionBtnTouch();
    // The row argument has no effect: the list shows all the section's rows.
    void showChooseListViewInSection(int section, int choosedIndex);
    void hideExtendedChooseView();

    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              kit::IndexPath indexPath) override;
    double heightForRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;

    int currentExtendSection = closed;
    kit::Rect viewFrame;
    std::weak_ptr<DropMenuDataSource> dropMenuDataSource;
    std::weak_ptr<DropMenuDelegate> dropMenuDelegate;
    std::shared_ptr<kit::TableView> menuTable;
    std::shared_ptr<kit::ImageView> bottom;

  private:
    void makeList();
};

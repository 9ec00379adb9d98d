#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/CollectionView.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"
#include "kit/ui/TextField.h"
#include "kit/ui/ViewController.h"

// A small screen that records what the simulator's gestures did to it: a table `board` of rows
// (three unless set before it loads) that can be swiped away, each with a button `likeBtn` and an
// input `noteField`; a grid `grid` of three items; an input `field`. Each gesture that reached it
// is one line of `heard`.
class GestureBoard : public kit::ViewController,
                     public kit::TableViewDataSource,
                     public kit::TableViewDelegate,
                     public kit::CollectionViewDataSource,
                     public kit::CollectionViewDelegate,
                     public kit::TextFieldDelegate {
  public:
    std::string className() const override { return "GestureBoard"; }
    void viewDidLoad() override;

    int numberOfRowsInSection(kit::TableView&, int) override { return static_cast<int>(rows.size()); }
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView&,
                                                              kit::IndexPath indexPath) override;
    bool canEditRowAtIndexPath(kit::TableView&, kit::IndexPath) override { return true; }
    void commitEditingStyle(kit::TableView& table, kit::TableViewCellEditingStyle,
                            kit::IndexPath indexPath) override;
    void scrollViewWillBeginDragging(kit::ScrollView&) override { heard.push_back("drag start"); }
    void scrollViewDidEndDragging(kit::ScrollView& scrollView, bool) override;

    int numberOfItemsInSection(kit::CollectionView&, int) override { return 3; }
    std::shared_ptr<kit::CollectionViewCell> cellForItemAtIndexPath(kit::CollectionView&,
                                                                    kit::IndexPath) override;
    void didSelectItemAtIndexPath(kit::CollectionView&, kit::IndexPath indexPath) override;

    bool textFieldShouldReturn(kit::TextField&) override;

    kit::TableView* board = nullptr;
    kit::CollectionView* grid = nullptr;
    kit::TextField* field = nullptr;
    std::vector<std::string> rows{"一", "二", "三"};
    std::vector<std::string> heard;
};

#include "GestureBoard.h"

#include "kit/ui/Button.h"
#include "kit/ui/Label.h"

void GestureBoard::viewDidLoad() {
    auto self = std::dynamic_pointer_cast<GestureBoard>(shared_from_this());
    board = std::make_shared<kit::TableView>(kit::Rect::make(0, 0, 375, 300));
    board->identifier = "board";
    board->dataSource = self;
    board->setDelegate(self);
    view()->addSubview(board);
    board->reloadData();

    grid = std::make_shared<kit::CollectionView>(kit::Rect::make(0, 300, 375, 60));
    grid->identifier = "grid";
    grid->registerClass("item", [] { return std::make_shared<kit::CollectionViewCell>(); });
    grid->dataSource = self;
    grid->setDelegate(self);
    view()->addSubview(grid);
    grid->reloadData();

    field = std::make_shared<kit::TextField>(kit::Rect::make(0, 360, 375, 40));
    field->identifier = "field";
    field->delegate = self;
    view()->addSubview(field);
}

std::shared_ptr<kit::TableViewCell> GestureBoard::cellForRowAtIndexPath(kit::TableView&, kit::IndexPath indexPath) {
    auto cell = std::make_shared<kit::TableViewCell>();
    const std::string& text = rows.at(static_cast<std::size_t>(indexPath.row));
    cell->textLabel()->setText(text);
    auto like = std::make_shared<kit::Button>(kit::Rect::make(300, 0, 60, 44));
    like->identifier = "likeBtn";
    like->setTitle("赞");
    like->addTarget("like:", [this, text](kit::Control&) { heard.push_back("like " + text); });
    cell->contentView()->addSubview(like);
    return cell;
}

void GestureBoard::commitEditingStyle(kit::TableView& table, kit::TableViewCellEditingStyle, kit::IndexPath indexPath) {
    heard.push_back("delete " + rows.at(static_cast<std::size_t>(indexPath.row)));
    rows.erase(rows.begin() + indexPath.row);
    table.reloadData();
}

// Where the finger left the content: past its top, past its end, or inside.
void GestureBoard::scrollViewDidEndDragging(kit::ScrollView& scrollView, bool) {
    double y = scrollView.contentOffset().y;
    double end = std::max(scrollView.contentSize.height, scrollView.bounds().height()) - scrollView.bounds().height();
    heard.push_back(y < 0 ? "drag end above the top" : y > end ? "drag end past the end" : "drag end");
}

std::shared_ptr<kit::CollectionViewCell> GestureBoard::cellForItemAtIndexPath(kit::CollectionView& collection,
                                                                             kit::IndexPath) {
    return collection.dequeueReusableCellWithReuseIdentifier("item");
}

void GestureBoard::didSelectItemAtIndexPath(kit::CollectionView&, kit::IndexPath indexPath) {
    heard.push_back("item " + std::to_string(indexPath.row));
}

bool GestureBoard::textFieldShouldReturn(kit::TextField& input) {
    heard.push_back("return " + input.text());
    return true;
}

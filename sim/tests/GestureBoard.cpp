/*
 * Builds the table, the grid and the input, makes the controller their delegate, and turns the
 * gestures they report into text in heard. rows is the model behind the table: cells are built
 * from it, and a swiped row is erased from it before the table reloads.
 */
#include "GestureBoard.h"

#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/SceneBuilder.h"

void GestureBoard::viewDidLoad() {
    auto self = std::dynamic_pointer_cast<GestureBoard>(shared_from_this());
    kit::SceneBuilder scene(*this, *view());
    board = scene.add<kit::TableView>("board", kit::Rect::make(0, 0, 375, 300));
    board->dataSource = self;
    board->setDelegate(self);
    board->reloadData();

    grid = scene.add<kit::CollectionView>("grid", kit::Rect::make(0, 300, 375, 60));
    // Must precede reloadData, since cellForItemAtIndexPath dequeues by this identifier.
    grid->registerClass("item", [] { return std::make_shared<kit::CollectionViewCell>(); });
    grid->dataSource = self;
    grid->setDelegate(self);
    grid->reloadData();

    field = scene.field("field", kit::Rect::make(0, 360, 375, 40));
    field->delegate = self;
}

std::shared_ptr<kit::TableViewCell> GestureBoard::cellForRowAtIndexPath(kit::TableView&,
                                                                        kit::IndexPath indexPath) {
    auto cell = std::make_shared<kit::TableViewCell>();
    const std::string& text = rows.at(static_cast<std::size_t>(indexPath.row));
    cell->textLabel()->setText(text);
    kit::SceneBuilder scene(*this, *cell->contentView());
    auto* like = scene.add<kit::Button>("likeBtn", kit::Rect::make(300, 0, 60, 44));
    like->setTitle("赞");
    // text is captured by copy, so the button still names its own row after rows has changed.
    like->addTarget("like:", [this, text](kit::Control&) { heard.push_back("like " + text); });
    scene.field("noteField", kit::Rect::make(100, 0, 180, 44))->delegate =
        std::dynamic_pointer_cast<GestureBoard>(shared_from_this());
    return cell;
}

void GestureBoard::commitEditingStyle(kit::TableView& table, kit::TableViewCellEditingStyle,
                                      kit::IndexPath indexPath) {
    // Recorded before the erase, after which the index means the next row: swiping row 1 of 一, 二,
    // 三 records "delete 二" and leaves 一, 三.
    heard.push_back("delete " + rows.at(static_cast<std::size_t>(indexPath.row)));
    rows.erase(rows.begin() + indexPath.row);
    table.reloadData();
}

// Where the finger left the content: past its top, past its end, or inside.
void GestureBoard::scrollViewDidEndDragging(kit::ScrollView& scrollView, bool) {
    double y = scrollView.contentOffset().y;
    // The largest offset still inside. Content of 132 in bounds of 300 gives 0, where a plain
    // difference would give -168 and report content at rest as past the end.
    double end =
        std::max(scrollView.contentSize.height, scrollView.bounds().height()) - scrollView.bounds().height();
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
    // field and the noteField of each row share this delegate, so the line tells the text but not
    // the input it came from.
    heard.push_back("return " + input.text());
    return true;
}

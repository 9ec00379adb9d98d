/*
 * Checks a table view against a small data source: layout, visible rows, cell reuse, selection,
 * deletion and reloads. The fixture registers a cell factory, connects the rows and reloads once,
 * so each test starts with a filled table. Tests then change the rows, reload or scroll, and
 * compare the texts and cells the table holds. Counters in the cell, the data source and the
 * factory tell cells built from cells requested and reused. The last tests put a text field into
 * the table whose end of editing triggers another reload.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "UiTestFixture.h"
#include "kit/ui/Nib.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TextField.h"

namespace {

class CountingCell : public kit::TableViewCell {
  public:
    using kit::TableViewCell::TableViewCell;
    // Counts how often the table takes this cell back into use; a cell fresh from the factory
    // stands at 0.
    void prepareForReuse() override { ++reuses; }
    int reuses = 0;
};

// Rows are texts in sections; rows of the first section can be deleted.
class Rows : public kit::TableViewDataSource, public kit::TableViewDelegate {
  public:
    std::vector<std::vector<std::string>> sections{{"a", "b", "c"}, {"d"}};
    std::vector<kit::IndexPath> selected;
    int cellsMade = 0;

    int numberOfSectionsInTableView(kit::TableView&) override { return static_cast<int>(sections.size()); }
    int numberOfRowsInSection(kit::TableView&, int section) override {
        return static_cast<int>(sections[static_cast<std::size_t>(section)].size());
    }
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              kit::IndexPath at) override {
        // Counts requests, whether the cell is new or reused; the fixture's cellsBuilt counts only
        // new ones.
        ++cellsMade;
        auto cell = table.dequeueReusableCellWithIdentifier("Row");
        // A reused cell still carries its former row's text, so it is set on every request.
        cell->textLabel()->setText(
            sections[static_cast<std::size_t>(at.section)][static_cast<std::size_t>(at.row)]);
        return cell;
    }
    std::string titleForHeaderInSection(kit::TableView&, int section) override { return section ? "D" : "A"; }
    double heightForRowAtIndexPath(kit::TableView&, kit::IndexPath at) override {
        return at.section ? 60 : 40;
    }
    double heightForHeaderInSection(kit::TableView&, int) override { return 20; }
    bool canEditRowAtIndexPath(kit::TableView&, kit::IndexPath at) override { return at.section == 0; }
    void commitEditingStyle(kit::TableView& table, kit::TableViewCellEditingStyle,
                            kit::IndexPath at) override {
        auto& rows = sections[static_cast<std::size_t>(at.section)];
        // The row leaves the data before the table is told, so that the counts the table asks for
        // already agree with the deletion.
        rows.erase(rows.begin() + at.row);
        table.deleteRowsAtIndexPaths({at});
    }
    void didSelectRowAtIndexPath(kit::TableView&, kit::IndexPath at) override { selected.push_back(at); }
};

class TableViewTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // The factory and the identifier must be registered before the reload, because the data
        // source dequeues \"Row\" and uses the cell without a null check.
        kit::Nib::registerNib("CountingCell", [this] {
            ++cellsBuilt;
            return std::make_shared<CountingCell>();
        });
        table->registerNib("CountingCell", "Row");
        table->dataSource = rows;
        table->setDelegate(rows);
        table->reloadData();
    }
    void TearDown() override {
        // The registered factory refers to this fixture, so it must not outlive the test.
        kit::Nib::clear();
        UiTest::TearDown();
    }
    std::string textAt(int section, int row) {
        auto cell = table->cellForRowAtIndexPath({section, row});
        return cell ? cell->textLabel()->text() : "<none>";
    }
    // The texts of the cells in the table, in the order of its subviews.
    std::vector<std::string> textsInTable() const {
        std::vector<std::string> texts;
        for (const auto& view : table->subviews()) {
            if (auto* cell = dynamic_cast<kit::TableViewCell*>(view.get())) {
                texts.push_back(cell->textLabel()->text());
            }
        }
        return texts;
    }

    // Only 100 points high, less than the 220 of the content, so that some rows start out of view.
    std::shared_ptr<kit::TableView> table = std::make_shared<kit::TableView>(kit::Rect::make(0, 0, 320, 100));
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    int cellsBuilt = 0;
};

TEST_F(TableViewTest, ReloadMakesEveryRowsCellLaidOutBySectionAndHeight) {
    EXPECT_EQ(table->totalRows(), 4);
    EXPECT_EQ(textAt(0, 2), "c");
    EXPECT_EQ(textAt(1, 0), "d");
    EXPECT_EQ(table->headerTitleForSection(1), "D");
    // header 20, three rows of 40, header 20, then the row of section 1
    EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}), kit::Rect::make(0, 160, 320, 60));
    EXPECT_EQ(table->contentSize.height, 220);
    EXPECT_EQ(table->cellForRowAtIndexPath({1, 0})->frame(), kit::Rect::make(0, 160, 320, 60));
}

TEST_F(TableViewTest, VisibleRowsFollowTheContentOffset) {
    // 100 points high: the header of 20 and two rows of 40
    EXPECT_THAT(table->indexPathsForVisibleRows(),
                ::testing::ElementsAre(kit::IndexPath{0, 0}, kit::IndexPath{0, 1}));
    // The view now spans 120 to 220. Row 2 of the first section covers 100 to 140 and is partly
    // seen; the row of the second covers 160 to 220.
    table->setContentOffset({0, 120});
    EXPECT_THAT(table->indexPathsForVisibleRows(),
                ::testing::ElementsAre(kit::IndexPath{0, 2}, kit::IndexPath{1, 0}));
}

TEST_F(TableViewTest, ASecondReloadReusesTheCellsOfTheFirst) {
    const std::vector<kit::IndexPath> all{{0, 0}, {0, 1}, {0, 2}, {1, 0}};
    std::set<kit::TableViewCell*> first;
    for (auto at : all) {
        first.insert(table->cellForRowAtIndexPath(at).get());
    }
    rows->sections[0][0] = "changed";
    table->reloadData();

    for (auto at : all) {
        auto cell = table->cellForRowAtIndexPath(at);
        EXPECT_TRUE(first.count(cell.get())) << at.description();
        // Exactly one reuse: each cell was built in SetUp and handed out again by the second
        // reload.
        EXPECT_EQ(std::static_pointer_cast<CountingCell>(cell)->reuses, 1);
    }
    EXPECT_EQ(textAt(0, 0), "changed");
    // Cells left over from the first reload would make this more than 4.
    EXPECT_EQ(table->subviews().size(), 4u);
}

TEST_F(TableViewTest, TappingARowSelectsItAndTellsTheDelegate) {
    ASSERT_TRUE(table->tapRow({0, 1}));
    ASSERT_TRUE(table->tapRow({1, 0}));
    EXPECT_THAT(rows->selected, ::testing::ElementsAre(kit::IndexPath{0, 1}, kit::IndexPath{1, 0}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (kit::IndexPath{1, 0}));
    // Selecting a second row takes the selection from the first.
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 1})->isSelected());

    table->deselectRowAtIndexPath({1, 0});
    EXPECT_FALSE(table->indexPathForSelectedRow().has_value());
    EXPECT_FALSE(table->tapRow({1, 5}));
    table->allowsSelection = false;
    EXPECT_FALSE(table->tapRow({0, 0}));
    // Neither the refused taps nor the deselection reached the delegate, so the count is still 2.
    EXPECT_EQ(rows->selected.size(), 2u);
}

TEST_F(TableViewTest, SwipeToDeleteOnlyWhereTheDataSourceAllowsIt) {
    EXPECT_TRUE(table->swipeToDelete({0, 1}));
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);
    // \"c\" has moved up into the place of the deleted \"b\".
    EXPECT_EQ(textAt(0, 1), "c");

    EXPECT_FALSE(table->swipeToDelete({1, 0}));
    EXPECT_EQ(table->numberOfRowsInSection(1), 1);
}

// As on the phone, only the rows within a viewport's height of the viewport have cells: scrolling
// gives back the cells of rows leaving and asks the data source for those coming in, so a list of
// thousands of rows is built and scrolled with a handful of cells.
TEST_F(TableViewTest, OnlyRowsInAndNearViewHaveCellsAsTheContentScrolls) {
    std::vector<std::string> many;
    for (int row = 0; row < 5000; ++row) {
        many.push_back("r" + std::to_string(row));
    }
    rows->sections = {many};
    rows->cellsMade = 0;
    table->reloadData();
    // 100 high: the header of 20, then rows of 40 down to 200.
    EXPECT_EQ(rows->cellsMade, 5);
    EXPECT_THAT(textsInTable(), ::testing::ElementsAre("r0", "r1", "r2", "r3", "r4"));
    ASSERT_TRUE(table->tapRow({0, 2}));
    EXPECT_FALSE(table->tapRow({0, 5}));

    // Row 4000 starts at 20 + 4000 × 40 = 160020. With 100 points more on either side of the view,
    // cells are needed from 159920 to 160220, which is rows 3997 to 4004.
    table->scrollToRowAtIndexPath({0, 4000});
    EXPECT_EQ(textAt(0, 2), "<none>");
    EXPECT_THAT(textsInTable(), ::testing::ElementsAre("r3997", "r3998", "r3999", "r4000", "r4001", "r4002",
                                                       "r4003", "r4004"));

    // Back at the top, the rows come first again and the selected one shows it.
    table->setContentOffset({0, 40});
    EXPECT_THAT(textsInTable(), ::testing::ElementsAre("r0", "r1", "r2", "r3", "r4", "r5"));
    // The cell that showed the selection was given back in between, so the table has to remember
    // the selected row itself and mark the new cell.
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 2})->isSelected());
    // Eight is the most rows that had cells at one time; the four cells from SetUp are among them.
    EXPECT_EQ(cellsBuilt, 8);
}

TEST_F(TableViewTest, UnregisteredIdentifierGivesNoCell) {
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier("Other"), nullptr);
}

// A search field that narrows the rows as it is edited and once more when its editing ends, as a
// friend search does.
class NarrowingField : public kit::TextFieldDelegate {
  public:
    NarrowingField(kit::TableView& table, Rows& rows) : table_(table), rows_(rows) {}
    // Reloads from within the end of editing, which may itself happen in the middle of a reload.
    void textFieldDidEndEditing(kit::TextField&) override {
        rows_.sections = {{"a"}};
        table_.reloadData();
    }

  private:
    // Plain references: the table and the rows have to outlive this delegate.
    kit::TableView& table_;
    Rows& rows_;
};

class TableViewWithField : public TableViewTest {
  protected:
    std::vector<kit::TableViewCell*> cellsInTable() const {
        std::vector<kit::TableViewCell*> cells;
        for (const auto& view : table->subviews()) {
            if (auto* cell = dynamic_cast<kit::TableViewCell*>(view.get())) {
                cells.push_back(cell);
            }
        }
        return cells;
    }
    std::shared_ptr<kit::TextField> field = std::make_shared<kit::TextField>(kit::Rect::make(0, 0, 320, 30));
    // The base fixture's members are built before these and destroyed after them, so the
    // references handed over here stay valid.
    std::shared_ptr<NarrowingField> narrowing = std::make_shared<NarrowingField>(*table, *rows);
};

TEST_F(TableViewWithField, AFieldInTheHeaderKeepsTheKeyboardThroughAReloadWithFewerRows) {
    auto header = kit::View::make(kit::Rect::make(0, 0, 320, 30));
    header->addSubview(field);
    table->setTableHeaderView(header);
    field->delegate = narrowing;
    ASSERT_TRUE(field->becomeFirstResponder());

    rows->sections = {{"a", "b"}};
    table->reloadData();

    // Had the reload taken the header out, the field would have ended its editing and the delegate
    // cut the rows to one; two rows show that this did not happen.
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_EQ(table->totalRows(), 2);
    EXPECT_EQ(cellsInTable().size(), 2u);
    EXPECT_EQ(std::count(table->subviews().begin(), table->subviews().end(), header), 1);
}

TEST_F(TableViewWithField, AReloadAskedForWhileTheCellsAreTakenAwayLeavesOnlyTheLastRows) {
    // The field stands in the first row's cell: taking that cell away ends its editing.
    table->cellForRowAtIndexPath({0, 0})->contentView()->addSubview(field);
    field->delegate = narrowing;
    ASSERT_TRUE(field->becomeFirstResponder());

    // Removing the first cell ends the editing, and the delegate then cuts the rows to one and
    // reloads inside this reload. The outer one must not go on with the four rows it began with.
    table->reloadData();

    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(table->totalRows(), 1);
    EXPECT_EQ(textAt(0, 0), "a");
    // A cell added by both reloads, or one left from before, would show here as a second cell.
    ASSERT_EQ(cellsInTable().size(), 1u);
    EXPECT_EQ(cellsInTable().front(), table->cellForRowAtIndexPath({0, 0}).get());
}

}  // namespace

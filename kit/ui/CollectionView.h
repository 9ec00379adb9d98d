#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/IndexPath.h"
#include "kit/ui/ReloadPass.h"
#include "kit/ui/ScrollView.h"

namespace kit {

class CollectionView;

// An item of a collection view. Cells from nibs build their controls inside it.
class CollectionViewCell : public View {
  public:
    using View::View;
    std::string kind() const override { return "item"; }

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }

    std::shared_ptr<View> selectedBackgroundView;

  private:
    std::string reuseIdentifier_;
    bool selected_ = false;
};

class CollectionViewDataSource {
  public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfItemsInSection(CollectionView&, int section) = 0;
    virtual std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView&,
                                                                       IndexPath indexPath) = 0;
};

// The delegate and the flow layout's delegate in one: sizes and insets default to the
// collection's own.
class CollectionViewDelegate : public ScrollViewDelegate {
  public:
    virtual Size sizeForItemAtIndexPath(CollectionView& collection, IndexPath indexPath);
    virtual EdgeInsets insetForSectionAtIndex(CollectionView& collection, int section);
    virtual void didSelectItemAtIndexPath(CollectionView&, IndexPath) {}
};

// A grid of items in one section, laid out as the platform's flow layout does: left to right,
// wrapping to a new line when the next item does not fit. Headless like the table: reloadData
// asks for every item's cell at once and keeps them until the next reload.
class CollectionView : public ScrollView {
  public:
    using CellFactory = std::function<std::shared_ptr<CollectionViewCell>()>;

    using ScrollView::ScrollView;
    std::string kind() const override { return "collection"; }
    std::string displayText() const override;

    std::weak_ptr<CollectionViewDataSource> dataSource;
    std::shared_ptr<CollectionViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate);

    Size itemSize{50, 50};
    EdgeInsets sectionInset;
    double minimumLineSpacing = 0;
    double minimumInteritemSpacing = 0;

    void registerNib(const std::string& nibName, const std::string& reuseIdentifier);
    void registerClass(const std::string& reuseIdentifier, CellFactory factory);
    // A cell given back by the last reload, else a new one of the registered kind, else nullptr.
    std::shared_ptr<CollectionViewCell> dequeueReusableCellWithReuseIdentifier(
        const std::string& reuseIdentifier);

    void reloadData();
    int numberOfItems() const { return static_cast<int>(cells_.size()); }
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(IndexPath indexPath) const;

    void deselectItemAtIndexPath(IndexPath indexPath, bool animated = false);
    // A finger's tap on an item: selects it and tells the delegate. False for an item not shown.
    bool tapItem(int item);

  private:
    void reloadOnce();
    void recycleCells();

    std::weak_ptr<CollectionViewDelegate> delegate_;
    std::map<std::string, CellFactory> factories_;
    std::map<std::string, std::vector<std::shared_ptr<CollectionViewCell>>> reusable_;
    std::vector<std::shared_ptr<CollectionViewCell>> cells_;
    ReloadPass reloadPass_;
};

}  // namespace kit

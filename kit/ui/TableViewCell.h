#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

namespace kit {

// A row of a table. The standard labels and picture are made when first asked for, inside the
// content view; cells from nibs build their own controls there instead.
class TableViewCell : public View {
  public:
    enum class Style { Default, Value1, Value2, Subtitle };
    enum class SelectionStyle { None, Blue, Gray, Default };
    enum class AccessoryType { None, DisclosureIndicator, Checkmark };

    explicit TableViewCell(Style style = Style::Default, std::string reuseIdentifier = "");
    std::string kind() const override { return "cell"; }

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }
    Style style() const { return style_; }

    const std::shared_ptr<View>& contentView() const { return contentView_; }
    const std::shared_ptr<Label>& textLabel();
    const std::shared_ptr<ImageView>& imageView();

    SelectionStyle selectionStyle = SelectionStyle::Default;
    AccessoryType accessoryType = AccessoryType::None;
    std::shared_ptr<View> backgroundView;
    std::shared_ptr<View> selectedBackgroundView;

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false);
    // Called when the table hands the cell out again for another row.
    virtual void prepareForReuse() {}

    void layoutSubviews() override;
    // Whether the pictures of its image views load now: not outside any view (being configured
    // or measured), nor far from the viewport of its table.
    bool wantsPictures() const;
    // The table moved: the pictures load when the cell is near its viewport and are put away when
    // it is far.
    void showPictures(bool near);
    void didMoveToSuperview() override;

  private:
    static void showPicturesIn(View& view, bool near);

    // How its pictures stand since it was placed: nothing until the table told it.
    std::optional<bool> picturesNear_;

    Style style_;
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<ImageView> imageView_;
    bool selected_ = false;
};

}  // namespace kit

#pragma once

#include <memory>
#include <string>

#include "RefreshTableViewDelegate.h"
#include "kit/ui/Label.h"
#include "kit/ui/ScrollView.h"

// A pull-to-refresh view placed inside a table: above its content (the header, pulled down to
// reload) or below it (the footer, pulled up to load more). It follows the scroll events the
// screen forwards, shows its state and a last-updated line, and asks its delegate before it
// starts loading.
class RefreshTableView : public kit::View {
  public:
    enum class Edge { Top, Bottom };
    enum class State { Normal, Pulling, Loading };

    // How far past the edge a pull must go to start loading, and the inset kept while loading.
    static constexpr double triggerDistance = 65;
    static constexpr double loadingInset = 60;

    RefreshTableView(Edge edge, kit::Rect frame);
    std::string kind() const override { return "refresh"; }
    std::string displayText() const override { return statusLabel_->text(); }

    Edge edge() const { return edge_; }
    State state() const { return state_; }
    // 0 for the header, 1 for the footer.
    int direction() const { return edge_ == Edge::Top ? 0 : 1; }

    std::weak_ptr<RefreshTableViewDelegate> delegate;

    void refreshLastUpdatedDate();
    void refreshScrollViewDidScroll(kit::ScrollView& scrollView);
    void refreshScrollViewDidEndDragging(kit::ScrollView& scrollView);
    void refreshScrollViewDataSourceDidFinishedLoading(kit::ScrollView& scrollView);

    const std::shared_ptr<kit::Label>& statusLabel() const { return statusLabel_; }
    const std::shared_ptr<kit::Label>& lastUpdatedLabel() const { return lastUpdatedLabel_; }

  private:
    // How far the content is pulled past this view's edge (0 or less when it is not).
    double pullDistance(const kit::ScrollView& scrollView) const;
    bool delegateIsLoading() const;
    void setState(State state);
    void setLoadingInset(kit::ScrollView& scrollView, double inset) const;

    Edge edge_;
    State state_ = State::Normal;
    std::shared_ptr<kit::Label> statusLabel_;
    std::shared_ptr<kit::Label> lastUpdatedLabel_;
};

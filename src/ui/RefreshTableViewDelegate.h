#pragma once

// What a pull-to-refresh view asks of its owner.
class RefreshTableViewDelegate {
  public:
    virtual ~RefreshTableViewDelegate() = default;
    // The view was pulled past its threshold and released: 0 from the header, 1 from the footer.
    virtual void refreshTableDidTriggerRefresh(int direction) = 0;
    // While true the view starts no other refresh.
    virtual bool refreshTableDataSourceIsLoading() = 0;
    // Seconds since 1970 shown on the last-updated line.
    virtual double refreshTableDataSourceLastUpdated() = 0;
};

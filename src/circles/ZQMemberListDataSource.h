#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "circles/ZQPersonListDataSource.h"

// The rows of a circle's members. The circle's owner can swipe any row but the first to remove
// that member.
class ZQMemberListDataSource : public ZQPersonListDataSource {
  public:
    // The row of the member removed, as the list stands when the reply comes (0 or more), or -1
    // when the removal failed or the list no longer has that member.
    using DeleBlock = std::function<void(std::int64_t code)>;

    ZQMemberListDataSource(std::string cellIdentifier, ConfigureCellBlock configureCellBlock)
        : ZQPersonListDataSource(std::move(cellIdentifier), std::move(configureCellBlock), "剔除圈子") {}
    static std::shared_ptr<ZQMemberListDataSource> initWithCellIdentifier(
        std::string cellIdentifier, ConfigureCellBlock configureCellBlock) {
        return std::make_shared<ZQMemberListDataSource>(std::move(cellIdentifier),
                                                        std::move(configureCellBlock));
    }

    void didPressDeleMember(DeleBlock block) { deleBlock = std::move(block); }
    void requestDeleMember(const kit::Value& userId);

    DeleBlock deleBlock;

  protected:
    bool mayActOn(kit::IndexPath indexPath) const override;
    void sheetConfirmed(const kit::Value& userId) override { requestDeleMember(userId); }

  private:
    void report(std::int64_t code) const;
};

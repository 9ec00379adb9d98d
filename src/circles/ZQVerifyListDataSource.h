#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "circles/ZQPersonListDataSource.h"

// The rows of a circle's join requests: each row's accept button lets the applicant in, a swipe
// on any row and a confirmation refuse them.
class ZQVerifyListDataSource : public ZQPersonListDataSource {
  public:
    static constexpr std::int64_t handledCode = 1;
    static constexpr std::int64_t failedCode = 2;
    // handledCode with the row the applicant accepted or refused has now (goneRow when the list
    // no longer has them), or failedCode.
    using AcceptBlock = std::function<void(std::int64_t code, std::int64_t row)>;

    ZQVerifyListDataSource(std::string cellIdentifier, ConfigureCellBlock configureCellBlock)
        : ZQPersonListDataSource(std::move(cellIdentifier), std::move(configureCellBlock), "拒绝加入") {}
    static std::shared_ptr<ZQVerifyListDataSource> initWithCellIdentifier(
        std::string cellIdentifier, ConfigureCellBlock configureCellBlock) {
        return std::make_shared<ZQVerifyListDataSource>(std::move(cellIdentifier),
                                                        std::move(configureCellBlock));
    }

    void didPressAcceptMember(AcceptBlock block) { acceptBlock = std::move(block); }
    void requestAcceptMember(const kit::Value& userId);
    void requstRefuseMember(const kit::Value& userId);

    AcceptBlock acceptBlock;

  protected:
    bool mayActOn(kit::IndexPath) const override { return true; }
    void sheetConfirmed(const kit::Value& userId) override { requstRefuseMember(userId); }
    // Shows the accept button and makes it accept this row's applicant, taking no taps while a
    // decision on them is in flight.
    void finishCell(ZQMemberTableViewCell& cell, kit::IndexPath indexPath) override;

  private:
    // The command for one applicant: socId, userId, operatorUserId.
    std::string applicantCommand(const char* opType, const kit::Value& userId) const;
    void report(bool succeeded, std::int64_t row) const;
};

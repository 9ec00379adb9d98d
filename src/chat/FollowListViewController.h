#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "net/UseUrlConnect.h"
#include "net/UseUrlConnectDelegate.h"
#include "records/UserInfo.h"
#include "ui/ZQShowMessage.h"

// What the fans list and the follows list share: made in code, told whose list to show by
// setPassId before they are pushed, and asking for the first page when their view loads.
class FollowListViewController : public kit::ViewController, public UseUrlConnectDelegate {
  public:
    struct ListKind {
        const char* className;
        const char* tableName;
        const char* opType;
        int size;
        const char* replyElement;
        const char* connectId;
    };

    explicit FollowListViewController(const ListKind& kind) : kind_(kind) {}

    std::string className() const override { return kind_.className; }

    void setPassId(std::string passId) { passId_ = std::move(passId); }
    const std::string& passId() const { return passId_; }

    void loadView() override;
    void viewDidLoad() override;

    void doBackBtn();

    void NetWorkFinished(const kit::Value& result, const std::string& connectId) override;
    void NetWorkTimeoutWithConnectId(const std::string& connectId) override;

    // The position of the first row asked for.
    std::int64_t rowOffset() const { return rowOffset_; }
    const std::shared_ptr<UserInfo>& userInfo() const { return userInfo_; }
    const std::shared_ptr<ZQShowMessage>& showLoad() const { return showLoad_; }
    kit::TableView* table() const { return table_; }

  protected:
    virtual std::int64_t initialRowOffset() const { return 0; }

  private:
    void requestList();

    ListKind kind_;
    std::string passId_;
    std::int64_t rowOffset_ = 0;
    std::shared_ptr<UserInfo> userInfo_;
    std::shared_ptr<ZQShowMessage> showLoad_;
    std::shared_ptr<UseUrlConnect> listConnect_;
    kit::TableView* table_ = nullptr;
};

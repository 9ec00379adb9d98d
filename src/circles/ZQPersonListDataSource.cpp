#include "circles/ZQPersonListDataSource.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/Weakly.h"
#include "store/ZQFileCenter.h"
#include "ui/ZQShowMessage.h"

ZQPersonListDataSource::ZQPersonListDataSource(std::string identifier, ConfigureCellBlock configure,
                                               std::string sheetButton)
    : cellIdentifier(std::move(identifier)),
      configureCellBlock(std::move(configure)),
      userInfo(ZQFileCenter::sharedFileCenter().loadUserInfo()),
      sheetButton_(std::move(sheetButton)) {}

ZQPersonListDataSource::Item ZQPersonListDataSource::itemAtIndexPath(kit::IndexPath indexPath) const {
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= items.size()) {
        return nullptr;
    }
    return items[static_cast<std::size_t>(indexPath.row)];
}

std::shared_ptr<kit::TableViewCell> ZQPersonListDataSource::cellForRowAtIndexPath(kit::TableView& table,
                                                                                  kit::IndexPath indexPath) {
    auto cell = std::dynamic_pointer_cast<ZQMemberTableViewCell>(
        table.dequeueReusableCellWithIdentifier(cellIdentifier));
    Item item = itemAtIndexPath(indexPath);
    if (!cell || !item) {
        return cell;
    }
    cell->selectionStyle = kit::TableViewCell::SelectionStyle::None;
    cell->userEnergy->hidden = true;
    cell->userPost->hidden = true;
    if (configureCellBlock) {
        configureCellBlock(*item, *cell);
    }
    finishCell(*cell, indexPath);
    return cell;
}

void ZQPersonListDataSource::commitEditingStyle(kit::TableView&, kit::TableViewCellEditingStyle,
                                                kit::IndexPath indexPath) {
    indexTag = indexPath.row;
    kit::ActionSheet::make("", weak_from_this(), "取消", sheetButton_)->showInView();
}

void ZQPersonListDataSource::clickedButtonAtIndex(kit::ActionSheet&, int buttonIndex) {
    if (buttonIndex != 0) {
        return;
    }
    // The list may have been replaced by a shorter one while the sheet stood.
    Item item = itemAtIndexPath(kit::IndexPath::forRow(static_cast<int>(indexTag), 0));
    if (!item) {
        kit::Log::line("person list: the confirmed row " + std::to_string(indexTag) + " is gone");
        return;
    }
    sheetConfirmed(item->userId);
}

void ZQPersonListDataSource::sendRowCommand(const std::string& command, std::optional<std::string> target,
                                            std::string connectId, Outcome outcome,
                                            std::function<void(bool succeeded)> done) {
    deleRequest.reset();
    deleRequest =
        ZQUrlRequest<ZQRtInfo>::initWithRequestBody(command, std::move(target), std::move(connectId), false);
    deleRequest->requestResult(kit::weakly(
        this, [outcome, done = std::move(done)](ZQPersonListDataSource&, const ZQError& error, const auto&,
                                                const std::shared_ptr<ZQRtInfo>& record) {
            if (error.code != 0 || !record) {
                ZQShowMessage::showMessage("网络不给力");
                return;
            }
            switch (record->rt.intValue()) {
                case 0:
                    done(true);
                    ZQShowMessage::showMessage(outcome.success);
                    break;
                case 1:
                    ZQShowMessage::showMessage(outcome.failure);
                    done(false);
                    break;
                default:
                    ZQShowMessage::showMessage("系统忙");
                    done(false);
                    break;
            }
        }));
}

/*
 * Declares the screen that lists circle types, acting as its own table delegate. The opener
 * registers a block before a row is tapped; viewDidLoad creates the helpers that the request and
 * scroll methods rely on, so those methods need a loaded view.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "circles/GuildTypeDataSource.h"
#include "circles/ZQAGuildType.h"
#include "kit/foundation/Value.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "net/RequestLane.h"
#include "net/ZQUrlRequest.h"
#include "ui/ZQShowMessage.h"
#include "ui/ZQTugPullDownAndUp.h"

// The circle types to choose from for a new circle; a tap hands the type back and closes.
class GuildCreateTypeViewController : public kit::ViewController, public kit::TableViewDelegate {
  public:
    static constexpr const char* storyboardIdentifier = "GuildCreateTypeViewController";
    static constexpr const char* typeConnectId = "getSocTypeList";
    static constexpr double rowHeight = 40;
    using TypeBlock = std::function<void(const kit::Value& typeId, const kit::Value& typeName)>;
    using TypeList = std::vector<std::shared_ptr<ZQAGuildType>>;

    void didPressSelectSocType(TypeBlock block) { typeBlock = std::move(block); }

    void loadView() override;
    void viewDidLoad() override;

    void requestGuildList();
    // An absent list empties the rows, while a refusal keeps the ones already shown.
    void dealWithData(const std::optional<TypeList>& list);
    void doBackBtn();

    double heightForRowAtIndexPath(kit::TableView&, kit::IndexPath) override { return rowHeight; }
    void didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(kit::ScrollView& scrollView, bool willDecelerate) override;

    std::shared_ptr<kit::TableView> tableView;
    std::shared_ptr<ZQUrlRequest<ZQAGuildType>> typeRequest;
    // Holds the rows in table order; a tapped index is looked up here, so it must change together
    // with the data source's items.
    TypeList typeArray;
    std::shared_ptr<ZQShowMessage> showLoad;
    std::shared_ptr<GuildTypeDataSource> typeData;
    // Stays null until viewDidLoad, which is why the scroll callbacks test it.
    std::shared_ptr<ZQTugPullDownAndUp> tugUp;
    TypeBlock typeBlock;

  private:
    // The list's requests: an older list coming after a newer one is not shown.
    RequestLane lists_;
};

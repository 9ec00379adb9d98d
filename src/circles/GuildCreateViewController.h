#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "circles/GuildCreateSuccessReceiver.h"
#include "circles/GuildFormScreen.h"
#include "circles/GuildPictureChooser.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "records/UserInfo.h"
#include "records/ZQGuildInfo.h"
#include "ui/ZQShowMessage.h"

// The form that creates a circle: a logo (required), a background (the built-in picture when
// none is chosen), a name of at most 12 characters, a description and a type. "创建" uploads both
// pictures in one upload, names them in `saveSoc` (an answer without one name for each is "上传失败"
// and saves nothing), and on success calls the opener's hook and closes the form.
class GuildCreateViewController : public GuildFormScreen, public GuildCreateSuccessReceiver {
  public:
    static constexpr const char* storyboardIdentifier = "GuildCreateViewController";
    static constexpr const char* brieflySegue = "GuildPushToBriefly";
    static constexpr const char* typeSegue = "GuildCreatePushType";
    static constexpr const char* cityCode = "315";
    static constexpr std::int64_t rowCount = 5;
    static constexpr double tableShift = 100;
    static constexpr double tableShiftSeconds = 0.3;
    // The logo and the background go up together.
    static constexpr std::size_t uploadedPictures = 2;
    using CreateBlock = std::function<void()>;

    void createGuildSuccess(CreateBlock block) override { createBlock = std::move(block); }

    void viewDidLoad() override;
    void prepareForSegue(kit::StoryboardSegue& segue) override;

    void createHeaderView();
    void tapGuildImagView(int tag) override;
    void tapBackView();
    // true moves the table up (the name is being edited), false back down.
    void tableViewScrollAnimation(bool up);
    void createGuild();
    void requestCreate();

    double heightForRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;

    CreateBlock createBlock;

  private:
    void nameEditState(std::int64_t state);
    void pictureChosen(std::int64_t flag, const std::vector<std::uint8_t>& jpeg) override;
    void sendSaveSoc(const std::string& logo, const std::string& background);
    void created();
    static void showAlert(const char* message);
};

#include "app/MainStoryboard.h"

#include "account/AccountScreens.h"
#include "account/ProfileScreens.h"
#include "activities/ActivityScreens.h"
#include "chat/ChatScreens.h"
#include "chat/MessageScreens.h"
#include "chat/PersonScreens.h"
#include "circles/CircleHomeScreens.h"
#include "circles/CircleHubScreens.h"
#include "circles/CircleMemberScreens.h"
#include "posts/PostComposerScreens.h"
#include "posts/PostListScreens.h"
#include "posts/PostScreens.h"
#include "runs/RunDetailScreens.h"
#include "runs/RunScreens.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "app/PlaceholderViewController.h"
#include "app/VantuTabBarViewController.h"
#include "app/VantuWebViewController.h"

namespace {

using Kind = kit::Storyboard::SegueKind;

struct SegueEntry {
    const char* source;
    const char* identifier;
    const char* destination;
};

void registerPlaceholders(kit::Storyboard& storyboard, std::initializer_list<const char*> ids,
                          std::initializer_list<SegueEntry> segues) {
    for (const char* id : ids) {
        storyboard.registerScreen(
            id, [name = std::string(id)] { return std::make_shared<PlaceholderViewController>(name); });
    }
    for (const SegueEntry& segue : segues) {
        storyboard.registerSegue(segue.source, segue.identifier, segue.destination, Kind::Push);
    }
}

void registerAccountPlaceholders(kit::Storyboard& storyboard) {
    registerPlaceholders(
        storyboard,
        {"LoginViewController", "MineViewController", "MineChangeInfoViewController",
         "MineChangingViewController", "ChangePasswordViewController"},
        {{"MineViewController", "goChangeInfo", "MineChangeInfoViewController"},
         {"MineViewController", "goSportJilu", "SportRecordViewController"},
         {"MineViewController", "goMyActivity", "MyActivityViewController"},
         {"MineChangeInfoViewController", "goChanging", "MineChangingViewController"},
         {"MineChangeInfoViewController", "goChangePassword", "ChangePasswordViewController"}});
    storyboard.setInitialScreen("LoginViewController");
}

void registerCirclePlaceholders(kit::Storyboard& storyboard) {
    registerPlaceholders(
        storyboard,
        {"GuildInteractionViewController", "GuildDetailsViewController", "GuildMemberViewController",
         "GuildVerifyViewController", "MineGuildViewController"},
        {{"GuildInteractionViewController", "GuildInteractionPushPerson", "PersonInfoViewController"},
         {"GuildInteractionViewController", "GuildInteractionPushChat", "ChatHomeViewController"},
         {"GuildInteractionViewController", "pushToSeektype", "SeekTypeViewController"},
         {"GuildDetailsViewController", "GuildPushToTopic", "TopicDetailsViewController"},
         {"GuildDetailsViewController", "detailsPushToChatRoom", "ChatRoomViewController"},
         {"GuildMemberViewController", "memberPushToPersonDetails", "PersonInfoViewController"},
         {"GuildVerifyViewController", "verifyPushToPersonDetails", "PersonInfoViewController"}});
}

void registerPostPlaceholders(kit::Storyboard& storyboard) {
    registerPlaceholders(storyboard, {"TopicDetailsViewController"}, {});
}

void registerChatPlaceholders(kit::Storyboard& storyboard) {
    registerPlaceholders(storyboard,
                         {"ChatHomeViewController", "SeekTypeViewController", "PersonInfoViewController",
                          "ChatRoomViewController"},
                         {});
}

void registerActivityPlaceholders(kit::Storyboard& storyboard) {
    registerPlaceholders(storyboard, {"ActivityViewController", "MyActivityViewController"}, {});
}

}  // namespace

void MainStoryboard::registerAll(kit::Storyboard& storyboard) {
    storyboard.clear();
    registerFrameScreens(storyboard);
    // One call per subsystem: replace a placeholder call by the subsystem's own registration
    // (registerAccountScreens, registerRunScreens, ...) once its screens exist.
    registerAccountPlaceholders(storyboard);
    registerAccountScreens(storyboard);
    registerProfileScreens(storyboard);
    registerRunScreens(storyboard);
    registerRunDetailScreens(storyboard);
    registerCirclePlaceholders(storyboard);
    registerPostPlaceholders(storyboard);
    registerChatPlaceholders(storyboard);
    registerActivityPlaceholders(storyboard);
    // Real screens replace the placeholders registered under the same ids above.
    registerCircleHubScreens(storyboard);
    registerCircleHomeScreens(storyboard);
    registerCircleMemberScreens(storyboard);
    registerPostListScreens(storyboard);
    registerPostScreens(storyboard);
    registerPostComposerScreens(storyboard);
    registerMessageScreens(storyboard);
    registerChatScreens(storyboard);
    registerPersonScreens(storyboard);
    registerActivityScreens(storyboard);
}

void MainStoryboard::registerFrameScreens(kit::Storyboard& storyboard) {
    storyboard.registerScreen("VantuTabBarViewController",
                              [] { return std::make_shared<VantuTabBarViewController>(); });
    storyboard.registerScreen("VantuWebViewController",
                              [] { return std::make_shared<VantuWebViewController>(); });
}

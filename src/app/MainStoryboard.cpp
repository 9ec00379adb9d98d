/*
 * Fills the storyboard with the application's screens, one area after another, and names the one
 * to start with. AppDelegate::applicationMain calls registerAll before it creates the first
 * screen, because screens are looked up by the names registered here.
 */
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

#include <memory>

#include "app/VantuTabBarViewController.h"
#include "app/VantuWebViewController.h"

void MainStoryboard::registerAll(kit::Storyboard& storyboard) {
    // Emptying first lets registerAll run again on the same storyboard without entries left from
    // an earlier start.
    storyboard.clear();
    registerFrameScreens(storyboard);
    registerAccountScreens(storyboard);
    registerProfileScreens(storyboard);
    registerRunScreens(storyboard);
    registerRunDetailScreens(storyboard);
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
    // The window starts with this screen unless AppDelegate::chooseRootScreen puts the tab frame
    // in its place.
    storyboard.setInitialScreen("LoginViewController");
}

void MainStoryboard::registerFrameScreens(kit::Storyboard& storyboard) {
    // AppDelegate::chooseRootScreen asks for this exact name, so the two must change together.
    storyboard.registerScreen<VantuTabBarViewController>("VantuTabBarViewController");
    storyboard.registerScreen<VantuWebViewController>("VantuWebViewController");
}

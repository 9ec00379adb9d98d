/*
 * Checks the builder that creates labels, fields and buttons inside a parent view and ties button
 * actions to an owner's methods. The owner and the parent are separate arguments: the parent keeps
 * the controls alive, while the owner receives the actions and may go away first. Controls come
 * back as plain pointers, valid while their parent holds them.
 */
#include <gtest/gtest.h>

#include "kit/ui/SceneBuilder.h"

namespace {

// Has one method for each form of action the builder accepts: without a sender, with it as a
// Control, and with it as a Button. Each leaves a trace to check.
struct Panel : kit::View {
    int plainTaps = 0;
    std::string lastSender;
    std::string lastButtonTitle;
    void doPlain() { ++plainTaps; }
    void doWithSender(kit::Control& sender) { lastSender = sender.identifier; }
    void doWithButton(kit::Button& sender) { lastButtonTitle = sender.currentTitle(); }
};

TEST(SceneBuilderTest, MakesNamedControlsInTheParentWithTheirTexts) {
    auto panel = kit::View::make<Panel>();
    kit::SceneBuilder scene(*panel, *panel);
    kit::Label* label = scene.label("nameLabel", kit::Rect::make(1, 2, 30, 40), "名字");
    kit::TextField* field = scene.field("nameField", kit::Rect::make(0, 50, 100, 30), "请输入");
    // The text \"doOk:\" is only the name the action is looked up by; the method pointer decides
    // what runs, so the two need not match.
    kit::Button* button =
        scene.button("okBtn", kit::Rect::make(0, 90, 60, 30), "确定", "doOk:", &Panel::doPlain);

    ASSERT_EQ(panel->subviews().size(), 3u);
    EXPECT_EQ(panel->subviews()[0].get(), label);
    EXPECT_EQ(label->identifier, "nameLabel");
    EXPECT_EQ(label->frame(), kit::Rect::make(1, 2, 30, 40));
    EXPECT_EQ(label->text(), "名字");
    EXPECT_EQ(field->placeholder, "请输入");
    EXPECT_EQ(button->currentTitle(), "确定");
    EXPECT_TRUE(button->hasAction("doOk:"));

    // The shared_ptr handed out is the one the parent owns, not a second owner.
    std::shared_ptr<kit::Label> held = scene.shared(label);
    EXPECT_EQ(held, std::static_pointer_cast<kit::Label>(panel->subviews()[0]));
    // Neither pointer orders before the other only when both share one control block, which
    // comparing addresses alone would not show.
    EXPECT_FALSE(held.owner_before(panel->subviews()[0]) || panel->subviews()[0].owner_before(held));
}

TEST(SceneBuilderTest, ActionsReachTheOwnerWithOrWithoutTheSender) {
    auto panel = kit::View::make<Panel>();
    auto inner = kit::View::make<kit::View>();
    panel->addSubview(inner);
    kit::SceneBuilder scene(*panel, *panel);
    kit::Button* plain = scene.button("plainBtn", {}, "", "doPlain:", &Panel::doPlain);
    // in() changes the parent for this button but keeps the owner, so its action still reaches the
    // panel.
    kit::Button* withSender =
        scene.in(*inner).button("senderBtn", {}, "", "doWithSender:", &Panel::doWithSender);
    kit::Button* asButton = scene.button("buttonBtn", {}, "标题", "doWithButton:", &Panel::doWithButton);

    plain->sendActionsForTouchUpInside();
    withSender->sendActionsForTouchUpInside();
    asButton->sendActionsForTouchUpInside();

    EXPECT_EQ(panel->plainTaps, 1);
    EXPECT_EQ(panel->lastSender, "senderBtn");
    EXPECT_EQ(panel->lastButtonTitle, "标题");
    EXPECT_EQ(withSender->superview(), inner.get());
}

TEST(SceneBuilderTest, AnActionAfterItsOwnerIsGoneDoesNothing) {
    auto panel = kit::View::make<Panel>();
    auto keep = kit::View::make<kit::View>();
    kit::Button* button = kit::SceneBuilder(*panel, *keep).button("b", {}, "", "doPlain:", &Panel::doPlain);
    // The panel has no other owner, so this destroys it. The button hangs in the other view and
    // stays valid.
    panel.reset();

    button->sendActionsForTouchUpInside();  // must not touch the freed owner
    EXPECT_EQ(keep->subviews().size(), 1u);
}

}  // namespace

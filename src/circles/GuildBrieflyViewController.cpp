#include "circles/GuildBrieflyViewController.h"

#include "circles/CircleWrites.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Button.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "net/ReplyCode.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "ui/PendingWriteGate.h"
#include "ui/RecordNews.h"

namespace {

constexpr double overlayTop = 75;
constexpr double barHeight = 64;
constexpr double textHeight = 160;

}  // namespace

void GuildBrieflyViewController::loadView() {
    kit::ViewController::loadView();
    const double width = kit::Screen::mainScreen().width();
    kit::SceneBuilder scene(*this, *view());
    scene.button("backBtn", kit::Rect::make(0, 20, 60, 44), UserTexts::back,
                 "doBackBtn:", &GuildBrieflyViewController::doBackBtn);
    saveBtn = scene.button("saveBtn", kit::Rect::make(width - 60, 20, 60, 44), "保存",
                           "doSaveBtn:", &GuildBrieflyViewController::doSaveBtn);
    textField = scene.shared(
        scene.add<kit::TextView>("textField", kit::Rect::make(10, barHeight + 10, width - 20, textHeight)));
    plahLab = scene.shared(
        scene.label("plahLab", kit::Rect::make(15, barHeight + 15, width - 30, 20), "请输入圈子简介"));
    plahLab->textColor = kit::Color::gray();
}

void GuildBrieflyViewController::viewDidLoad() {
    if (passInfo && !passInfo->desc.isNil()) {
        textField->setText(passInfo->desc.text());
        plahLab->hidden = true;
    }
    // A circle's description reopened while its save is in flight takes no edits until the answer.
    if (passInfo && !passInfo->socId.isNil()) {
        PendingWriteGate::bind(*textField, CircleWrites::descriptionOf(passInfo->socId));
        PendingWriteGate::bind(*saveBtn, CircleWrites::descriptionOf(passInfo->socId));
    }
    issuseContent = ZQIssueContent::initWithTextView(textField, plahLab, nullptr);
    issuseContent->setMaxCount(maxLength);
    const float scale = static_cast<float>(kit::Screen::mainScreen().layoutScale());
    showLoad = ZQShowMessage::initView(view(), static_cast<float>(overlayTop * scale));
    showLoad->setLoadState(true);
    showLoad->loadbackView()->addGestureRecognizer(kit::TapGestureRecognizer::make(
        "tapBackView", kit::weakly(this, [](GuildBrieflyViewController& screen, kit::TapGestureRecognizer&) {
            screen.tapBackView();
        })));
    issuseContent->issueContentEditSate(kit::weakly(this, [](GuildBrieflyViewController& screen, int state) {
        // While the text is edited a tap anywhere outside it ends the editing.
        if (state == 0) {
            screen.showLoad->loadbackView()->hidden = false;
        }
    }));
}

void GuildBrieflyViewController::tapBackView() {
    showLoad->loadbackView()->hidden = true;
    textField->resignFirstResponder();
}

void GuildBrieflyViewController::doBackBtn() {
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

void GuildBrieflyViewController::doSaveBtn() {
    const std::string text = textField->text();
    if (text.empty()) {
        kit::AlertView::make("", "简介不能为空", {}, UserTexts::confirm)->show();
        return;
    }
    if (passInfo && !passInfo->socId.isNil()) {
        requestSaveBriefly();
    }
    if (saveBlock) {
        saveBlock(text);
    }
    doBackBtn();
}

void GuildBrieflyViewController::requestSaveBriefly() {
    const std::string sent = textField->text();
    saveRequest = ZQUrlRequest<ZQRtInfo>::initWithRequestBody(
        XmlCommand("updateSocInfoSetDesc").field("socId", passInfo->socId).field("desc", sent).text(),
        std::nullopt, saveConnectId, false,
        ReplyContext::writeBy(passInfo, CircleWrites::descriptionOf(passInfo->socId))
            .covering(showLoad->loading()));
    // The editor has closed by the time the answer comes, so the answer belongs to the circle's
    // record and keeps what it needs to take an unsaved text back: the text before and the
    // caller's hook.
    saveRequest->requestResult(
        [record = passInfo, previous = passInfo->desc, sent, hook = saveBlock](
            const ZQError& error, const auto&, const std::shared_ptr<ZQRtInfo>& reply) {
            if (error.code == 0 && reply && ReplyCode::of(reply->rt) == 0) {
                RecordNews::tellValue(CircleWrites::descriptionNews, record->socId, sent);
                return;
            }
            ZQShowMessage::showMessage(UserTexts::systemBusy);
            // A later save that stands is not overwritten.
            if (record->desc != kit::Value(sent)) {
                return;
            }
            // The caller shows the text it is handed, so it shows the old one again.
            if (hook) {
                hook(previous.text());
            }
            record->desc = previous;
        });
}

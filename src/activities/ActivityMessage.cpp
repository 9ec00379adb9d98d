#include "activities/ActivityMessage.h"

void ActivityMessage::show(const std::shared_ptr<kit::View>& view, const std::string& title,
                           const std::string& text, DialogView::Block okAction) {
    auto dialog = DialogView::defaultView();
    dialog->didPressOKBtn(std::move(okAction));
    dialog->lbTitle->setText(title);
    dialog->lbText->setText(text);
    dialog->showInView(view);
}

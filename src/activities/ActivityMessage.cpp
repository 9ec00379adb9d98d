/*
 * Passes a title, a text and an OK action to the shared dialog; showInFront() does the same with
 * the key window, looked up at the moment of the call.
 */
#include "activities/ActivityMessage.h"

#include "kit/ui/Application.h"
#include "kit/ui/Window.h"

void ActivityMessage::show(const std::shared_ptr<kit::View>& view, const std::string& title,
                           const std::string& text, DialogView::Block okAction) {
    DialogView::defaultView()->tell(view, title, text, std::move(okAction));
}

void ActivityMessage::showInFront(const std::string& title, const std::string& text,
                                  DialogView::Block okAction) {
    show(kit::Application::shared().keyWindow(), title, text, std::move(okAction));
}

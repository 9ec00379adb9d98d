#pragma once

#include <map>
#include <memory>
#include <string>

#include "kit/ui/Control.h"
#include "kit/ui/Image.h"

namespace kit {

// A push button with a title, title colour, image and background image per state. The shown
// value follows the platform: the current state's own value, else the normal one.
class Button : public Control {
  public:
    enum class State { Normal, Highlighted, Disabled, Selected };

    using Control::Control;
    std::string kind() const override { return "button"; }
    std::string displayText() const override { return currentTitle(); }

    void setTitle(std::string title, State state = State::Normal);
    void setTitleColor(Color color, State state = State::Normal);
    void setImage(std::shared_ptr<Image> image, State state = State::Normal);
    void setBackgroundImage(std::shared_ptr<Image> image, State state = State::Normal);
    // A bundled picture by name; an unknown name clears the state's picture.
    void setImageNamed(const std::string& name, State state = State::Normal);
    void setBackgroundImageNamed(const std::string& name, State state = State::Normal);

    std::string title(State state) const;
    std::shared_ptr<Image> image(State state) const;
    std::shared_ptr<Image> backgroundImage(State state) const;

    State state() const;
    std::string currentTitle() const { return title(state()); }
    Color currentTitleColor() const;
    std::shared_ptr<Image> currentImage() const { return image(state()); }
    std::shared_ptr<Image> currentBackgroundImage() const { return backgroundImage(state()); }

    std::string titleFontName = "System";
    double titleFontSize = 15;

  protected:
    // The background picture stretched over the bounds, then the picture and the title side by
    // side, centred together; the picture shrinks to fit, the title is cut with an ellipsis.
    void drawContent(GraphicsContext& context) const override;

  private:
    template <class T>
    static T lookup(const std::map<State, T>& values, State state);

    std::map<State, std::string> titles_;
    std::map<State, Color> titleColors_;
    std::map<State, std::shared_ptr<Image>> images_;
    std::map<State, std::shared_ptr<Image>> backgroundImages_;
};

}  // namespace kit

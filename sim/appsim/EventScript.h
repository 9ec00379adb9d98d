#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <ostream>

#include "EventLine.h"
#include "Phone.h"
#include "kit/ui/UiDriver.h"

// Carries out a device script on the phone, one event a line, echoing each event and printing
// what `screen` shows; an event that cannot be carried out prints "error: ..." and is counted.
class EventScript {
  public:
    EventScript(Phone& phone, std::ostream& out) : phone_(phone), out_(out) {}

    // Runs the events up to `quit` or the end; returns how many failed.
    std::size_t run(std::istream& in);

  private:
    using Perform = kit::UiResult (EventScript::*)(const EventLine&);
    struct Event;
    static const Event* eventNamed(const std::string& name);

    kit::UiResult perform(const EventLine& line);
    kit::UiResult launch(const EventLine& line);
    kit::UiResult relaunch(const EventLine& line);
    kit::UiResult tap(const EventLine& line);
    kit::UiResult tab(const EventLine& line);
    kit::UiResult back(const EventLine& line);
    kit::UiResult type(const EventLine& line);
    kit::UiResult row(const EventLine& line);
    kit::UiResult alert(const EventLine& line);
    kit::UiResult wait(const EventLine& line);
    kit::UiResult fix(const EventLine& line);
    kit::UiResult steps(const EventLine& line);
    kit::UiResult push(const EventLine& line);
    kit::UiResult url(const EventLine& line);
    kit::UiResult app(const EventLine& line);
    kit::UiResult screen(const EventLine& line);
    kit::UiResult shot(const EventLine& line);
    kit::UiResult quit(const EventLine& line);
    kit::UiResult pick(const EventLine& line);
    kit::UiResult swipe(const EventLine& line);
    kit::UiResult pull(const EventLine& line);
    kit::UiResult drag(const EventLine& line);
    kit::UiResult item(const EventLine& line);
    kit::UiResult pressReturn(const EventLine& line);
    kit::UiResult paste(const EventLine& line);
    kit::UiResult erase(const EventLine& line);
    kit::UiResult clear(const EventLine& line);
    kit::UiResult background(const EventLine& line);
    kit::UiResult foreground(const EventLine& line);
    kit::UiResult contacts(const EventLine& line);
    kit::UiResult wechat(const EventLine& line);
    kit::UiResult clients(const EventLine& line);
    kit::UiResult pay(const EventLine& line);
    kit::UiResult weibo(const EventLine& line);
    kit::UiResult net(const EventLine& line);
    kit::UiResult scroll(const EventLine& line);

    Phone& phone_;
    std::ostream& out_;
    bool quitting_ = false;
};

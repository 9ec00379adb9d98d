#pragma once

#include <cstddef>
#include <istream>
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

    Phone& phone_;
    std::ostream& out_;
    bool quitting_ = false;
};

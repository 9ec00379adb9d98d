/*
 * Reads a device script line by line and plays each event on the simulated phone, echoing the line
 * and writing any error or note to the output. run parses a line, perform finds the event in one
 * table, makes the checks common to all events and calls the handler, and run then drains the
 * phone before it reports the result. The handlers turn arguments into checked values and pass
 * them to the phone, its UI driver or the shared services. A failed event is counted and the
 * script goes on with the next line, until quit or the end of the input.
 */
#include "EventScript.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ClientReport.h"
#include "kit/foundation/PhoneNetwork.h"
#include "kit/foundation/RunLoop.h"
#include "kit/services/DeviceLocation.h"
#include "kit/services/Pedometer.h"
#include "kit/ui/Application.h"
#include "kit/ui/PngCodec.h"
#include "kit/ui/TableView.h"
#include "kit/ui/Window.h"

// One row of the event table: the argument counts and running state that perform checks before
// calling the handler, and the usage text it answers with when the count is wrong.
struct EventScript::Event {
    const char* name;
    const char* usage;
    std::size_t minArguments;
    std::size_t maxArguments;
    bool needsRunningApp;
    Perform perform;
};

namespace {

// As a maximum it leaves the word count open, for events whose handlers read the rest of the line
// themselves.
constexpr std::size_t freeText = std::numeric_limits<std::size_t>::max();
constexpr int tabCount = 4;

kit::UiResult failure(const std::string& why) {
    return kit::UiResult::failure(why);
}

// Held as long long so that they compare with what EventLine::integer returns before anything is
// narrowed to int.
constexpr long long intMin = std::numeric_limits<int>::min();
constexpr long long intMax = std::numeric_limits<int>::max();
constexpr double unbounded = std::numeric_limits<double>::infinity();
// 9999-12-31 23:59:59 UTC: dates are shown with four-digit years, so the clock goes no further.
constexpr double lastClockTime = 253402300799.0;

// An argument as the event takes it, or the error line refusing it.
template <class T>
struct Checked {
    // Meaningful only while refusal is empty. A default Checked is an accepted T{}, which handlers
    // use for some optional arguments left out.
    T value{};
    std::optional<std::string> refusal;
};

// %.15g writes no needless decimals: -90 becomes "-90", where std::to_string would give
// "-90.000000".
std::string boundText(double bound) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", bound);
    return text;
}

// Puts the bounds into words for the error line: 0 to infinity reads "0 or more", and -90 to 90
// reads "-90 to 90".
std::string rangeText(double low, double high) {
    if (std::isinf(low) && std::isinf(high)) {
        return "a finite number";
    }
    if (std::isinf(high)) {
        return boundText(low) + " or more";
    }
    return boundText(low) + " to " + boundText(high);
}

// A number outside the range is told so; a word is a misuse of the event.
template <class T>
Checked<T> refused(const EventLine& line, std::size_t index, const std::string& what,
                   const std::string& range, const std::string& misuse) {
    // A row written "abc" gets the misuse text, while "-1" gets the range. "1.5" is numeric as
    // well, so a whole-number argument written that way is answered with the range, whose text
    // asks for a whole number.
    if (!line.isNumeric(index)) {
        return {T{}, misuse};
    }
    return {T{}, what + " " + line.argument(index) + " is out of range (" + range + ")"};
}

Checked<int> wholeArgument(const EventLine& line, std::size_t index, const std::string& what, long long low,
                           long long high, const std::string& misuse) {
    // The range is tested on the long long value, so the cast loses nothing as long as low and
    // high themselves fit an int, as those of the callers here do.
    if (std::optional<long long> whole = line.integer(index); whole && *whole >= low && *whole <= high) {
        return {static_cast<int>(*whole), std::nullopt};
    }
    return refused<int>(line, index, what,
                        "a whole number from " + std::to_string(low) + " to " + std::to_string(high), misuse);
}

Checked<double> realArgument(const EventLine& line, std::size_t index, const std::string& what, double low,
                             double high, const std::string& misuse) {
    // number() gives nothing for infinity or NaN, so even a range with infinite bounds accepts
    // finite values alone.
    if (std::optional<double> real = line.number(index); real && *real >= low && *real <= high) {
        return {*real, std::nullopt};
    }
    return refused<double>(line, index, what, rangeText(low, high), misuse);
}

// ROW [SECTION] from the argument at `first` on.
Checked<kit::IndexPath> rowAt(const EventLine& line, std::size_t first, const std::string& usage) {
    const Checked<int> row = wholeArgument(line, first, "row", 0, intMax, usage);
    // A section left out is 0: with first = 1, "row list 3" has two arguments, 2 > 2 is false, and
    // the default Checked is taken. When both are refused, the row's refusal is the one reported.
    const Checked<int> section = line.argumentCount() > first + 1
                                     ? wholeArgument(line, first + 1, "section", 0, intMax, usage)
                                     : Checked<int>{};
    if (row.refusal || section.refusal) {
        return {{}, row.refusal ? row.refusal : section.refusal};
    }
    return {kit::IndexPath::forRow(row.value, section.value), std::nullopt};
}

// A finger on the application's screen, or on what the application shows in front of it.
bool touchesTheApplication(const EventLine& line) {
    static const std::set<std::string> touches = {"tap",   "tab",   "back",   "type", "row",    "alert",
                                                  "swipe", "pull",  "drag",   "item", "return", "paste",
                                                  "erase", "clear", "scroll", "pick"};
    // Only send and cancel act on the sheet. weibo grant and deny must get through whatever stands
    // in front, so they are not counted as touches.
    const bool answersTheSheet = line.event() == "weibo" && line.argumentCount() == 1 &&
                                 (line.argument(0) == "send" || line.argument(0) == "cancel");
    return touches.contains(line.event()) || answersTheSheet;
}

// Neighbouring separators give empty pieces ("a,,b" gives "a", "" and "b"), and text without a
// separator comes back as one piece. The result therefore has at least one element, which
// contactsFrom relies on when it calls name.back().
std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t end = text.find(separator); end != std::string::npos;
         end = text.find(separator, start)) {
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// NAME PHONES pairs: the name's parts family, middle and given, the last one always the given
// name; the numbers as stored, "" for none.
std::optional<std::vector<kit::AddressBookContact>> contactsFrom(const std::vector<std::string>& words) {
    // The loop reads words two at a time, so an odd count is refused before words[at + 1] could
    // run past the end.
    if (words.empty() || words.size() % 2 != 0) {
        return std::nullopt;
    }
    std::vector<kit::AddressBookContact> people;
    for (std::size_t at = 0; at < words.size(); at += 2) {
        std::vector<std::string> name = splitAt(words[at], '/');
        if (name.size() > 3) {
            return std::nullopt;
        }
        kit::AddressBookContact person;
        // "A/B/C" gives last name A, middle name B and first name C; "A/C" leaves the middle name
        // empty, and "C" alone is a first name. A name of more than three parts refuses the whole
        // list, not just that person.
        person.firstName = name.back();
        person.lastName = name.size() > 1 ? name.front() : "";
        person.middleName = name.size() > 2 ? name[1] : "";
        // splitAt would turn an empty word into one empty number, so the numbers are left
        // untouched to mean none.
        if (!words[at + 1].empty()) {
            person.phoneNumbers = splitAt(words[at + 1], ',');
        }
        people.push_back(std::move(person));
    }
    return people;
}

}  // namespace

// The table is static, so the returned pointer stays valid after the call; nullptr means there is
// no such event. A new event needs a row here and a handler, and if it stands for a finger on the
// screen its name belongs in touchesTheApplication too.
const EventScript::Event* EventScript::eventNamed(const std::string& name) {
    static const Event events[] = {
        {"launch", "launch", 0, 0, false, &EventScript::launch},
        {"relaunch", "relaunch", 0, 0, false, &EventScript::relaunch},
        {"tap", "tap NAME", 1, freeText, true, &EventScript::tap},
        {"tab", "tab 0-3", 1, 1, true, &EventScript::tab},
        {"back", "back", 0, 0, true, &EventScript::back},
        {"type", "type NAME TEXT", 2, freeText, true, &EventScript::type},
        {"row", "row TABLE ROW [SECTION]", 2, 3, true, &EventScript::row},
        {"alert", "alert INDEX", 1, 1, true, &EventScript::alert},
        {"wait", "wait SECONDS", 1, 1, false, &EventScript::wait},
        {"fix", "fix LAT LON [ACCURACY [ALTITUDE]]", 2, 4, false, &EventScript::fix},
        {"steps", "steps N", 1, 1, false, &EventScript::steps},
        {"push", "push JSON", 1, freeText, false, &EventScript::push},
        {"url", "url URL", 1, freeText, true, &EventScript::url},
        {"app", "app wechat|qq|alipay 0|1 | app wechat|qq old", 2, 2, false, &EventScript::app},
        {"screen", "screen", 0, 0, true, &EventScript::screen},
        {"pick", "pick N", 1, 1, true, &EventScript::pick},
        {"swipe", "swipe TABLE ROW [SECTION]", 2, 3, true, &EventScript::swipe},
        {"pull", "pull TABLE down|up", 2, 2, true, &EventScript::pull},
        {"drag", "drag TABLE start|end", 2, 2, true, &EventScript::drag},
        {"item", "item COLLECTION N", 2, 2, true, &EventScript::item},
        {"return", "return NAME", 1, 1, true, &EventScript::pressReturn},
        {"paste", "paste NAME TEXT", 2, freeText, true, &EventScript::paste},
        {"erase", "erase NAME [N]", 1, 2, true, &EventScript::erase},
        {"clear", "clear NAME", 1, 1, true, &EventScript::clear},
        {"background", "background", 0, 0, true, &EventScript::background},
        {"foreground", "foreground", 0, 0, true, &EventScript::foreground},
        {"contacts", "contacts [FAMILY/[MIDDLE/]]GIVEN PHONE[,PHONE...] [...] | contacts deny", 1, freeText,
         false, &EventScript::contacts},
        {"wechat", "wechat grant CODE | wechat deny", 1, 2, true, &EventScript::wechat},
        {"clients", "clients", 0, 0, false, &EventScript::clients},
        {"pay", "pay alipay|wechat CODE [TRADE|PREPAYID]", 2, 3, true, &EventScript::pay},
        {"weibo", "weibo send|cancel | weibo grant|deny", 1, 1, false, &EventScript::weibo},
        {"shot", "shot FILE.png", 1, freeText, true, &EventScript::shot},
        {"net", "net hold|release KIND | net off|on", 1, 2, false, &EventScript::net},
        {"scroll", "scroll TABLE ROW [SECTION] | scroll NAME DX DY", 2, 3, true, &EventScript::scroll},
        {"quit", "quit", 0, 0, false, &EventScript::quit},
    };
    for (const Event& event : events) {
        if (name == event.name) {
            return &event;
        }
    }
    return nullptr;
}

std::size_t EventScript::run(std::istream& in) {
    std::size_t failures = 0;
    std::string text;
    // quitting_ is tested before getline, so no line is read after quit. The count goes up in the
    // loop header, which the continue for blank and comment lines also reaches, so error lines
    // carry the line's true place in the script.
    for (std::size_t lineNumber = 1; !quitting_ && std::getline(in, text); ++lineNumber) {
        std::optional<EventLine> line = EventLine::parse(text);
        if (!line) {
            continue;
        }
        out_ << "> " << line->text() << "\n";
        kit::UiResult result = perform(*line);
        // Drained after a failed event as well as a successful one, and before its error or note
        // is written.
        phone_.drain();
        if (!result) {
            out_ << "error: line " << lineNumber << ": " << result.message << "\n";
            ++failures;
        } else if (!result.message.empty()) {
            out_ << "note: " << result.message << "\n";
        }
    }
    out_.flush();
    return failures;
}

// The checks go from the event's name to its argument count, then to the running application and
// to what stands in front of it. By the time a handler runs, its first minArguments arguments
// exist; reading one beyond the actual count would throw, so handlers test argumentCount() before
// they touch an optional one.
kit::UiResult EventScript::perform(const EventLine& line) {
    const Event* event = eventNamed(line.event());
    if (!event) {
        return failure("unknown event " + line.event());
    }
    if (line.argumentCount() < event->minArguments || line.argumentCount() > event->maxArguments) {
        return failure(std::string("usage: ") + event->usage);
    }
    if (event->needsRunningApp && !phone_.isRunning()) {
        return failure("the application is not running");
    }
    // Events that are not touches, such as push, background or screen, go on even with something
    // in front. The running test matters for weibo send and cancel, whose table row does not
    // demand a running application.
    if (touchesTheApplication(line) && phone_.isRunning()) {
        if (std::optional<std::string> inFront = phone_.inFrontOfTheApplication()) {
            return failure(*inFront);
        }
    }
    return (this->*event->perform)(line);
}

kit::UiResult EventScript::launch(const EventLine&) {
    if (phone_.isRunning()) {
        return failure("the application is already running");
    }
    return phone_.launch();
}

kit::UiResult EventScript::relaunch(const EventLine&) {
    return phone_.relaunch();
}

// A control is named by identifier, title, or action; an action may be written without its colon.
kit::UiResult EventScript::tap(const EventLine& line) {
    std::string name = line.textAfter(0);
    kit::UiResult result = phone_.ui().tap(name);
    // "tap save" tries "save" first and "save:" second, so an exact name wins over an action. A
    // name that already holds a colon is not tried again, and when both attempts fail the first
    // failure is the one returned.
    if (!result && name.find(':') == std::string::npos) {
        if (kit::UiResult action = phone_.ui().tap(name + ":")) {
            return action;
        }
    }
    return result;
}

kit::UiResult EventScript::tab(const EventLine& line) {
    std::optional<long long> index = line.integer(0);
    // A word, a negative number and anything from 4 up get the same refusal. The bound also keeps
    // the cast to int below from losing digits.
    if (!index || *index < 0 || *index >= tabCount) {
        return failure("no tab " + line.argument(0));
    }
    return phone_.tapTab(static_cast<int>(*index));
}

kit::UiResult EventScript::back(const EventLine&) {
    return phone_.back();
}

kit::UiResult EventScript::type(const EventLine& line) {
    // The text is taken as the rest of the line and not word by word, so blanks inside it are
    // kept; those at the end of the line were already trimmed by parse.
    return phone_.ui().type(line.argument(0), line.textAfter(1));
}

kit::UiResult EventScript::row(const EventLine& line) {
    const Checked<kit::IndexPath> at = rowAt(line, 1, "usage: row TABLE ROW [SECTION]");
    if (at.refusal) {
        return failure(*at.refusal);
    }
    return phone_.ui().selectRow(line.argument(0), at.value.row, at.value.section);
}

// Negative indexes are refused here; whether the alert in front has a button at that index is left
// to the driver.
kit::UiResult EventScript::alert(const EventLine& line) {
    const Checked<int> index = wholeArgument(line, 0, "alert", 0, intMax, "usage: alert INDEX");
    if (index.refusal) {
        return failure(*index.refusal);
    }
    return phone_.ui().answerAlert(index.value);
}

kit::UiResult EventScript::wait(const EventLine& line) {
    // The upper bound is the time left on the run loop's clock before lastClockTime, so it shrinks
    // as the script waits, and no accepted wait asks for a time beyond that date.
    const Checked<double> seconds =
        realArgument(line, 0, "wait", 0, lastClockTime - kit::RunLoop::main().now(),
                     "cannot wait " + line.argument(0) + " seconds");
    if (seconds.refusal) {
        return failure(*seconds.refusal);
    }
    return phone_.wait(seconds.value);
}

kit::UiResult EventScript::fix(const EventLine& line) {
    const std::string misuse = "not a position fix: " + line.textAfter(0);
    const Checked<double> latitude = realArgument(line, 0, "latitude", -90, 90, misuse);
    const Checked<double> longitude = realArgument(line, 1, "longitude", -180, 180, misuse);
    // An accuracy left out counts as 5 and an altitude left out as 0, so "fix 10 20" is delivered
    // as latitude 10, longitude 20, accuracy 5, altitude 0.
    const Checked<double> accuracy = line.argumentCount() > 2
                                         ? realArgument(line, 2, "accuracy", 0, unbounded, misuse)
                                         : Checked<double>{5.0, std::nullopt};
    const Checked<double> altitude = line.argumentCount() > 3
                                         ? realArgument(line, 3, "altitude", -unbounded, unbounded, misuse)
                                         : Checked<double>{};
    // The first refusal in argument order is reported, and no fix is delivered unless all four
    // values pass.
    for (const Checked<double>* argument : {&latitude, &longitude, &accuracy, &altitude}) {
        if (argument->refusal) {
            return failure(*argument->refusal);
        }
    }
    kit::DeviceLocation::shared().deliverFix(kit::Coordinate{latitude.value, longitude.value}, accuracy.value,
                                             altitude.value);
    return kit::UiResult::success();
}

kit::UiResult EventScript::steps(const EventLine& line) {
    const Checked<int> steps =
        wholeArgument(line, 0, "steps", 0, intMax, "not a step count: " + line.argument(0));
    if (steps.refusal) {
        return failure(*steps.refusal);
    }
    kit::Pedometer::deliverSteps(steps.value);
    // The pedometer reports on its own thread.
    return phone_.settle();
}

// A push while the application is not running is the user opening it from the notification.
kit::UiResult EventScript::push(const EventLine& line) {
    kit::Value payload = kit::Value::parseJson(line.textAfter(0));
    // Valid JSON is not enough: an array or a bare number is refused too, because the payload must
    // be a dictionary.
    if (!payload.isDictionary()) {
        return failure("the push is not a JSON object");
    }
    if (!phone_.isRunning()) {
        return phone_.launch(payload);
    }
    phone_.deliverPush(payload);
    return kit::UiResult::success();
}

kit::UiResult EventScript::url(const EventLine& line) {
    if (!phone_.openURL(line.textAfter(0))) {
        // Success with a message: run prints it as a note and does not count a failure, since an
        // application may decline a URL.
        return kit::UiResult{true, "the application did not take the URL"};
    }
    return kit::UiResult::success();
}

kit::UiResult EventScript::app(const EventLine& line) {
    using Installed = kit::Clients::Installed;
    static const std::map<std::string, Installed> states = {
        {"0", Installed::no}, {"1", Installed::yes}, {"old", Installed::outdated}};
    // perform has checked only the number of arguments, so a state word outside the map is
    // answered with the usage line here.
    auto state = states.find(line.argument(1));
    if (state == states.end()) {
        return failure(std::string("usage: ") + eventNamed("app")->usage);
    }
    // The refusal may concern the state and not the name, so the message for "old" also speaks of
    // the version; the usage line offers "old" for wechat and qq but not for alipay.
    if (!phone_.setInstalled(line.argument(0), state->second)) {
        return failure("no application " + line.argument(0) +
                       (state->second == Installed::outdated ? " of an outdated version" : ""));
    }
    return kit::UiResult::success();
}

kit::UiResult EventScript::screen(const EventLine&) {
    std::string shown = phone_.ui().describeScreen();
    // A line break is added only when the description lacks one, so whatever is printed next
    // starts on its own line.
    out_ << shown << (shown.ends_with('\n') ? "" : "\n");
    // What stands in front does not refuse this event as it would a touch; it is printed after the
    // application's own screen.
    if (std::optional<std::string> inFront = phone_.inFrontOfTheApplication()) {
        out_ << *inFront << "\n";
    }
    return kit::UiResult::success();
}

kit::UiResult EventScript::shot(const EventLine& line) {
    const std::string path = line.textAfter(0);
    std::vector<std::uint8_t> png =
        kit::PngCodec::encode(*kit::Application::shared().keyWindow()->snapshot());
    std::ofstream file(path, std::ios::binary);
    // Writing zero bytes to an open file would succeed, so an empty encoding has to be tested by
    // itself.
    if (png.empty() ||
        !file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()))) {
        return failure("cannot write " + path);
    }
    return kit::UiResult::success();
}

kit::UiResult EventScript::quit(const EventLine&) {
    // Takes effect in run's loop condition, so the phone is still drained after this line.
    quitting_ = true;
    return kit::UiResult::success();
}

// A count of 0 passes the check and goes to the phone like any other.
kit::UiResult EventScript::pick(const EventLine& line) {
    const Checked<int> count =
        wholeArgument(line, 0, "pick", 0, intMax, "not a picture count: " + line.argument(0));
    if (count.refusal) {
        return failure(*count.refusal);
    }
    return phone_.pick(count.value);
}

// One event stands for the whole gesture: it asks the driver to delete the row, not just to
// uncover a button.
kit::UiResult EventScript::swipe(const EventLine& line) {
    const Checked<kit::IndexPath> at = rowAt(line, 1, "usage: swipe TABLE ROW [SECTION]");
    if (at.refusal) {
        return failure(*at.refusal);
    }
    return phone_.ui().deleteRow(line.argument(0), at.value.row, at.value.section);
}

kit::UiResult EventScript::pull(const EventLine& line) {
    const std::string& edge = line.argument(1);
    // After this test a word other than "down" can only be "up", which the choice below depends
    // on.
    if (edge != "down" && edge != "up") {
        return failure("usage: pull TABLE down|up");
    }
    return phone_.ui().pull(line.argument(0),
                            edge == "down" ? kit::UiDriver::Pull::Down : kit::UiDriver::Pull::Up);
}

// The two halves of a drag are separate events, so a script can place others, such as a wait,
// between them.
kit::UiResult EventScript::drag(const EventLine& line) {
    const std::string& phase = line.argument(1);
    if (phase == "start") {
        return phone_.ui().startDragging(line.argument(0));
    }
    if (phase == "end") {
        return phone_.ui().endDragging(line.argument(0));
    }
    return failure("usage: drag TABLE start|end");
}

kit::UiResult EventScript::item(const EventLine& line) {
    const Checked<int> index = wholeArgument(line, 1, "item", 0, intMax, "usage: item COLLECTION N");
    if (index.refusal) {
        return failure(*index.refusal);
    }
    return phone_.ui().tapItem(line.argument(0), index.value);
}

kit::UiResult EventScript::pressReturn(const EventLine& line) {
    return phone_.ui().pressReturn(line.argument(0));
}

kit::UiResult EventScript::paste(const EventLine& line) {
    return phone_.ui().paste(line.argument(0), line.textAfter(1));
}

kit::UiResult EventScript::erase(const EventLine& line) {
    // A count left out is 1. A written count must be at least 1, so "erase name 0" is refused as
    // out of range.
    const Checked<int> times = line.argumentCount() > 1
                                   ? wholeArgument(line, 1, "erase", 1, intMax, "usage: erase NAME [N]")
                                   : Checked<int>{1, std::nullopt};
    if (times.refusal) {
        return failure(*times.refusal);
    }
    return phone_.ui().deleteBackward(line.argument(0), times.value);
}

kit::UiResult EventScript::clear(const EventLine& line) {
    return phone_.ui().clear(line.argument(0));
}

kit::UiResult EventScript::background(const EventLine&) {
    return phone_.enterBackground();
}

kit::UiResult EventScript::foreground(const EventLine&) {
    return phone_.enterForeground();
}

kit::UiResult EventScript::contacts(const EventLine& line) {
    // Only "deny" standing alone refuses access. With a second word, as in contacts deny "", it is
    // read as a contact whose first name is "deny" and who has no numbers.
    if (line.argumentCount() == 1 && line.argument(0) == "deny") {
        phone_.refuseAddressBook();
        return kit::UiResult::success();
    }
    // Quotes let a name hold spaces and let "" stand for no numbers. An open quote, an odd number
    // of words and a name of too many parts all end in the same usage line.
    std::optional<std::vector<std::string>> words = line.quotedArguments(0);
    std::optional<std::vector<kit::AddressBookContact>> people = words ? contactsFrom(*words) : std::nullopt;
    if (!people) {
        return failure(std::string("usage: ") + eventNamed("contacts")->usage);
    }
    phone_.fillAddressBook(*people);
    return kit::UiResult::success();
}

kit::UiResult EventScript::wechat(const EventLine& line) {
    const std::string& answer = line.argument(0);
    // The table row admits one or two arguments, so each answer checks its own count: grant needs
    // a code and deny takes none. A denial reaches the phone as an empty optional, which sets it
    // apart from any code.
    if (answer == "grant" && line.argumentCount() == 2) {
        return phone_.answerWeChatLogin(line.argument(1));
    }
    if (answer == "deny" && line.argumentCount() == 1) {
        return phone_.answerWeChatLogin(std::nullopt);
    }
    return failure("usage: wechat grant CODE | wechat deny");
}

kit::UiResult EventScript::clients(const EventLine&) {
    out_ << ClientReport::text();
    return kit::UiResult::success();
}

kit::UiResult EventScript::pay(const EventLine& line) {
    const std::string& app = line.argument(0);
    // The payment answered, when not the one in front.
    const std::optional<std::string> payment =
        line.argumentCount() > 2 ? std::optional<std::string>(line.argument(2)) : std::nullopt;
    if (app == "alipay") {
        // Alipay's code is handed on as the text written, while WeChat's further down must be a
        // whole number that fits an int, negative ones included.
        return phone_.finishAlipayPayment(line.argument(1), payment);
    }
    const std::string usage = std::string("usage: ") + eventNamed("pay")->usage;
    if (app != "wechat") {
        return failure(usage);
    }
    const Checked<int> errCode = wholeArgument(line, 1, "code", intMin, intMax, usage);
    if (errCode.refusal) {
        return failure(*errCode.refusal);
    }
    return phone_.finishWeChatPayment(errCode.value, payment);
}

// The sharing sheet in front, sent or cancelled; or the user's answer to the access question.
kit::UiResult EventScript::weibo(const EventLine& line) {
    const std::string& answer = line.argument(0);
    if (answer == "send" || answer == "cancel") {
        // The table lets weibo run without the application, because grant and deny are accepted
        // then; send and cancel need a running one, so they test for it here.
        if (!phone_.isRunning()) {
            return failure("the application is not running");
        }
        return phone_.finishWeiboSheet(answer == "send" ? kit::WeiboComposeSheet::Result::Done
                                                        : kit::WeiboComposeSheet::Result::Cancelled);
    }
    if (answer == "grant" || answer == "deny") {
        phone_.answerWeiboAccess(answer == "grant");
        return kit::UiResult::success();
    }
    return failure(std::string("usage: ") + eventNamed("weibo")->usage);
}

kit::UiResult EventScript::net(const EventLine& line) {
    kit::PhoneNetwork& network = kit::PhoneNetwork::shared();
    const std::string& command = line.argument(0);
    // Each form is matched together with its argument count, so "net hold" without a kind and "net
    // off x" both fall through to the usage line.
    if (line.argumentCount() == 1 && (command == "off" || command == "on")) {
        network.setOnline(command == "on");
        return kit::UiResult::success();
    }
    if (line.argumentCount() == 2 && command == "hold") {
        network.hold(line.argument(1));
        return kit::UiResult::success();
    }
    if (line.argumentCount() == 2 && command == "release") {
        network.release(line.argument(1));
        return kit::UiResult::success();
    }
    return failure(std::string("usage: ") + eventNamed("net")->usage);
}

// A table scrolls to a row; a scroll view without rows by a distance.
kit::UiResult EventScript::scroll(const EventLine& line) {
    const std::string& name = line.argument(0);
    // The view found under the name decides how the numbers are read: "scroll list 3 1" means row
    // 3 of section 1 for a table, but a distance of 3 by 1 for any other view. A name that finds
    // no table also takes the second way and is left for scrollBy to answer.
    if (phone_.ui().findAs<kit::TableView>(name)) {
        const Checked<kit::IndexPath> at = rowAt(line, 1, "usage: scroll TABLE ROW [SECTION]");
        if (at.refusal) {
            return failure(*at.refusal);
        }
        return phone_.ui().scrollToRow(name, at.value);
    }
    const std::string usage = "usage: scroll NAME DX DY";
    // The table row admits two arguments for the sake of TABLE ROW; a distance needs both DX and
    // DY.
    if (line.argumentCount() != 3) {
        return failure(usage);
    }
    const Checked<double> dx = realArgument(line, 1, "dx", -unbounded, unbounded, usage);
    const Checked<double> dy = realArgument(line, 2, "dy", -unbounded, unbounded, usage);
    for (const Checked<double>* distance : {&dx, &dy}) {
        if (distance->refusal) {
            return failure(*distance->refusal);
        }
    }
    return phone_.ui().scrollBy(name, {dx.value, dy.value});
}

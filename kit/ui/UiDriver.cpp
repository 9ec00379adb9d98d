#include "kit/ui/UiDriver.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>
#include <sstream>

#include "kit/foundation/ProcessMemory.h"
#include "kit/ui/Application.h"
#include "kit/ui/Button.h"
#include "kit/ui/CollectionView.h"
#include "kit/ui/FrontDialog.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "kit/ui/TextInput.h"
#include "kit/ui/Utf16.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"

namespace kit {

namespace {

// The band along the screen's left edge where the back gesture starts.
constexpr double edgeWidth = 20;

using Match = std::function<bool(View&)>;

// Depth-first from the front: the last subview is the one on top.
View* searchFromFront(View& root, const Match& match) {
    const auto& children = root.subviews();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (View* found = searchFromFront(**child, match)) {
            return found;
        }
    }
    return match(root) ? &root : nullptr;
}

// The top screen's view first, then the whole window.
View* searchScreenThenWindow(const Match& match) {
    if (ViewController* top = UiDriver::topScreen(); top && top->isViewLoaded()) {
        if (View* found = searchFromFront(*top->view(), match)) {
            return found;
        }
    }
    return searchFromFront(*Application::shared().keyWindow(), match);
}

// A label or a picture that takes no touches and was given nothing to answer one: a touch on it
// lands on the view behind, its superview.
bool letsTouchesThrough(const View& view) {
    return (dynamic_cast<const Label*>(&view) || dynamic_cast<const ImageView*>(&view)) &&
           !view.userInteractionEnabled && view.gestureRecognizers().empty() &&
           view.swipeGestureRecognizers().empty() && view.superview();
}

// The view and all around it take touches: a touch on it stops there.
bool takesTouches(const View& view) {
    for (const View* item = &view; item; item = item->superview()) {
        if (!item->userInteractionEnabled) {
            return false;
        }
    }
    return true;
}

// A touch on the view reaches it, or the view behind that it lets the touch through to.
bool respondsToTouches(const View& view) {
    return takesTouches(letsTouchesThrough(view) ? *view.superview() : view);
}

bool isEnabled(const View& view) {
    if (auto* control = dynamic_cast<const Control*>(&view)) {
        return control->enabled;
    }
    if (auto* input = dynamic_cast<const TextInput*>(&view)) {
        return input->enabled;
    }
    return true;
}

bool answersTo(const View& view, const std::string& name) {
    if (auto* control = dynamic_cast<const Control*>(&view); control && control->hasAction(name)) {
        return true;
    }
    if (auto* button = dynamic_cast<const Button*>(&view); button && button->currentTitle() == name) {
        return true;
    }
    for (const auto& recognizer : view.gestureRecognizers()) {
        if (recognizer->actionName() == name) {
            return true;
        }
    }
    return false;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The states `screen` shows of a view: selected, disabled.
std::vector<std::string> statesOf(const View& view) {
    std::vector<std::string> states;
    if (auto* control = dynamic_cast<const Control*>(&view); control && control->selected) {
        states.push_back("selected");
    }
    if (auto* cell = dynamic_cast<const TableViewCell*>(&view); cell && cell->isSelected()) {
        states.push_back("selected");
    }
    if (!isEnabled(view)) {
        states.push_back("disabled");
    }
    return states;
}

void collectTexts(const View& view, std::vector<std::string>& texts) {
    if (!view.isVisible()) {
        return;
    }
    if (dynamic_cast<const TableView*>(&view) == nullptr && !view.displayText().empty() &&
        (dynamic_cast<const Label*>(&view) || dynamic_cast<const Button*>(&view) ||
         dynamic_cast<const TextInput*>(&view))) {
        texts.push_back(view.displayText());
    }
    for (const auto& child : view.subviews()) {
        collectTexts(*child, texts);
    }
}

std::string joined(const std::vector<std::string>& texts, const std::string& separator) {
    std::string out;
    for (const auto& text : texts) {
        out += (out.empty() ? "" : separator) + text;
    }
    return out;
}

// ` [flag, flag]`, or nothing without flags.
std::string bracketed(const std::vector<std::string>& flags) {
    return flags.empty() ? "" : " [" + joined(flags, ", ") + "]";
}

// The shown views from the back to the front, each with the name `screen` gives it: a view in a
// table's row is named after the row, `TABLE[SECTION,ROW].NAME`.
struct ShownViews {
    std::function<void(View& view, const std::string& prefix)> view;
    std::function<void(const TableViewCell& cell, const std::string& rowName)> row;
};

void walkShown(View& view, const std::string& prefix, const ShownViews& visit) {
    if (view.hidden || view.alpha < 0.01) {
        return;
    }
    visit.view(view, prefix);
    const auto* table = dynamic_cast<const TableView*>(&view);
    for (const auto& child : view.subviews()) {
        auto* cell = dynamic_cast<TableViewCell*>(child.get());
        std::optional<IndexPath> row = table && cell ? table->indexPathForCell(*cell) : std::nullopt;
        if (!row) {
            walkShown(*child, prefix, visit);
        } else if (cell->isVisible()) {
            std::string rowName = table->identifier + row->description();
            visit.row(*cell, rowName);
            for (const auto& part : cell->subviews()) {
                walkShown(*part, rowName + ".", visit);
            }
        }
    }
}

// The picture a button shows: its own for the state, else its background.
std::string pictureOf(const View& view) {
    auto* button = dynamic_cast<const Button*>(&view);
    if (!button) {
        return "";
    }
    for (const auto& picture : {button->currentImage(), button->currentBackgroundImage()}) {
        if (picture && !picture->name().empty()) {
            return " picture " + quoted(picture->name());
        }
    }
    return "";
}

// The point of the view's own coordinates shown at its top left: a scrolled view's offset.
Point originShown(const View& view) {
    auto* scrolled = dynamic_cast<const ScrollView*>(&view);
    return scrolled ? scrolled->contentOffset() : view.bounds().origin;
}

// Where the view stands in the window, in points.
Rect rectInWindow(const View& view) {
    Rect rect = view.frame();
    for (const View* parent = view.superview(); parent; parent = parent->superview()) {
        const Point shown = originShown(*parent);
        rect = rect.offsetBy(parent->frame().minX() - shown.x, parent->frame().minY() - shown.y);
    }
    return rect;
}

// The part of the view a finger can reach: within the screen and within every view around it (a
// page of a panel scrolled aside is not on screen). As on the phone, a touch outside a superview's
// bounds never reaches its subviews, clipped or not. Empty when none.
Rect visibleArea(const View& view) {
    Rect area = rectInWindow(view).intersection(Screen::mainScreen().bounds());
    for (const View* parent = view.superview(); parent && !area.isEmpty(); parent = parent->superview()) {
        area = area.intersection(rectInWindow(*parent));
    }
    return area;
}

// What is left of the rectangle once the hole is cut out of it: up to four pieces.
std::vector<Rect> cutOut(const Rect& rect, const Rect& hole) {
    const Rect cut = rect.intersection(hole);
    if (cut.isEmpty()) {
        return {rect};
    }
    std::vector<Rect> pieces = {
        Rect::make(rect.minX(), rect.minY(), rect.width(), cut.minY() - rect.minY()),
        Rect::make(rect.minX(), cut.maxY(), rect.width(), rect.maxY() - cut.maxY()),
        Rect::make(rect.minX(), cut.minY(), cut.minX() - rect.minX(), cut.height()),
        Rect::make(cut.maxX(), cut.minY(), rect.maxX() - cut.maxX(), cut.height()),
    };
    std::erase_if(pieces, [](const Rect& piece) { return piece.isEmpty(); });
    return pieces;
}

bool related(const View& one, const View& other) {
    return &one == &other || one.isDescendantOf(other) || other.isDescendantOf(one);
}

// Views that would take a touch before it reaches the view (its own subviews and the views around
// it aside), front first. As on the phone, every shown view that takes touches does: a plain view
// (a loading overlay) as much as a control; labels and pictures take none unless told to.
std::vector<const View*> viewsInFront(const View& view) {
    std::vector<const View*> covers;
    searchFromFront(*Application::shared().keyWindow(), [&](View& candidate) {
        if (&candidate == &view) {
            return true;
        }
        if (candidate.isVisible() && takesTouches(candidate) && !related(candidate, view)) {
            covers.push_back(&candidate);
        }
        return false;
    });
    return covers;
}

std::string nameOf(const View& view) {
    return view.identifier.empty() ? view.kind() : view.identifier;
}

// The front-most control or input of a cell that takes a touch at the cell's centre.
View* controlAtCentreOf(TableViewCell& cell) {
    const Rect area = visibleArea(cell);
    const Point centre{area.midX(), area.midY()};
    return searchFromFront(cell, [&](View& candidate) {
        return &candidate != &cell && candidate.isVisible() && takesTouches(candidate) &&
               (dynamic_cast<Control*>(&candidate) || dynamic_cast<TextInput*>(&candidate)) &&
               visibleArea(candidate).containsPoint(centre);
    });
}

// What keeps a finger from a shown view. `screen` flags it and a tap is refused for it in the same
// words, so that what the one shows within reach the other can touch.
class Reach {
  public:
    // Of the part of the view within `part` when given.
    static Reach of(const View& view, std::optional<Rect> part = std::nullopt) {
        if (!respondsToTouches(view)) {
            return Reach(Bar::ignoresTouches);
        }
        const Rect area = part ? visibleArea(view).intersection(*part) : visibleArea(view);
        if (area.isEmpty()) {
            return Reach(Bar::offScreen);
        }
        std::vector<Rect> free = {area};
        const std::vector<const View*> covers = viewsInFront(view);
        for (const View* cover : covers) {
            std::vector<Rect> left;
            for (const Rect& piece : free) {
                std::vector<Rect> pieces = cutOut(piece, visibleArea(*cover));
                left.insert(left.end(), pieces.begin(), pieces.end());
            }
            free = std::move(left);
        }
        // A finger touches any point left free: the centre when nothing covers it.
        if (!free.empty()) {
            return Reach(Bar::none);
        }
        const Point centre{area.midX(), area.midY()};
        auto front = std::find_if(covers.begin(), covers.end(), [&](const View* cover) {
            return visibleArea(*cover).containsPoint(centre);
        });
        return Reach(Bar::covered, nameOf(**(front != covers.end() ? front : covers.begin())));
    }

    bool isFree() const { return bar_ == Bar::none; }
    bool isCovered() const { return bar_ == Bar::covered; }
    // As `screen` flags it; nothing when free.
    std::vector<std::string> flags() const {
        switch (bar_) {
            case Bar::ignoresTouches:
                return {"ignores touches"};
            case Bar::offScreen:
                return {"off screen"};
            case Bar::covered:
                return {"covered by " + cover_};
            case Bar::none:
                break;
        }
        return {};
    }
    // Why a tap on the view of that name is refused.
    std::string refusal(const std::string& name) const {
        switch (bar_) {
            case Bar::ignoresTouches:
                return name + " does not respond to touches";
            case Bar::offScreen:
                return name + " is not on screen";
            case Bar::covered:
                return name + " is covered by " + cover_;
            case Bar::none:
                break;
        }
        return "";
    }

  private:
    enum class Bar { none, ignoresTouches, offScreen, covered };
    explicit Reach(Bar bar, std::string cover = "") : bar_(bar), cover_(std::move(cover)) {}

    Bar bar_;
    std::string cover_;
};

// A shown view a name answers to, named as `screen` names it.
struct ShownControl {
    View* view;
    std::string name;
};

// The shown views of that identifier (or row name); when there are none, those answering to it as
// an action or a title.
std::vector<ShownControl> shownControls(const std::string& name) {
    std::vector<ShownControl> byIdentifier;
    std::vector<ShownControl> byActionOrTitle;
    walkShown(*Application::shared().keyWindow(), "",
              {.view =
                   [&](View& view, const std::string& prefix) {
                       if (view.identifier == name || (!prefix.empty() && prefix + view.identifier == name)) {
                           byIdentifier.push_back({&view, prefix + view.identifier});
                       } else if (answersTo(view, name)) {
                           byActionOrTitle.push_back(
                               {&view, prefix + (view.identifier.empty()
                                                     ? view.kind() + " " + quoted(view.displayText())
                                                     : view.identifier)});
                       }
                   },
               .row = [](const TableViewCell&, const std::string&) {}});
    return byIdentifier.empty() ? byActionOrTitle : byIdentifier;
}

void describeTree(View& root, std::ostream& out) {
    walkShown(root, "",
              {.view =
                   [&out](const View& view, const std::string& prefix) {
                       if (view.identifier.empty() || view.identifier == "view") {
                           return;
                       }
                       std::vector<std::string> flags = statesOf(view);
                       const std::vector<std::string> reach = Reach::of(view).flags();
                       flags.insert(flags.end(), reach.begin(), reach.end());
                       out << prefix << view.identifier << " " << view.kind() << " "
                           << quoted(view.displayText()) << pictureOf(view) << bracketed(flags) << "\n";
                   },
               .row =
                   [&out](const TableViewCell& cell, const std::string& rowName) {
                       std::vector<std::string> texts;
                       collectTexts(cell, texts);
                       out << rowName << " row " << quoted(joined(texts, " | ")) << bracketed(statesOf(cell))
                           << "\n";
                   }});
}

}  // namespace

ViewController* UiDriver::topScreen() {
    return Application::shared().keyWindow()->frontScreen();
}

std::shared_ptr<FrontDialog> UiDriver::frontDialog() {
    return Application::shared().keyWindow()->frontDialog();
}

std::optional<UiDriver::RowName> UiDriver::RowName::parse(const std::string& name) {
    static const std::regex inRow(R"(^([A-Za-z_][A-Za-z0-9_]*)\[(\d{1,9}),(\d{1,9})\]\.(.+)$)");
    std::smatch parts;
    if (!std::regex_match(name, parts, inRow)) {
        return std::nullopt;
    }
    return RowName{parts[1], IndexPath::forRow(std::stoi(parts[3]), std::stoi(parts[2])), parts[4]};
}

std::string UiDriver::RowName::text() const {
    return table + row.description() + "." + control;
}

View* UiDriver::findInRow(const RowName& name) const {
    auto* table = dynamic_cast<TableView*>(find(name.table));
    auto cell = table ? table->cellForRowAtIndexPath(name.row) : nullptr;
    if (!cell) {
        return nullptr;
    }
    if (View* shown = searchFromFront(*cell, [&](View& item) {
            return item.isVisible() && (item.identifier == name.control || answersTo(item, name.control));
        })) {
        return shown;
    }
    return searchFromFront(*cell, [&](View& item) { return item.identifier == name.control; });
}

std::string UiDriver::notFound(const std::string& name) const {
    std::optional<RowName> inRow = RowName::parse(name);
    if (!inRow) {
        return "no control named " + name;
    }
    auto* table = findAs<TableView>(inRow->table);
    if (!table) {
        return "no table named " + inRow->table;
    }
    const std::string row = inRow->row.description();
    if (!table->isValid(inRow->row)) {
        return "no row " + row + " in " + inRow->table;
    }
    // Only a row in or near view has a cell: its controls are far off screen.
    if (!table->cellForRowAtIndexPath(inRow->row)) {
        return name + " is not on screen";
    }
    return "no control " + inRow->control + " in row " + row + " of " + inRow->table;
}

View* UiDriver::find(const std::string& name) const {
    if (std::optional<RowName> inRow = RowName::parse(name)) {
        return findInRow(*inRow);
    }
    if (View* shown =
            searchScreenThenWindow([&](View& view) { return view.identifier == name && view.isVisible(); })) {
        return shown;
    }
    return searchScreenThenWindow([&](View& view) { return view.identifier == name; });
}

View* UiDriver::findControl(const std::string& name) const {
    if (View* named = find(name)) {
        return named;
    }
    return searchScreenThenWindow([&](View& view) { return view.isVisible() && answersTo(view, name); });
}

UiResult UiDriver::nothingInFront() {
    if (auto dialog = frontDialog()) {
        return UiResult::failure(dialog->inFront());
    }
    return UiResult::success();
}

UiResult UiDriver::reachable(const std::string& name, View*& view) const {
    if (UiResult clear = nothingInFront(); !clear) {
        return clear;
    }
    view = findControl(name);
    if (!view) {
        return UiResult::failure(notFound(name));
    }
    return usable(*view, name);
}

UiResult UiDriver::usable(const View& view, const std::string& name) {
    if (!view.isVisible()) {
        return UiResult::failure(name + " is hidden");
    }
    if (!respondsToTouches(view)) {
        return UiResult::failure(name + " does not respond to touches");
    }
    if (!isEnabled(view)) {
        return UiResult::failure(name + " is disabled");
    }
    return UiResult::success();
}

// The touch goes to the view or, through views that do not handle touches, to the nearest
// superview that does.
UiResult UiDriver::touch(View& view, const std::string& name) {
    for (View* target = &view; target; target = target->superview()) {
        if (auto* control = dynamic_cast<Control*>(target)) {
            control->sendActionsForTouchUpInside();
            return UiResult::success();
        }
        if (auto* input = dynamic_cast<TextInput*>(target)) {
            return input->becomeFirstResponder() ? UiResult::success()
                                                 : UiResult::failure(name + " refused the focus");
        }
        bool tapped = false;
        auto recognizers = target->gestureRecognizers();
        for (auto& recognizer : recognizers) {
            tapped = recognizer->tap() || tapped;
        }
        if (tapped) {
            return UiResult::success();
        }
    }
    return UiResult::failure(name + " does not react to a tap");
}

UiResult UiDriver::swipe(const std::string& name, SwipeGestureRecognizer::Direction direction) {
    View* view = nullptr;
    if (UiResult result = reach(name, view); !result) {
        return result;
    }
    for (View* target = view; target; target = target->superview()) {
        bool swiped = false;
        auto recognizers = target->swipeGestureRecognizers();
        for (auto& recognizer : recognizers) {
            swiped = recognizer->swipe(direction) || swiped;
        }
        if (swiped) {
            return UiResult::success();
        }
    }
    return UiResult::failure(name + " does not react to that swipe");
}

UiResult UiDriver::tap(const std::string& name) {
    if (auto dialog = frontDialog()) {
        std::vector<std::string> titles = dialog->buttonTitles();
        for (std::size_t index = 0; index < titles.size(); ++index) {
            if (titles[index] == name) {
                return answerAlert(static_cast<int>(index));
            }
        }
    }
    View* view = nullptr;
    if (UiResult result = reach(name, view); !result) {
        return result;
    }
    return touch(*view, name);
}

UiResult UiDriver::tapOnScreen(const std::string& name) {
    return UiDriver(Touch::byFinger).tap(name);
}

UiResult UiDriver::reach(const std::string& name, View*& view) const {
    return touch_ == Touch::byFinger ? reachedByFinger(name, view) : reachable(name, view);
}

UiResult UiDriver::reachPart(const View& part, const std::string& partName) const {
    if (touch_ == Touch::byName) {
        return UiResult::success();
    }
    const Reach reach = Reach::of(part);
    return reach.isFree() ? UiResult::success() : UiResult::failure(reach.refusal(partName));
}

UiResult UiDriver::reachEdge(const View& view) const {
    if (touch_ == Touch::byName) {
        return UiResult::success();
    }
    const Reach reach = Reach::of(view, Rect::make(0, 0, edgeWidth, Screen::mainScreen().height()));
    return reach.isFree() ? UiResult::success() : UiResult::failure(reach.refusal("the screen's edge"));
}

UiResult UiDriver::reachRow(const std::string& tableName, IndexPath indexPath, TableView*& table) const {
    View* view = nullptr;
    TableView* named = nullptr;
    if (UiResult found = reachable(tableName, view); !found) {
        return found;
    }
    if (UiResult isTable = asTable(view, tableName, named); !isTable) {
        return isTable;
    }
    const std::string row = "row " + std::to_string(indexPath.row) + " of " + tableName;
    auto cell = named->cellForRowAtIndexPath(indexPath);
    // A finger reaches a row only where the screen shows some of it and no cover takes the touch.
    if (cell && touch_ == Touch::byFinger) {
        if (UiResult shown = usable(*cell, row); !shown) {
            return shown;
        }
        if (const Reach reach = Reach::of(*cell); !reach.isFree()) {
            return UiResult::failure(reach.refusal(row));
        }
    }
    if (UiResult reached = reach(tableName, view); !reached) {
        return reached;
    }
    if (!named->isValid(indexPath)) {
        return UiResult::failure("no such row in " + tableName);
    }
    // As on the phone, only a row in or near view has a cell: one without is far off screen.
    if (!cell) {
        return UiResult::failure(row + " is not on screen");
    }
    return asTable(view, tableName, table);
}

UiResult UiDriver::asTable(View* view, const std::string& tableName, TableView*& table) {
    table = dynamic_cast<TableView*>(view);
    return table ? UiResult::success() : UiResult::failure(tableName + " is not a table");
}

UiResult UiDriver::reachedByFinger(const std::string& name, View*& view) const {
    if (UiResult clear = nothingInFront(); !clear) {
        return clear;
    }
    std::vector<ShownControl> inReach = shownControls(name);
    std::erase_if(inReach, [](const ShownControl& control) { return !Reach::of(*control.view).isFree(); });
    if (inReach.size() > 1) {
        std::vector<std::string> names;
        for (const ShownControl& control : inReach) {
            names.push_back(control.name);
        }
        return UiResult::failure(name + " names " + std::to_string(inReach.size()) +
                                 " controls within reach: " + joined(names, ", "));
    }
    if (inReach.size() == 1) {
        view = inReach.front().view;
        return usable(*view, name);
    }
    if (UiResult result = reachable(name, view); !result) {
        return result;
    }
    const Reach reach = Reach::of(*view);
    return reach.isFree() ? UiResult::success() : UiResult::failure(reach.refusal(name));
}

UiResult UiDriver::tapInRow(const std::string& tableName, IndexPath indexPath,
                            const std::string& controlName) {
    return tap(RowName{tableName, indexPath, controlName}.text());
}

template <class Use>
UiResult UiDriver::withFocusedInput(const std::string& name, Use&& use) {
    View* view = nullptr;
    UiResult result = reachable(name, view);
    auto* focused = dynamic_cast<TextInput*>(view);
    // The keyboard is up for the focused input: its edits need no finger on the input.
    if (!result || !focused || !focused->isFirstResponder()) {
        result = reach(name, view);
    }
    if (!result) {
        return result;
    }
    auto* input = dynamic_cast<TextInput*>(view);
    if (!input) {
        return UiResult::failure(name + " does not take text");
    }
    if (!input->becomeFirstResponder()) {
        return UiResult::failure(name + " refused the focus");
    }
    return use(*input);
}

UiResult UiDriver::type(const std::string& name, const std::string& text) {
    return withFocusedInput(name, [&](TextInput& input) {
        int refused = 0;
        for (const std::string& character : Utf16::characters(text)) {
            refused += input.insertText(character) ? 0 : 1;
        }
        return UiResult{true, refused ? std::to_string(refused) + " characters refused" : ""};
    });
}

UiResult UiDriver::paste(const std::string& name, const std::string& text) {
    return withFocusedInput(name, [&](TextInput& input) {
        return input.insertText(text) ? UiResult::success() : UiResult{true, "paste refused"};
    });
}

UiResult UiDriver::compose(const std::string& name, const std::string& composition) {
    return withFocusedInput(name, [&](TextInput& input) {
        return input.setMarkedText(composition) ? UiResult::success() : UiResult{true, "composition refused"};
    });
}

UiResult UiDriver::commitComposition(const std::string& name) {
    return withFocusedInput(name, [](TextInput& input) {
        input.unmarkText();
        return UiResult::success();
    });
}

UiResult UiDriver::deleteBackward(const std::string& name, int times) {
    return withFocusedInput(name, [times](TextInput& input) {
        for (int i = 0; i < times; ++i) {
            input.deleteBackward();
        }
        return UiResult::success();
    });
}

UiResult UiDriver::pressReturn(const std::string& name) {
    return withFocusedInput(name, [](TextInput& input) {
        input.pressReturn();
        return UiResult::success();
    });
}

UiResult UiDriver::clear(const std::string& name) {
    return withFocusedInput(name, [](TextInput& input) {
        input.setSelectedRange({0, Utf16::length(input.text())});
        if (!input.text().empty() && !input.deleteBackward()) {
            return UiResult{true, "clearing refused"};
        }
        return UiResult::success();
    });
}

template <class Kind>
UiResult UiDriver::withView(const std::string& name, const std::string& notOfKind,
                            const std::function<bool(Kind&)>& use, const std::string& refusal) {
    View* view = nullptr;
    if (UiResult result = reach(name, view); !result) {
        return result;
    }
    auto* ofKind = dynamic_cast<Kind*>(view);
    if (!ofKind) {
        return UiResult::failure(name + " " + notOfKind);
    }
    return use(*ofKind) ? UiResult::success() : UiResult::failure(refusal);
}

UiResult UiDriver::selectRow(const std::string& tableName, int row, int section) {
    TableView* table = nullptr;
    if (UiResult reached = reachRow(tableName, {section, row}, table); !reached) {
        return reached;
    }
    if (touch_ == Touch::byFinger) {
        // A finger selects a row at its centre: a control of the row standing there takes the
        // touch, disabled or not.
        if (View* control = controlAtCentreOf(*table->cellForRowAtIndexPath({section, row}))) {
            const std::string name = nameOf(*control);
            if (UiResult result = usable(*control, name); !result) {
                return result;
            }
            return touch(*control, name);
        }
    }
    return table->tapRow({section, row}) ? UiResult::success()
                                         : UiResult::failure("no such row in " + tableName);
}

UiResult UiDriver::deleteRow(const std::string& tableName, int row, int section) {
    TableView* table = nullptr;
    if (UiResult reached = reachRow(tableName, {section, row}, table); !reached) {
        return reached;
    }
    return table->swipeToDelete({section, row}) ? UiResult::success()
                                                : UiResult::failure("row " + std::to_string(row) + " of " +
                                                                    tableName + " takes no swipe to delete");
}

UiResult UiDriver::scroll(const std::string& name, Point offset) {
    return withView<ScrollView>(
        name, "does not scroll", [&](ScrollView& view) { return view.drag(offset); },
        name + " has scrolling off");
}

namespace {

// The band of the table a finger sees rows in: on screen, less what covers its top or its bottom.
Rect uncoveredBand(const TableView& table, const std::vector<const View*>& covers) {
    Rect band = visibleArea(table);
    for (const View* cover : covers) {
        const Rect over = visibleArea(*cover).intersection(band);
        if (over.isEmpty()) {
            continue;
        }
        if (over.minY() <= band.minY()) {
            band =
                Rect::make(band.minX(), over.maxY(), band.width(), std::max(0.0, band.maxY() - over.maxY()));
        } else if (over.maxY() >= band.maxY()) {
            band = Rect::make(band.minX(), band.minY(), band.width(), over.minY() - band.minY());
        }
    }
    return band;
}

// How far the content must move for the row to stand whole in the band (its top at the band's top
// when it is taller than the band); the row is where it stands in the window now.
double distanceToShow(const Rect& row, const Rect& band) {
    if (row.minY() < band.minY() || row.height() > band.height()) {
        return row.minY() - band.minY();
    }
    return std::max(0.0, row.maxY() - band.maxY());
}

}  // namespace

UiResult UiDriver::scrollBy(const std::string& name, Point distance) {
    return withView<ScrollView>(
        name, "does not scroll",
        [&](ScrollView& view) {
            const Point from = view.contentOffset();
            return view.drag(view.restingOffset({from.x + distance.x, from.y + distance.y}));
        },
        name + " has scrolling off");
}

UiResult UiDriver::scrollToRow(const std::string& tableName, IndexPath indexPath) {
    View* view = nullptr;
    TableView* table = nullptr;
    if (UiResult result = reach(tableName, view); !result) {
        return result;
    }
    if (UiResult isTable = asTable(view, tableName, table); !isTable) {
        return isTable;
    }
    const std::string row = "row " + indexPath.description() + " of " + tableName;
    // Each stroke moves the content by the band's height, or reaches the row: the count is bounded
    // by the content's length in bands; this bound only stops a table that grows with every stroke.
    const Rect firstBand = uncoveredBand(*table, viewsInFront(*table));
    const double mostStrokes =
        firstBand.isEmpty() ? 1 : std::ceil(table->contentSize.height / firstBand.height()) + 2;
    for (double stroke = 0; stroke < mostStrokes; ++stroke) {
        const Rect content = table->rectForRowAtIndexPath(indexPath);
        if (content.isEmpty()) {
            return UiResult::failure("no " + row);
        }
        const Rect band = uncoveredBand(*table, viewsInFront(*table));
        if (band.isEmpty()) {
            return UiResult::failure(tableName + " is not on screen");
        }
        const Point from = table->contentOffset();
        const Rect shown =
            content.offsetBy(rectInWindow(*table).minX() - from.x, rectInWindow(*table).minY() - from.y);
        // Where the content's ends stop the finger, what shows of the row is all there is to see.
        const double reach = table->restingOffset({from.x, from.y + distanceToShow(shown, band)}).y - from.y;
        if (!shown.offsetBy(0, -reach).intersects(band)) {
            return UiResult::failure(row + " cannot be scrolled into view");
        }
        if (reach == 0) {
            return UiResult::success();
        }
        if (!table->drag({from.x, from.y + std::clamp(reach, -band.height(), band.height())})) {
            return UiResult::failure(tableName + " has scrolling off");
        }
    }
    return UiResult::failure(row + " is not reached by scrolling");
}

UiResult UiDriver::pull(const std::string& name, Pull edge) {
    // Further than any list's trigger distance past the edge.
    constexpr double overshoot = 80;
    return withView<ScrollView>(
        name, "does not scroll",
        [&](ScrollView& view) {
            double height = view.bounds().height();
            double end = std::max(view.contentSize.height, height) - height;
            return view.drag({view.contentOffset().x, edge == Pull::Down ? -overshoot : end + overshoot});
        },
        name + " has scrolling off");
}

UiResult UiDriver::startDragging(const std::string& name) {
    return withView<ScrollView>(
        name, "does not scroll", [](ScrollView& view) { return view.beginDragging(); },
        name + " has scrolling off or is dragged already");
}

UiResult UiDriver::endDragging(const std::string& name) {
    return withView<ScrollView>(
        name, "does not scroll", [](ScrollView& view) { return view.endDragging(); },
        name + " is not being dragged");
}

UiResult UiDriver::tapItem(const std::string& collectionName, int item) {
    View* view = nullptr;
    if (UiResult result = reach(collectionName, view); !result) {
        return result;
    }
    auto* collection = dynamic_cast<CollectionView*>(view);
    if (!collection) {
        return UiResult::failure(collectionName + " is not a collection");
    }
    auto cell = collection->cellForItemAtIndexPath(IndexPath::forRow(item, 0));
    if (!cell) {
        return UiResult::failure("no item " + std::to_string(item) + " in " + collectionName);
    }
    if (UiResult reached = reachPart(*cell, "item " + std::to_string(item) + " of " + collectionName);
        !reached) {
        return reached;
    }
    collection->tapItem(item);
    return UiResult::success();
}

UiResult UiDriver::answerAlert(int buttonIndex) {
    auto dialog = frontDialog();
    if (!dialog) {
        return UiResult::failure("no alert in front");
    }
    return dialog->answer(buttonIndex) ? UiResult::success()
                                       : UiResult::failure("no button " + std::to_string(buttonIndex));
}

std::string UiDriver::text(const std::string& name) const {
    View* view = find(name);
    return view ? view->displayText() : "";
}

bool UiDriver::isShown(const std::string& name) const {
    View* view = find(name);
    return view && view->isVisible();
}

std::map<std::string, UiDriver::OverlaySource>& UiDriver::overlaySources() {
    static ProcessLocal<std::map<std::string, OverlaySource>> sources;
    return *sources;
}

void UiDriver::setOverlaySource(const std::string& key, OverlaySource source) {
    overlaySources()[key] = std::move(source);
}

void UiDriver::removeOverlaySource(const std::string& key) {
    overlaySources().erase(key);
}

std::vector<std::string> UiDriver::overlayTexts() {
    std::vector<std::string> texts;
    for (const auto& [key, source] : overlaySources()) {
        if (source) {
            auto more = source();
            texts.insert(texts.end(), more.begin(), more.end());
        }
    }
    return texts;
}

std::string UiDriver::describeScreen() const {
    std::ostringstream out;
    ViewController* top = topScreen();
    out << "screen " << (top ? top->className() : std::string("none")) << "\n";
    describeTree(*Application::shared().keyWindow(), out);
    for (const auto& dialog : Application::shared().keyWindow()->dialogs()) {
        out << dialog->kind() << " " << quoted(dialog->title) << " " << quoted(dialog->message);
        for (const auto& title : dialog->buttonTitles()) {
            out << " " << quoted(title);
        }
        out << "\n";
    }
    for (const auto& text : overlayTexts()) {
        out << "overlay " << quoted(text) << "\n";
    }
    return out.str();
}

}  // namespace kit

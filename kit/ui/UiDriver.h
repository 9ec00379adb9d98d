#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/ui/Geometry.h"
#include "kit/ui/IndexPath.h"
#include "kit/ui/SwipeGestureRecognizer.h"

namespace kit {

class FrontDialog;
class ScrollView;
class TableView;
class View;
class ViewController;

// The outcome of a driver action: failures say why (no such control, hidden, disabled, ...).
struct UiResult {
    bool ok = true;
    std::string message;

    static UiResult success() { return {}; }
    static UiResult failure(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

// Acts on the application the way a finger and a keyboard would, and reads what the screen
// shows; used by tests and the simulator. Controls are found by identifier (the property name
// of the screen), first in the top screen's view, then anywhere in the key window, front first;
// a control without identifier is also found by its action name or its title. While an alert
// or sheet stands in front, only it can be answered.
class UiDriver {
  public:
    using OverlaySource = std::function<std::vector<std::string>()>;

    // How every action reaches what it acts on: by name (a test acting on a screen's controls), or
    // as a finger does (the simulator): only what `screen` shows within reach, the keyboard typing
    // into the input it is up for.
    enum class Touch { byName, byFinger };
    explicit UiDriver(Touch touch = Touch::byName) : touch_(touch) {}

    // Root → presented → navigation top → selected tab, down to the screen in front.
    static ViewController* topScreen();
    static std::shared_ptr<FrontDialog> frontDialog();

    // By identifier, or a control inside a row's cell as describeScreen() names it
    // (`TABLE[SECTION,ROW].NAME`): every action finds its control this way.
    View* find(const std::string& name) const;
    template <class T>
    T* findAs(const std::string& name) const {
        return dynamic_cast<T*>(find(name));
    }

    UiResult tap(const std::string& name);
    // As a finger on the screen: of the shown controls that answer to the name, the one a finger
    // can reach (on screen, some point of it left free by the views in front, as `screen` flags
    // it); refused when several can be reached (the error names them as `screen` does), or when
    // none can. Every action of a finger driver reaches its control so.
    UiResult tapOnScreen(const std::string& name);
    // A control inside the cell of a table's row.
    UiResult tapInRow(const std::string& tableName, IndexPath indexPath, const std::string& controlName);
    // Focuses the input, then types the text one character at a time.
    UiResult type(const std::string& name, const std::string& text);
    // Focuses the input, then inserts the whole text as one edit.
    UiResult paste(const std::string& name, const std::string& text);
    // An input method's composition in the focused input, and its commitment.
    UiResult compose(const std::string& name, const std::string& composition);
    UiResult commitComposition(const std::string& name);
    UiResult deleteBackward(const std::string& name, int times = 1);
    UiResult pressReturn(const std::string& name);
    // The user selects the whole text and deletes it.
    UiResult clear(const std::string& name);
    // Refused for a row far off screen (one without a cell); as a finger, also while the row's cell
    // is out of reach, and a control of the row standing at its centre takes the touch.
    UiResult selectRow(const std::string& tableName, int row, int section = 0);
    UiResult deleteRow(const std::string& tableName, int row, int section = 0);
    UiResult scroll(const std::string& name, Point offset);
    // A finger drags the content by that distance and lifts; the content stays within its ends.
    UiResult scrollBy(const std::string& name, Point distance);
    // A finger drags the table, at most its height a stroke, until the row stands whole in the
    // part of the table that nothing in front covers (a tab bar, a toolbar), or as much of it as
    // the content's ends let show. Refused when none of it can.
    UiResult scrollToRow(const std::string& tableName, IndexPath indexPath);
    // A finger pulls the content past its top (to reload) or past its end (to load more).
    enum class Pull { Down, Up };
    UiResult pull(const std::string& name, Pull edge);
    // A finger lands on the content and starts dragging, or lifts.
    UiResult startDragging(const std::string& name);
    UiResult endDragging(const std::string& name);
    // Item N of a collection view's only section.
    UiResult tapItem(const std::string& collectionName, int item);
    // A swipe on the view or, through views that do not recognise it, on the nearest superview
    // that does.
    UiResult swipe(const std::string& name, SwipeGestureRecognizer::Direction direction);
    // The button of the alert or sheet in front, by index.
    UiResult answerAlert(int buttonIndex);

    // The back gesture over the view, from the screen's left edge: as a finger, refused when what
    // stands in front of the view (a veil over the whole window) covers all of that edge.
    UiResult reachEdge(const View& view) const;

    // The text a control shows ("" when not found).
    std::string text(const std::string& name) const;
    bool isShown(const std::string& name) const;

    // Texts shown over the screens by widgets of the application (toasts), by source name.
    static void setOverlaySource(const std::string& key, OverlaySource source);
    static void removeOverlaySource(const std::string& key);
    static std::vector<std::string> overlayTexts();

    // "screen ClassName", one line per visible named control ("NAME kind "text" [flags]": selected,
    // disabled, and what keeps a finger from it: ignores touches, off screen, covered by NAME), the
    // rows of tables, then the alert or sheet in front and the overlay texts.
    std::string describeScreen() const;

  private:
    // `TABLE[SECTION,ROW].NAME`: a control inside a row's cell, as describeScreen() names it.
    struct RowName {
        std::string table;
        IndexPath row;
        std::string control;

        static std::optional<RowName> parse(const std::string& name);
        std::string text() const;
    };
    View* findInRow(const RowName& name) const;
    // Why no control answers to the name.
    std::string notFound(const std::string& name) const;
    View* findControl(const std::string& name) const;
    // No alert or sheet in front.
    static UiResult nothingInFront();
    // What every action acts on: the control of the name as the driver reaches it (by name, or
    // as a finger).
    UiResult reach(const std::string& name, View*& view) const;
    // A part of a reached control that the finger touches (an item): as a finger, refused when it
    // is not on screen or covered, in the words of `tap`.
    UiResult reachPart(const View& part, const std::string& partName) const;
    // The table of a row selected or swiped: refused for a row not listed or without a cell; as a
    // finger, also while the row is hidden, no part of it is on screen or a cover takes every touch
    // on it, or the table cannot be reached.
    UiResult reachRow(const std::string& tableName, IndexPath indexPath, TableView*& table) const;
    // The view as a table; refused, naming it, when it is none.
    static UiResult asTable(View* view, const std::string& tableName, TableView*& table);
    // The control the name finds, refused when it is hidden, ignores touches or is disabled.
    UiResult reachable(const std::string& name, View*& view) const;
    static UiResult usable(const View& view, const std::string& name);
    // The one shown control of the name that a finger can reach; refused when several can, and
    // when none can, for why the control the name finds cannot be reached.
    UiResult reachedByFinger(const std::string& name, View*& view) const;
    UiResult touch(View& view, const std::string& name);
    // Edits the input the keyboard is up for, or one the driver reaches and focuses.
    template <class Input>
    UiResult withFocusedInput(const std::string& name, Input&& use);
    // Acts on the reachable view of that name when it is of the kind; `refusal` says why it failed.
    template <class Kind>
    UiResult withView(const std::string& name, const std::string& notOfKind,
                      const std::function<bool(Kind&)>& use, const std::string& refusal);
    static std::map<std::string, OverlaySource>& overlaySources();

    Touch touch_;
};

}  // namespace kit

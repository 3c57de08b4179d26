#pragma once

// Windows as data. Each window of the program is described once, by the tables below, in
// the file named after it, together with its handlers. A renderer per toolkit (Qt on Linux,
// Win32 on Windows) draws the tables and runs the handlers; the handlers reach the window
// only through WindowHost, so they are written once for both.
//
// Positions and sizes are in twips, 1440 to the inch of the window's screen; each renderer
// converts them in one place. A control in a frame is placed relative to the frame's corner,
// any other relative to the window's client area.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vellory::ui {

struct TwipsBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Font {
    const char *family = nullptr;  // nullptr: the font of the frame or window that holds it
    double points = 0;
    bool bold = false;
};

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

enum class Border {
    FixedDialogNoTitleBar,  // a dialog's fixed frame without title bar: no caption, system menu or close box
    FixedDialog,            // title bar with a close box, not resizable
    FixedSingle,            // the same, as a main window
    Sizable,                // resizable
};

enum class ControlKind {
    Frame,          // a captioned or plain border that holds other controls
    Label,          // text
    CommandButton,  // a push button with a caption
    PictureButton,  // a push button with its picture centred above its caption
    PictureBox,     // a picture at its own size in the box's corner
    Image,          // a picture stretched to fill the box
    Line,           // a straight line of lineWidth pixels
};

enum class Alignment { Left, Right, Centre };

// A control that takes no focus.
inline constexpr int kNoFocus = -1;

// One control. Within a container, a control listed later stands in front of one listed
// earlier where they overlap.
struct Control {
    const char *name = nullptr;
    ControlKind kind = ControlKind::Label;
    const char *container = nullptr;  // the frame that holds it; nullptr: the window
    // A line runs from (left, top) to (left + width, top + height), its thickness growing
    // down or to the right.
    TwipsBox box;
    const char *caption = nullptr;  // "&" marks the access key
    Font font;
    std::optional<Colour> colour;  // of the text, or of a line
    Alignment alignment = Alignment::Left;
    bool sizeToText = false;  // a label sized to its text; a right-aligned one keeps its right edge
    bool wordWrap = false;
    const char *toolTip = nullptr;
    const char *picture = nullptr;  // a picture resource, such as "sites/BibleGateway"
    int tabIndex = kNoFocus;        // place in the window's keyboard order
    bool isDefault = false;         // Enter clicks it, wherever the focus is not on another button
    bool isCancel = false;          // Esc clicks it
    int lineWidth = 1;              // pixels
    // What a screen reader says for a control that shows no text of its own (a picture); a
    // control with a caption is spoken by its caption.
    const char *spokenName = nullptr;
};

struct Menu {
    const char *name = nullptr;
    const char *caption = nullptr;
};

// A shortcut key: Ctrl with a letter or a function key.
struct KeyChord {
    bool control = false;
    char letter = 0;      // 'A' to 'Z', or 0
    int functionKey = 0;  // 1 to 12, or 0
};

struct MenuItem {
    const char *menu = nullptr;  // the name of its Menu
    const char *name = nullptr;
    const char *caption = nullptr;
    KeyChord shortcut;
};

// What a screen reader calls a window: the program's main window, or a dialog opened from it
// for one job and closed when that is done.
enum class WindowRole {
    Main,
    Dialog,
};

// A window as its designer drew it: its own properties, controls and menus.
struct WindowForm {
    const char *name = nullptr;
    const char *caption = nullptr;
    int clientWidth = 0;  // twips
    int clientHeight = 0;
    Border border = Border::FixedSingle;
    bool minimiseBox = false;
    bool maximiseBox = false;
    bool inTaskbar = true;
    const char *icon = nullptr;  // a picture resource
    bool keyPreview = false;     // typed characters reach the window's KeyPress first
    WindowRole role = WindowRole::Main;
    Font font;
    std::vector<Control> controls;
    std::vector<Menu> menus;
    std::vector<MenuItem> menuItems;
};

// What a handler may do to its window and the program.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    // The caption of a control of this window.
    virtual void SetText(std::string_view control, const std::string &text) = 0;
    // The window's own title.
    virtual void SetCaption(const std::string &text) = 0;
    // Closes (unloads) this window.
    virtual void Close() = 0;
    // Shows a window of the program by name: creates it, or brings the open one forward.
    virtual void Show(std::string_view window) = 0;
};

using Handler = std::function<void(WindowHost &)>;

// The Click of a control or menu item.
struct ClickHandler {
    const char *control = nullptr;
    Handler run;
};

struct WindowDefinition {
    WindowForm form;
    Handler load;  // runs once the controls exist, before the window is first shown
    std::vector<ClickHandler> clicks;
    // With key preview: a typed character, before the focused control sees it. True when
    // the handler dealt with it.
    std::function<bool(WindowHost &, char32_t character)> keyPress;
};

// The program's windows. Its entry point hands them over once at start-up, as it hands over
// the platform, so that the renderers can open a window by its name.
void InstallWindowDefinitions(std::span<const WindowDefinition *const> windows);

// The window of that name among those handed over; nullptr for any other.
const WindowDefinition *FindWindowDefinition(std::string_view name);

// The click handler of a control, or nullptr.
const Handler *FindClick(const WindowDefinition &window, std::string_view control);

// The control of that name, or nullptr.
const Control *FindControl(const WindowForm &window, std::string_view name);

}  // namespace vellory::ui

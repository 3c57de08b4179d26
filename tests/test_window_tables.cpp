// The rules every window table must keep, checked over every window described as data: names,
// containers, keyboard order, access keys, default and cancel buttons, what stands in front of
// what, and the click handlers. Each check lists the problems it finds, so the same check runs on
// the program's windows (no problems) and on small broken tables (the one expected problem).
//
// Plain C++ over the toolkit-free tables: no widgets, no pictures. Whether the pictures a table
// names exist is checked with the windows' facts, where the pictures are linked in.

#include "app/Windows.h"
#include "platform/WindowModel.h"

#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace vellory::ui;

namespace {

using Problems = std::vector<std::string>;

std::string NameOf(const char *name)
{
    return name ? std::string(name) : std::string("(unnamed)");
}

bool Same(const char *a, const char *b)
{
    return a && b && std::string_view(a) == std::string_view(b);
}

const char *KindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Frame:
        return "frame";
    case ControlKind::Label:
        return "label";
    case ControlKind::CommandButton:
        return "command button";
    case ControlKind::PictureButton:
        return "picture button";
    case ControlKind::PictureBox:
        return "picture box";
    case ControlKind::Image:
        return "image";
    case ControlKind::Line:
        return "line";
    }
    return "control";
}

bool IsButton(const Control &control)
{
    return control.kind == ControlKind::CommandButton || control.kind == ControlKind::PictureButton;
}

// The place in the controls list of the control of this name, or nullopt.
std::optional<std::size_t> IndexOf(const WindowForm &form, const char *name)
{
    for (std::size_t i = 0; i < form.controls.size(); ++i) {
        if (Same(form.controls[i].name, name))
            return i;
    }
    return std::nullopt;
}

// ---- names ---------------------------------------------------------------------------------

// Controls, menus and menu items share one set of names: a click handler names any of them.
Problems NameProblems(const WindowDefinition &window)
{
    const WindowForm &form = window.form;
    Problems problems;
    std::map<std::string, const char *> roles;
    auto add = [&](const char *name, const char *role) {
        if (!name) {
            problems.push_back(std::string("a ") + role + " has no name");
            return;
        }
        const auto [found, added] = roles.emplace(name, role);
        if (!added)
            problems.push_back(std::string(name) + ": a " + found->second + "'s name is used again by a " + role);
    };
    for (const Control &control : form.controls)
        add(control.name, "control");
    for (const Menu &menu : form.menus)
        add(menu.name, "menu");
    for (const MenuItem &item : form.menuItems)
        add(item.name, "menu item");

    for (const MenuItem &item : form.menuItems) {
        const bool menuExists = std::any_of(
            form.menus.begin(), form.menus.end(), [&](const Menu &menu) { return Same(menu.name, item.menu); });
        if (!menuExists)
            problems.push_back(NameOf(item.name) + ": its menu " + NameOf(item.menu) + " does not exist");
    }
    return problems;
}

// ---- containers ----------------------------------------------------------------------------

// A container is a frame, listed before what it holds, so that it exists when its controls are
// placed in it.
Problems ContainerProblems(const WindowDefinition &window)
{
    const WindowForm &form = window.form;
    Problems problems;
    for (std::size_t i = 0; i < form.controls.size(); ++i) {
        const Control &control = form.controls[i];
        if (!control.container)
            continue;
        const std::string where = NameOf(control.name) + ": its container " + control.container;
        const std::optional<std::size_t> container = IndexOf(form, control.container);
        if (!container) {
            problems.push_back(where + " does not exist");
            continue;
        }
        if (*container >= i)
            problems.push_back(where + " is listed after it");
        const ControlKind kind = form.controls[*container].kind;
        if (kind != ControlKind::Frame)
            problems.push_back(where + " is a " + KindName(kind) + ", not a frame");
    }
    return problems;
}

// ---- keyboard order ------------------------------------------------------------------------

// Buttons take the focus and nothing else does; the places in the keyboard order are 0 to n - 1,
// each held once.
Problems KeyboardOrderProblems(const WindowDefinition &window)
{
    const WindowForm &form = window.form;
    Problems problems;
    std::vector<const Control *> placed;
    for (const Control &control : form.controls) {
        const bool hasPlace = control.tabIndex != kNoFocus;
        if (IsButton(control) && !hasPlace)
            problems.push_back(
                NameOf(control.name) + ": a " + KindName(control.kind) + " takes the focus, but has no keyboard place");
        if (!IsButton(control) && hasPlace)
            problems.push_back(NameOf(control.name) + ": a " + KindName(control.kind)
                + " takes no focus, but has keyboard place " + std::to_string(control.tabIndex));
        if (hasPlace)
            placed.push_back(&control);
    }

    const int count = int(placed.size());
    for (const Control *control : placed) {
        if (control->tabIndex < 0 || control->tabIndex >= count)
            problems.push_back(NameOf(control->name) + ": keyboard place " + std::to_string(control->tabIndex)
                + " lies outside 0 to " + std::to_string(count - 1));
    }
    for (int place = 0; place < count; ++place) {
        std::vector<std::string> holders;
        for (const Control *control : placed) {
            if (control->tabIndex == place)
                holders.push_back(NameOf(control->name));
        }
        if (holders.empty())
            problems.push_back("no control has keyboard place " + std::to_string(place));
        else if (holders.size() > 1)
            problems.push_back(
                "keyboard place " + std::to_string(place) + " is held by " + holders[0] + " and " + holders[1]);
    }
    return problems;
}

// ---- access keys ---------------------------------------------------------------------------

// The access key of a caption: the character after the first single "&", upper-cased; "&&"
// shows an ampersand and marks nothing.
std::optional<char> AccessKey(const char *caption)
{
    if (!caption)
        return std::nullopt;
    for (const char *at = caption; *at; ++at) {
        if (*at != '&')
            continue;
        if (at[1] == '&') {
            ++at;
            continue;
        }
        if (at[1] == '\0')
            return std::nullopt;
        return char(std::toupper(static_cast<unsigned char>(at[1])));
    }
    return std::nullopt;
}

// Alt with a letter must lead to one place: among the window's controls and its menu titles,
// and among the items of each drop-down menu.
Problems AccessKeyProblems(const WindowDefinition &window)
{
    const WindowForm &form = window.form;
    Problems problems;
    auto clashes
        = [&](std::map<char, std::string> &owners, const char *name, const char *caption, const std::string &scope) {
              const std::optional<char> key = AccessKey(caption);
              if (!key)
                  return;
              const auto [found, added] = owners.emplace(*key, NameOf(name));
              if (!added)
                  problems.push_back(
                      found->second + " and " + NameOf(name) + " share the access key " + std::string(1, *key) + scope);
          };

    std::map<char, std::string> windowKeys;
    for (const Control &control : form.controls)
        clashes(windowKeys, control.name, control.caption, "");
    for (const Menu &menu : form.menus)
        clashes(windowKeys, menu.name, menu.caption, "");

    for (const Menu &menu : form.menus) {
        std::map<char, std::string> itemKeys;
        for (const MenuItem &item : form.menuItems) {
            if (Same(item.menu, menu.name))
                clashes(itemKeys, item.name, item.caption, " in " + NameOf(menu.name));
        }
    }
    return problems;
}

// ---- default and cancel --------------------------------------------------------------------

Problems DefaultAndCancelProblems(const WindowDefinition &window)
{
    Problems problems;
    auto check = [&](bool Control::*flag, const char *role) {
        std::vector<std::string> holders;
        for (const Control &control : window.form.controls) {
            if (!(control.*flag))
                continue;
            holders.push_back(NameOf(control.name));
            if (!IsButton(control))
                problems.push_back(
                    NameOf(control.name) + ": a " + KindName(control.kind) + " cannot be the " + role + " button");
        }
        if (holders.size() > 1)
            problems.push_back(std::string("more than one ") + role + " button: " + holders[0] + ", " + holders[1]);
    };
    check(&Control::isDefault, "default");
    check(&Control::isCancel, "cancel");
    return problems;
}

// ---- stacking ------------------------------------------------------------------------------

struct Rect {
    int left;
    int top;
    int right;  // not included
    int bottom;
};

bool Overlap(const Rect &a, const Rect &b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The places in the list of a control and its containers, from the one on the window down to
// the control itself. A container that does not exist or comes later is left out: the containers
// check reports it.
std::vector<std::size_t> Ancestry(const WindowForm &form, std::size_t index)
{
    std::vector<std::size_t> chain {index};
    while (const char *container = form.controls[chain.back()].container) {
        const std::optional<std::size_t> found = IndexOf(form, container);
        if (!found || *found >= chain.back())
            break;
        chain.push_back(*found);
    }
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// The control's box in window twips, through its containers' corners.
Rect WindowBox(const WindowForm &form, std::size_t index)
{
    int left = 0;
    int top = 0;
    for (std::size_t i : Ancestry(form, index)) {
        left += form.controls[i].box.left;
        top += form.controls[i].box.top;
    }
    const TwipsBox &box = form.controls[index].box;
    return {left, top, left + box.width, top + box.height};
}

// Within one container a later control stands in front of an earlier one, and a control stands
// in front of the frame that holds it; two controls in different containers stand as the
// containers (or controls) in which their ancestries part.
bool InFront(const WindowForm &form, std::size_t a, std::size_t b)
{
    const std::vector<std::size_t> chainA = Ancestry(form, a);
    const std::vector<std::size_t> chainB = Ancestry(form, b);
    std::size_t level = 0;
    while (level < chainA.size() && level < chainB.size() && chainA[level] == chainB[level])
        ++level;
    if (level == chainA.size())
        return false;  // a holds b
    if (level == chainB.size())
        return true;  // b holds a
    return chainA[level] > chainB[level];
}

// A frame in front of a control that takes the focus hides it from the mouse where they overlap.
Problems StackingProblems(const WindowDefinition &window)
{
    const WindowForm &form = window.form;
    Problems problems;
    for (std::size_t frame = 0; frame < form.controls.size(); ++frame) {
        if (form.controls[frame].kind != ControlKind::Frame)
            continue;
        for (std::size_t control = 0; control < form.controls.size(); ++control) {
            const Control &target = form.controls[control];
            if (!IsButton(target) && target.tabIndex == kNoFocus)
                continue;
            if (Overlap(WindowBox(form, frame), WindowBox(form, control)) && InFront(form, frame, control))
                problems.push_back(NameOf(form.controls[frame].name) + " stands in front of " + NameOf(target.name)
                    + ", which it overlaps");
        }
    }
    return problems;
}

// ---- click handlers ------------------------------------------------------------------------

Problems ClickHandlerProblems(const WindowDefinition &window)
{
    const WindowForm &form = window.form;
    Problems problems;
    auto isMenuItem = [&](const char *name) {
        return std::any_of(
            form.menuItems.begin(), form.menuItems.end(), [&](const MenuItem &item) { return Same(item.name, name); });
    };
    auto handlers = [&](const char *name) {
        return std::count_if(window.clicks.begin(), window.clicks.end(),
            [&](const ClickHandler &click) { return Same(click.control, name); });
    };

    for (const ClickHandler &click : window.clicks) {
        if (!FindControl(form, click.control ? click.control : "") && !isMenuItem(click.control))
            problems.push_back(NameOf(click.control) + ": a click handler, but no control or menu item of that name");
        if (!click.run)
            problems.push_back(NameOf(click.control) + ": the click handler does nothing");
    }
    auto command = [&](const char *name, const char *kind) {
        const auto count = handlers(name);
        if (count == 0)
            problems.push_back(NameOf(name) + ": a " + kind + " without a click handler");
        else if (count > 1)
            problems.push_back(NameOf(name) + ": more than one click handler");
    };
    for (const Control &control : form.controls) {
        if (IsButton(control))
            command(control.name, KindName(control.kind));
    }
    for (const MenuItem &item : form.menuItems)
        command(item.name, "menu item");
    return problems;
}

// ---- the checks and their fixtures ---------------------------------------------------------

struct TableCheck {
    const char *name;
    Problems (*run)(const WindowDefinition &);
};

const TableCheck kChecks[] = {
    {"names", NameProblems},
    {"containers", ContainerProblems},
    {"keyboard order", KeyboardOrderProblems},
    {"access keys", AccessKeyProblems},
    {"default and cancel", DefaultAndCancelProblems},
    {"stacking", StackingProblems},
    {"click handlers", ClickHandlerProblems},
};

const TableCheck &CheckNamed(const QString &name)
{
    for (const TableCheck &check : kChecks) {
        if (name == QLatin1String(check.name))
            return check;
    }
    qFatal("no table check named %s", qPrintable(name));
}

QString Listed(const Problems &problems)
{
    QStringList lines;
    for (const std::string &problem : problems)
        lines << QString::fromStdString(problem);
    return lines.join(QLatin1Char('\n'));
}

// A small window that keeps every rule, with the traps a careless check falls into: a button
// in front of the frame that holds it, "&&" in a caption beside a "&C" (an ampersand, not an
// access key), and a menu item sharing its access key with a button (items are only compared
// within their own menu).
WindowDefinition CleanFixture()
{
    WindowDefinition window;
    // clang-format off
    window.form = {
        .name = "frmFixture",
        .caption = "Fixture",
        .clientWidth = 6000,
        .clientHeight = 4000,
        .controls = {
            {.name = "frameChoices", .kind = ControlKind::Frame, .box = {120, 120, 3000, 2000},
             .caption = "Choices"},
            {.name = "btnStart", .kind = ControlKind::CommandButton, .container = "frameChoices",
             .box = {240, 360, 1200, 495}, .caption = "&Start", .tabIndex = 0},
            {.name = "lblNote", .kind = ControlKind::Label, .container = "frameChoices",
             .box = {240, 960, 2400, 255}, .caption = "Fish &&Chips"},
            {.name = "btnOK", .kind = ControlKind::CommandButton, .box = {3360, 3240, 1215, 495},
             .caption = "&OK", .tabIndex = 1, .isDefault = true},
            {.name = "btnCancel", .kind = ControlKind::CommandButton, .box = {4680, 3240, 1215, 495},
             .caption = "&Cancel", .tabIndex = 2, .isCancel = true},
        },
        .menus = {
            {"mnuFile", "&File"},
            {"mnuHelp", "&Help"},
        },
        .menuItems = {
            {"mnuFile", "mnuOpen", "&Open"},
            {"mnuFile", "mnuClose", "C&lose"},
            {"mnuHelp", "mnuAbout", "&About"},
        },
    };
    // clang-format on
    const Handler nothing = [](WindowHost &) {};
    window.clicks = {
        {"btnStart", nothing},
        {"btnOK", nothing},
        {"btnCancel", nothing},
        {"mnuOpen", nothing},
        {"mnuClose", nothing},
        {"mnuAbout", nothing},
    };
    return window;
}

Control &ControlOf(WindowDefinition &window, const char *name)
{
    for (Control &control : window.form.controls) {
        if (Same(control.name, name))
            return control;
    }
    qFatal("the fixture has no control %s", name);
}

void DropClick(WindowDefinition &window, const char *name)
{
    std::erase_if(window.clicks, [&](const ClickHandler &click) { return Same(click.control, name); });
}

// One rule broken in the clean fixture, the check that must see it, and exactly what it reports.
struct BrokenFixture {
    const char *row;
    const char *check;
    std::function<void(WindowDefinition &)> breakIt;
    QStringList expected;
};

const Handler kNothing = [](WindowHost &) {};

// clang-format off
const BrokenFixture kBrokenFixtures[] = {
    // Names.
    {"two controls of one name", "names",
     [](WindowDefinition &w) { ControlOf(w, "btnCancel").name = "btnOK"; },
     {"btnOK: a control's name is used again by a control"}},
    {"a menu item named like a control", "names",
     [](WindowDefinition &w) { w.form.menuItems[2].name = "btnOK"; },
     {"btnOK: a control's name is used again by a menu item"}},
    {"a menu item named like a menu", "names",
     [](WindowDefinition &w) { w.form.menuItems[0].name = "mnuFile"; },
     {"mnuFile: a menu's name is used again by a menu item"}},
    {"an item of a menu that does not exist", "names",
     [](WindowDefinition &w) { w.form.menuItems[2].menu = "mnuTools"; },
     {"mnuAbout: its menu mnuTools does not exist"}},

    // Containers.
    {"a frame listed after what it holds", "containers",
     [](WindowDefinition &w) { std::swap(w.form.controls[0], w.form.controls[1]); },
     {"btnStart: its container frameChoices is listed after it"}},
    {"a button as a container", "containers",
     [](WindowDefinition &w) { ControlOf(w, "lblNote").container = "btnStart"; },
     {"lblNote: its container btnStart is a command button, not a frame"}},
    {"a container that does not exist", "containers",
     [](WindowDefinition &w) { ControlOf(w, "lblNote").container = "frameGone"; },
     {"lblNote: its container frameGone does not exist"}},

    // Keyboard order.
    {"a gap in the keyboard order", "keyboard order",
     [](WindowDefinition &w) { ControlOf(w, "btnCancel").tabIndex = 3; },
     {"btnCancel: keyboard place 3 lies outside 0 to 2", "no control has keyboard place 2"}},
    {"a keyboard place held twice", "keyboard order",
     [](WindowDefinition &w) { ControlOf(w, "btnCancel").tabIndex = 1; },
     {"keyboard place 1 is held by btnOK and btnCancel", "no control has keyboard place 2"}},
    {"a button left out of the keyboard order", "keyboard order",
     [](WindowDefinition &w) { ControlOf(w, "btnCancel").tabIndex = kNoFocus; },
     {"btnCancel: a command button takes the focus, but has no keyboard place"}},
    {"a picture button left out of the keyboard order", "keyboard order",
     [](WindowDefinition &w) { ControlOf(w, "btnCancel").kind = ControlKind::PictureButton;
                               ControlOf(w, "btnCancel").tabIndex = kNoFocus; },
     {"btnCancel: a picture button takes the focus, but has no keyboard place"}},
    {"a label in the keyboard order", "keyboard order",
     [](WindowDefinition &w) { ControlOf(w, "lblNote").tabIndex = 3; },
     {"lblNote: a label takes no focus, but has keyboard place 3"}},
    {"a frame in the keyboard order", "keyboard order",
     [](WindowDefinition &w) { ControlOf(w, "frameChoices").tabIndex = 3; },
     {"frameChoices: a frame takes no focus, but has keyboard place 3"}},

    // Access keys.
    {"&OK and the menu &Options", "access keys",
     [](WindowDefinition &w) { w.form.menus[1].caption = "&Options"; },
     {"btnOK and mnuHelp share the access key O"}},
    {"two buttons, either case", "access keys",
     [](WindowDefinition &w) { ControlOf(w, "btnStart").caption = "&cancel"; },
     {"btnStart and btnCancel share the access key C"}},
    {"an ampersand before a marked letter", "access keys",
     [](WindowDefinition &w) { ControlOf(w, "lblNote").caption = "Fish &&&Chips"; },
     {"lblNote and btnCancel share the access key C"}},
    {"two items of one menu", "access keys",
     [](WindowDefinition &w) { w.form.menuItems[1].caption = "Cl&ose"; },
     {"mnuOpen and mnuClose share the access key O in mnuFile"}},

    // Default and cancel.
    {"two default buttons", "default and cancel",
     [](WindowDefinition &w) { ControlOf(w, "btnCancel").isDefault = true; },
     {"more than one default button: btnOK, btnCancel"}},
    {"two cancel buttons", "default and cancel",
     [](WindowDefinition &w) { ControlOf(w, "btnStart").isCancel = true; },
     {"more than one cancel button: btnStart, btnCancel"}},
    {"a label as the cancel button", "default and cancel",
     [](WindowDefinition &w) { ControlOf(w, "btnCancel").isCancel = false; ControlOf(w, "lblNote").isCancel = true; },
     {"lblNote: a label cannot be the cancel button"}},

    // Stacking.
    {"a frame stacked over a button", "stacking",
     [](WindowDefinition &w) { w.form.controls.push_back(
         {.name = "frameCover", .kind = ControlKind::Frame, .box = {3000, 3000, 1500, 1000}}); },
     {"frameCover stands in front of btnOK, which it overlaps"}},
    {"a frame over a button inside another frame", "stacking",
     // It misses the button's box taken from the window's corner; it hits it from the frame's.
     [](WindowDefinition &w) { w.form.controls.push_back(
         {.name = "frameCover", .kind = ControlKind::Frame, .box = {1450, 860, 300, 300}}); },
     {"frameCover stands in front of btnStart, which it overlaps"}},
    {"a frame behind the frame that holds the button", "stacking",
     [](WindowDefinition &w) { w.form.controls.insert(w.form.controls.begin(),
         {.name = "frameCover", .kind = ControlKind::Frame, .box = {1450, 860, 300, 300}}); },
     {}},
    {"a frame inside a frame, in front of a button there", "stacking",
     [](WindowDefinition &w) { w.form.controls.push_back(
         {.name = "frameInner", .kind = ControlKind::Frame, .container = "frameChoices",
          .box = {1000, 400, 300, 300}}); },
     {"frameInner stands in front of btnStart, which it overlaps"}},
    {"a frame next to a button, not over it", "stacking",
     [](WindowDefinition &w) { w.form.controls.push_back(
         {.name = "frameBeside", .kind = ControlKind::Frame, .box = {4575, 3240, 105, 495}}); },
     {}},

    // Click handlers.
    {"a handler for a control that does not exist", "click handlers",
     [](WindowDefinition &w) { w.clicks.push_back({"btnGone", kNothing}); },
     {"btnGone: a click handler, but no control or menu item of that name"}},
    {"a handler for a label", "click handlers",
     [](WindowDefinition &w) { w.clicks.push_back({"lblNote", kNothing}); },
     {}},
    {"a handler that does nothing", "click handlers",
     [](WindowDefinition &w) { w.clicks[0].run = nullptr; },
     {"btnStart: the click handler does nothing"}},
    {"a button without a handler", "click handlers",
     [](WindowDefinition &w) { DropClick(w, "btnCancel"); },
     {"btnCancel: a command button without a click handler"}},
    {"a menu item without a handler", "click handlers",
     [](WindowDefinition &w) { DropClick(w, "mnuAbout"); },
     {"mnuAbout: a menu item without a click handler"}},
    {"two handlers for one button", "click handlers",
     [](WindowDefinition &w) { w.clicks.push_back({"btnOK", kNothing}); },
     {"btnOK: more than one click handler"}},
};
// clang-format on

}  // namespace

class TestWindowTables : public QObject {
    Q_OBJECT

private slots:
    // The program hands its windows over at start-up; so does this test.
    void initTestCase() { InstallWindowDefinitions(WindowDefinitions()); }

    // The windows that are data; the rows below walk whatever the list holds.
    void windowsAreListedOnceByName()
    {
        QStringList names;
        for (const WindowDefinition *window : WindowDefinitions()) {
            QVERIFY(window);
            QVERIFY(window->form.name);
            names << QString::fromUtf8(window->form.name);
            // A second window of the same name could never be found.
            QCOMPARE(FindWindowDefinition(window->form.name), window);
        }
        QVERIFY2(names.contains(QStringLiteral("frmAbout")), qPrintable(names.join(", ")));
        QVERIFY(!FindWindowDefinition("frmNoSuchWindow"));
    }

    void programWindows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("check");
        for (const WindowDefinition *window : WindowDefinitions()) {
            for (const TableCheck &check : kChecks)
                QTest::addRow("%s: %s", window->form.name, check.name)
                    << QString::fromUtf8(window->form.name) << QString::fromLatin1(check.name);
        }
    }

    void programWindows()
    {
        QFETCH(QString, window);
        QFETCH(QString, check);
        const WindowDefinition *definition = FindWindowDefinition(window.toStdString());
        QVERIFY(definition);
        QCOMPARE(Listed(CheckNamed(check).run(*definition)), QString());
    }

    // The fixture the broken tables start from keeps every rule, so each broken table shows its
    // own fault and nothing else.
    void cleanFixtureKeepsEveryRule_data()
    {
        QTest::addColumn<QString>("check");
        for (const TableCheck &check : kChecks)
            QTest::newRow(check.name) << QString::fromLatin1(check.name);
    }

    void cleanFixtureKeepsEveryRule()
    {
        QFETCH(QString, check);
        QCOMPARE(Listed(CheckNamed(check).run(CleanFixture())), QString());
    }

    void brokenFixtures_data()
    {
        QTest::addColumn<int>("fixture");
        for (std::size_t i = 0; i < std::size(kBrokenFixtures); ++i)
            QTest::addRow("%s: %s", kBrokenFixtures[i].check, kBrokenFixtures[i].row) << int(i);
    }

    void brokenFixtures()
    {
        QFETCH(int, fixture);
        const BrokenFixture &broken = kBrokenFixtures[fixture];
        WindowDefinition window = CleanFixture();
        broken.breakIt(window);
        QCOMPARE(Listed(CheckNamed(QString::fromLatin1(broken.check)).run(window)), broken.expected.join('\n'));
    }
};

QTEST_APPLESS_MAIN(TestWindowTables)
#include "test_window_tables.moc"

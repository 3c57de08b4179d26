#include "frmSplash.h"

#include "platform/DesktopPlatform.h"

namespace vellory {

namespace {

using namespace ui;

constexpr Font kComicSans {"Comic Sans MS", 8.25};

WindowDefinition Describe()
{
    WindowDefinition window;
    // clang-format off
    window.form = {
        .name = "frmSplash",
        .caption = "",
        .clientWidth = 7380,
        .clientHeight = 4245,
        .border = Border::FixedDialogNoTitleBar,
        .inTaskbar = false,
        .icon = "icons/window",
        .keyPreview = true,
        .role = WindowRole::Dialog,
        .controls = {
            {.name = "Frame1", .kind = ControlKind::Frame, .box = {150, 60, 7080, 4050}},
            {.name = "lblProductName", .kind = ControlKind::Label, .container = "Frame1",
             .box = {600, 360, 5835, 525}, .caption = "Vellory - Christian Edition",
             .font = {"Comic Sans MS", 18, true}, .sizeToText = true},
            {.name = "imgLogo", .kind = ControlKind::Image, .container = "Frame1", .box = {720, 840, 2175, 1905},
             .picture = "splash/logo", .spokenName = "Vellory logo: a cross above an open Bible"},
            {.name = "lblCopyright", .kind = ControlKind::Label, .container = "Frame1",
             .box = {5640, 1920, 1335, 255}, .caption = "Copyright \u00A9 2026", .font = kComicSans},
            // "Windows" and the version share their right edge, 6855 twips into the frame.
            {.name = "lblPlatform", .kind = ControlKind::Label, .container = "Frame1",
             .box = {5445, 2280, 1410, 435}, .caption = "Windows", .font = {"Comic Sans MS", 15.75},
             .alignment = Alignment::Right, .sizeToText = true},
            {.name = "lblVersion", .kind = ControlKind::Label, .container = "Frame1", .box = {6525, 2700, 330, 285},
             .caption = "1.0", .font = {"Arial", 12, true}, .alignment = Alignment::Right, .sizeToText = true},
            {.name = "lblWarning", .kind = ControlKind::Label, .container = "Frame1",
             .box = {150, 3660, 6855, 315}, .caption = "Warning: protected by copyright law. Patent pending.",
             .font = kComicSans},
            // Listed last, so that it stands in front of the frame.
            {.name = "btnOK", .kind = ControlKind::CommandButton, .box = {5760, 3360, 1215, 495},
             .caption = "&OK", .font = kComicSans, .tabIndex = 0, .isCancel = true},
        },
    };
    // clang-format on

    window.load = [](WindowHost &host) {
        DesktopPlatform &platform = Platform();
        host.SetText("lblVersion", VersionText(platform.ApplicationVersion()));
        host.SetText("lblProductName", platform.ApplicationTitle());
        // Shown in no title bar, but it names the window to a screen reader and a window list.
        host.SetCaption(platform.ApplicationTitle());
    };
    window.clicks = {
        {"btnOK",
            [](WindowHost &host) {
                host.Show("Form1");
                host.Close();
            }},
    };
    // Every typed character closes the splash, but for those the toolkit gives to OK: Esc is
    // its cancel key, and Enter and Space press the focused button. Tab and the other control
    // characters type nothing.
    window.keyPress = [](WindowHost &host, char32_t character) {
        const bool control = character < 0x20 || (character >= 0x7f && character < 0xa0);
        if (control || character == U' ')
            return false;
        host.Close();
        return true;
    };
    return window;
}

}  // namespace

const WindowDefinition &frmSplashWindow()
{
    static const WindowDefinition window = Describe();
    return window;
}

}  // namespace vellory

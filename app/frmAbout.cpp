#include "frmAbout.h"

#include "app/SystemInfo.h"
#include "platform/DesktopPlatform.h"

namespace vellory {

namespace {

using namespace ui;

constexpr Font kComicSans {"Comic Sans MS", 8.25};
constexpr Colour kBlack {0, 0, 0};

WindowDefinition Describe()
{
    WindowDefinition window;
    // clang-format off
    window.form = {
        .name = "frmAbout",
        .caption = "",  // set at load
        .clientWidth = 5730,
        .clientHeight = 3555,
        .border = Border::FixedDialog,
        .inTaskbar = false,
        .icon = "icons/window",
        .role = WindowRole::Dialog,
        .font = kComicSans,
        .controls = {
            {.name = "picIcon", .kind = ControlKind::PictureBox, .box = {240, 240, 540, 540},
             .picture = "icons/window", .spokenName = "Vellory icon: a cross above an open Bible"},
            {.name = "lblTitle", .kind = ControlKind::Label, .box = {1050, 240, 3885, 480},
             .colour = kBlack, .wordWrap = true},
            {.name = "lblVersion", .kind = ControlKind::Label, .box = {1050, 780, 3885, 225},
             .wordWrap = true},
            {.name = "lblDescription", .kind = ControlKind::Label, .box = {1050, 1125, 3885, 1170},
             .caption = "Vellory Christian Edition provides parents and children the ability to easily put the "
                        "favorite Christian website links on their desktop, favorites menu and start menu. It also "
                        "allows customization of the I.E. Desktop and I.E. Home Page.",
             .colour = kBlack, .wordWrap = true},
            // The etched separator: a dark line with a light one just below it.
            {.name = "Line1_1", .kind = ControlKind::Line, .box = {90, 2445, 5654 - 90, 0},
             .colour = Colour {128, 128, 128}, .lineWidth = 1},
            {.name = "Line1_0", .kind = ControlKind::Line, .box = {105, 2460, 5654 - 105, 0},
             .colour = Colour {255, 255, 255}, .lineWidth = 2},
            {.name = "lblDisclaimer", .kind = ControlKind::Label, .box = {255, 2625, 3870, 825},
             .caption = "Warning: this program is protected by copyright law. Copyright \u00A9 2026. Patent "
                        "pending. Vellory is a trademark.",
             .colour = kBlack, .wordWrap = true},
            {.name = "cmdOK", .kind = ControlKind::CommandButton, .box = {4245, 2625, 1260, 345},
             .caption = "OK", .tabIndex = 0, .isDefault = true, .isCancel = true},
            {.name = "cmdSysInfo", .kind = ControlKind::CommandButton, .box = {4260, 3075, 1245, 345},
             .caption = "&System Info...", .tabIndex = 1},
        },
    };
    // clang-format on

    window.load = [](WindowHost &host) {
        DesktopPlatform &platform = Platform();
        host.SetCaption("About " + platform.ApplicationTitle());
        host.SetText("lblVersion", VersionText(platform.ApplicationVersion()));
        host.SetText("lblTitle", platform.ApplicationTitle());
    };
    window.clicks = {
        {"cmdOK", [](WindowHost &host) { host.Close(); }},
        {"cmdSysInfo", [](WindowHost &) { StartSysInfo(); }},
    };
    return window;
}

}  // namespace

const WindowDefinition &frmAboutWindow()
{
    static const WindowDefinition window = Describe();
    return window;
}

}  // namespace vellory

#include "OptionWindow.h"

namespace vellory {

ui::WindowForm OptionWindowForm(const char *name, const char *caption)
{
    return ui::WindowForm {
        .name = name,
        .caption = caption,
        .clientWidth = 10080,
        .clientHeight = 7335,
        .border = ui::Border::FixedSingle,
        .icon = "icons/window",
        .role = ui::WindowRole::Dialog,
    };
}

void AddOKCancel(ui::WindowDefinition &window, const OKCancelLayout &layout)
{
    constexpr int kWidth = 1215;
    constexpr int kHeight = 495;
    std::vector<ui::Control> &controls = window.form.controls;
    const char *container = layout.buttonsOnWindow ? nullptr : layout.frameName;
    const ui::Font font {layout.font, 8.25};
    controls.push_back({.name = layout.frameName, .kind = ui::ControlKind::Frame, .box = layout.frame});
    controls.push_back({.name = "btnOK",
        .kind = ui::ControlKind::PictureButton,
        .container = container,
        .box = {layout.okLeft, layout.okTop, kWidth, kHeight},
        .caption = layout.okCaption,
        .font = font,
        .toolTip = "OK",
        .tabIndex = layout.okFirst ? 0 : 1});
    controls.push_back({.name = "btnCancel",
        .kind = ui::ControlKind::PictureButton,
        .container = container,
        .box = {layout.cancelLeft, layout.cancelTop, kWidth, kHeight},
        .caption = "Cancel",
        .font = font,
        .toolTip = "Cancel",
        .tabIndex = layout.okFirst ? 1 : 0,
        .isCancel = true});
    const ui::Handler close = [](ui::WindowHost &host) { host.Close(); };
    window.clicks.push_back({"btnOK", close});
    window.clicks.push_back({"btnCancel", close});
}

}  // namespace vellory

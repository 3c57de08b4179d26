#include "platform/WindowModel.h"

namespace vellory::ui {

namespace {

std::span<const WindowDefinition *const> g_windows;

}  // namespace

void InstallWindowDefinitions(std::span<const WindowDefinition *const> windows)
{
    g_windows = windows;
}

const WindowDefinition *FindWindowDefinition(std::string_view name)
{
    for (const WindowDefinition *window : g_windows) {
        if (name == window->form.name)
            return window;
    }
    return nullptr;
}

const Handler *FindClick(const WindowDefinition &window, std::string_view control)
{
    for (const ClickHandler &click : window.clicks) {
        if (control == click.control)
            return &click.run;
    }
    return nullptr;
}

const Control *FindControl(const WindowForm &window, std::string_view name)
{
    for (const Control &control : window.controls) {
        if (name == control.name)
            return &control;
    }
    return nullptr;
}

}  // namespace vellory::ui

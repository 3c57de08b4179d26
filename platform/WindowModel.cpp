#include "platform/WindowModel.h"

namespace vellory::ui {

const WindowDefinition *FindWindowDefinition(std::string_view name)
{
    for (const WindowDefinition *window : WindowDefinitions()) {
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

#include "frmHomePage.h"

#include "options/OptionWindow.h"
#include "homepage/StartPage.h"
#include "sites/SiteCatalogue.h"
#include "sites/SiteGrid.h"

#include <string>

namespace vellory {

namespace {

ui::WindowDefinition Describe()
{
    ui::WindowDefinition window;
    window.form = OptionWindowForm("frmHomePage", "Home Page");
    window.form.controls.push_back({.name = "frameHomePage",
        .kind = ui::ControlKind::Frame,
        .box = {120, 120, 9735, 6135},
        .caption = "Home Page - Click on picture button to set your Home Page in I.E.",
        .font = {"Comic Sans MS", 8.25}});
    // Cancel, OK, then the sites in the order all site windows share. Opening on Cancel means
    // an Enter typed right away closes the window instead of replacing the start page.
    AddOKCancel(
        window, {.frame = {120, 6360, 9735, 855}, .okLeft = 7080, .okTop = 240, .cancelLeft = 8400, .cancelTop = 240});
    // The Desktop Shortcuts grid, with the captions of the other site windows.
    AddSiteGrid(window, {"frameHomePage", 240, 360, false, 2}, [](const SiteEntry &site) {
        // Nothing is shown either way: the outcome of the write is not looked at.
        SetIEHomePage(std::string(site.url));
    });
    return window;
}

}  // namespace

const ui::WindowDefinition &frmHomePageWindow()
{
    static const ui::WindowDefinition window = Describe();
    return window;
}

}  // namespace vellory

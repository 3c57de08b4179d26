#include "platform/linux/MenuEntry.h"

#include "platform/linux/AsciiText.h"

#include <algorithm>
#include <string_view>

namespace vellory {

namespace {

bool HoldsControl(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), IsControl);
}

// A value as the entry's reader wants it: its backslashes doubled, and a blank at the start
// written "\s", since the reader drops blanks after the "=".
std::string Escaped(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\')
            escaped += "\\\\";
        else if (text[i] == ' ' && i == 0)
            escaped += "\\s";
        else
            escaped += text[i];
    }
    return escaped;
}

// One argument of an Exec line, before the value's own escaping. Quoted when it holds a
// character that the line reserves, with the four that stay special inside the quotes
// escaped; "%" doubled everywhere, as it starts the line's field codes (%u, %f...), so an
// address with %20 in it reaches the browser as it was.
std::string ExecArgument(std::string_view argument)
{
    constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
    const bool quoted = argument.empty() || argument.find_first_of(kReserved) != std::string_view::npos;
    std::string word;
    word.reserve(argument.size() + 8);
    if (quoted)
        word += '"';
    for (const char c : argument) {
        if (quoted && (c == '"' || c == '`' || c == '$' || c == '\\'))
            word += '\\';
        else if (c == '%')
            word += '%';
        word += c;
    }
    if (quoted)
        word += '"';
    return word;
}

}  // namespace

std::string MenuEntryFileName(const std::string &key)
{
    if (key.empty() || key.find('/') != std::string::npos || HoldsControl(key))
        return {};
    return "vellory-" + key + ".desktop";
}

std::string MenuEntryText(const std::string &name, const std::string &url)
{
    if (name.empty() || HoldsControl(name) || HoldsControl(url))
        return {};
    // The icon is the theme's web page, which every common icon theme has (Adwaita, Breeze,
    // elementary, Tango) without our package: the entry outlives it. xdg-open comes with
    // every desktop for the same reason; what it opens is the user's own browser.
    return "[Desktop Entry]\n"
           "Version=1.0\n"
           "Type=Application\n"
           "Name="
        + Escaped(name)
        + "\n"
          "Comment=Opens "
        + Escaped(url)
        + " in the web browser\n"
          "Icon=text-html\n"
          "Exec=xdg-open "
        + Escaped(ExecArgument(url))
        + "\n"
          "Terminal=false\n"
          "Categories=Network;\n";
}

}  // namespace vellory

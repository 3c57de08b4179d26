#include "platform/linux/open-url/ShortcutUrl.h"

#include "platform/linux/AsciiText.h"

#include <string_view>

namespace vellory {

namespace {

std::string_view Trimmed(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return {};
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

// Why the address may not be opened; empty when it may.
std::string RefusalOf(std::string_view url)
{
    if (url.empty())
        return "the URL= line is empty";
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F)
            return "the address holds a blank, a control character or a character outside ASCII";
        // Browsers take a backslash for "/": "http://evil.example\@good.example/" goes to
        // evil.example, while the host below would be read as good.example.
        if (c == '\\')
            return "the address holds a backslash, which a browser would read as a slash";
    }
    const std::size_t colon = url.find(':');
    const std::string_view scheme = url.substr(0, colon);
    if (colon == std::string_view::npos || !(SameText(scheme, "http") || SameText(scheme, "https")))
        return "only http and https addresses are opened";
    std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//")
        return "the address names no host";
    rest.remove_prefix(2);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    std::string_view host;
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        host = close == std::string_view::npos ? std::string_view() : authority.substr(1, close - 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    if (host.empty())
        return "the address names no host";
    return {};
}

}  // namespace

ShortcutAddress AddressOfShortcut(const std::string &text)
{
    std::string_view rest = text;
    if (rest.find('\0') != std::string_view::npos)
        return {{}, "not a text file"};
    if (rest.substr(0, 3) == "\xEF\xBB\xBF")
        rest.remove_prefix(3);

    bool inSection = false;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        line = Trimmed(line);
        if (!line.empty() && line.front() == '[' && line.back() == ']') {
            inSection = SameText(Trimmed(line.substr(1, line.size() - 2)), "InternetShortcut");
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inSection || equals == std::string_view::npos || !SameText(Trimmed(line.substr(0, equals)), "URL"))
            continue;
        const std::string_view url = Trimmed(line.substr(equals + 1));
        if (std::string refusal = RefusalOf(url); !refusal.empty())
            return {{}, refusal};
        // The desktop's handlers are registered for "http" and "https" as written: xdg-open finds
        // none for "HTTP". The rest of the address keeps its case, which a server may heed.
        std::string address(url);
        for (std::size_t i = 0; address[i] != ':'; ++i)
            address[i] = AsciiLower(address[i]);
        return {std::move(address), {}};
    }
    return {{}, "no URL= line in an [InternetShortcut] section"};
}

}  // namespace vellory

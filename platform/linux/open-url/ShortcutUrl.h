#pragma once

// The address that an Internet shortcut file opens. The file comes from anywhere (a download,
// a mail, a shared folder), so only a plain web address is ever taken from it.

#include <string>

namespace vellory {

struct ShortcutAddress {
    std::string url;      // set when the file is accepted
    std::string refusal;  // else why not, as a short phrase
};

// Reads the text of a shortcut file:
// - a UTF-8 byte order mark at the start is skipped; a NUL anywhere refuses the file;
// - lines end in LF or CR LF; blanks and tabs around a line, a key and a value are ignored;
// - "[InternetShortcut]" opens the section (the name without regard to case, blanks inside
//   the brackets ignored) and any other "[...]" closes it; there may be more than one;
// - the first "URL=" line (the key without regard to case) inside the section is the
//   address, and a later one never stands in for it, even when it is refused.
// The address is accepted only when it is http or https (the scheme without regard to case)
// followed by "//" and a host, and every character is printable ASCII, with no blank and no
// backslash. The scheme is given back in lower case, the rest as it was.
ShortcutAddress AddressOfShortcut(const std::string &text);

}  // namespace vellory

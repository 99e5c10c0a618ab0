#pragma once

#include <string>
#include <string_view>

namespace platform
{
// The content type a table in the "mime.types" form gives for a file extension
// (without its dot, compared without regard to case): lines of a type followed by its
// extensions, separated by blanks or tabs, "#" starting a comment. Empty when the table
// has no such extension.
std::string MimeTypeFromTable(std::string_view table, std::string_view extension);

// The same from the system's table (/etc/mime.types; tablePath for tests). Empty when
// the file is missing or unreadable. The extension only ever selects a table entry, it
// is never used as a path. Any thread may call it.
std::string LookUpMimeType(std::string_view extension, const char* tablePath = "/etc/mime.types");
} // namespace platform

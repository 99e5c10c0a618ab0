#pragma once

#include <cstddef>

// The trace lines and exception reports are formatted into buffers of this many
// characters, as the system always did.
inline constexpr size_t kFormatBufferSize = 256;

// Formats into buffer (kFormatBufferSize characters). A text that does not fit is cut
// so that it still ends in tail (a line end, a closing quote), never overflowing.
void FormatCut(char* buffer, const char* tail, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Fuzz target for what reads a server's reply and the content-type table: any bytes as
// header lines (split after each line feed) and as a mime.types table. The header block
// stays within its bound, ends every line with CR LF, and a complete block ends with the
// empty line; status codes are three digits.
#include "platform/http/HttpHeaderBlock.h"
#include "platform/http/MimeTypes.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    constexpr size_t kMax = 512;
    platform::HttpHeaderBlock block(kMax);
    size_t start = 0;
    while (start < input.size())
    {
        size_t end = input.find('\n', start);
        end = end == std::string_view::npos ? input.size() : end + 1;
        const std::string_view line = input.substr(start, end - start);
        int code = 0;
        if (platform::ParseHttpStatusLine(line, code))
            Check(code >= 100 && code <= 999);
        block.AddLine(line);
        start = end;
    }
    const std::string& text = block.Text();
    Check(text.size() <= kMax);
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n')
            Check(i > 0 && text[i - 1] == '\r');
    if (!text.empty())
        Check(text.size() >= 2 && text.substr(text.size() - 2) == "\r\n");
    if (block.Complete() && !block.WasCut())
        Check(text.size() >= 4 && text.substr(text.size() - 4) == "\r\n\r\n");
    Check(block.HasStatusLine() || text.empty());

    const std::string_view extension = input.substr(0, input.find_first_of(" \t\n"));
    const std::string type = platform::MimeTypeFromTable(input, extension.substr(0, 16));
    Check(type.find_first_of(" \t\n#") == std::string::npos);
    return 0;
}

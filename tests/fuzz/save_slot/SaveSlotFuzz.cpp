// Fuzz target for the slot-file reader: any bytes as "slot%d.dat". A slot that reads is
// full, its texts are terminated within their sizes, and it writes a file that reads
// back to the same values; a slot that does not read is left untouched.
#include "engine/core/GameFile.h"
#include "frontend/persist/SaveSlot.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace
{
std::string ScratchPath(const char* what)
{
    return "/tmp/tarnix-fuzz-slot-" + std::to_string(static_cast<long>(getpid())) + "-" + what;
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool SameText(const CGameString& a, const CGameString& b)
{
    return std::strcmp(a.Get() != nullptr ? a.Get() : "", b.Get() != nullptr ? b.Get() : "") == 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = ScratchPath("in.dat");
    const std::string output = ScratchPath("out.dat");
    if (FILE* out = std::fopen(input.c_str(), "wb"))
    {
        if (size != 0)
            std::fwrite(data, 1, size, out);
        std::fclose(out);
    }

    CSaveSlot slot;
    bool read = false;
    {
        CGameFile file(input.c_str(), "rb");
        read = slot.Read(file);
    }
    if (!read)
    {
        Check(slot.m_empty && slot.m_gameFile.Get() == nullptr && slot.m_date.Get() == nullptr);
        Check(slot.m_playerSettings == CPlayerSettings());
    }
    else
    {
        Check(!slot.m_empty);
        for (CGameString* text : {&slot.m_gameFile, &slot.m_date})
            if (text->Get() != nullptr)
                Check(text->Length() >= 0 && static_cast<size_t>(text->Length()) <= size);
        {
            CGameFile file(output.c_str(), "wb");
            Check(slot.Write(file));
        }
        CSaveSlot again;
        CGameFile file(output.c_str(), "rb");
        Check(again.Read(file));
        Check(SameText(again.m_gameFile, slot.m_gameFile) && SameText(again.m_date, slot.m_date));
        Check(again.m_playerSettings == slot.m_playerSettings);
    }
    std::remove(input.c_str());
    std::remove(output.c_str());
    return 0;
}

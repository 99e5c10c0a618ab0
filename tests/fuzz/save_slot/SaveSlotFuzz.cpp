// Fuzz target for the slot-file reader: any bytes as "slot%d.dat". A slot that reads is
// full, its texts are terminated within their sizes, and it writes a file that reads
// back to the same values, with a level index and difficulty the menus can name; a
// slot that does not read is left untouched.
#include "engine/core/GameFile.h"
#include "frontend/persist/SaveSlot.h"
#include "tests/support/FuzzInputFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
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
    const testsupport::FuzzInputFile input("save_slot_fuzz.dat", data, size);
    // Written empty here; the slot is written over it below and it goes with the object.
    const testsupport::FuzzInputFile output("save_slot_fuzz.out", nullptr, 0);
    if (!input.Written() || !output.Written())
        return 0;

    CSaveSlot slot;
    bool read = false;
    {
        CGameFile file(input.Path(), "rb");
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
        // The save and load dialogs name the level and the difficulty from these, and a
        // loaded game plays the level: both stay inside their tables.
        const CPlayerSettings& player = slot.m_playerSettings;
        Check(player.m_difficulty >= 0 && player.m_difficulty < CPlayerSettings::kDifficultyCount);
        Check(player.m_levelIndex >= 0 && player.m_levelIndex < CPlayerSettings::kLevelCount);
        for (CGameString* text : {&slot.m_gameFile, &slot.m_date})
            if (text->Get() != nullptr)
                Check(text->Length() >= 0 && static_cast<size_t>(text->Length()) <= size);
        {
            CGameFile file(output.Path(), "wb");
            Check(slot.Write(file));
        }
        CSaveSlot again;
        CGameFile file(output.Path(), "rb");
        Check(again.Read(file));
        Check(SameText(again.m_gameFile, slot.m_gameFile) && SameText(again.m_date, slot.m_date));
        Check(again.m_playerSettings == slot.m_playerSettings);
    }
    return 0;
}

// Fuzz target for the settings file reader: any bytes as "GameSettings.dat". Whatever
// the file holds, the record afterwards keeps its values in range and its names
// terminated, and writes a whole file again.
#include "engine/core/GameFile.h"
#include "frontend/persist/GameSettings.h"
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
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const testsupport::FuzzInputFile input("game_settings_fuzz.dat", data, size);
    // Written empty here; the record is written over it below and it goes with the object.
    const testsupport::FuzzInputFile output("game_settings_fuzz.out", nullptr, 0);
    if (!input.Written() || !output.Written())
        return 0;

    CGameSettings settings;
    {
        CGameFile file(input.Path(), "rb");
        settings.Read(file);
    }
    Check(settings.m_gamma >= 0 && settings.m_gamma <= 255);
    Check(settings.m_musicVolume >= 0 && settings.m_musicVolume <= 100);
    Check(settings.m_effectsVolume >= 0 && settings.m_effectsVolume <= 100);
    for (int32_t key : settings.m_keys)
        Check(key >= 0 && key <= 255);
    Check(settings.m_particleDetail >= 0 && settings.m_particleDetail <= 3);
    Check(settings.m_animationDetail >= 0 && settings.m_animationDetail <= 2);
    Check(settings.m_graphicsDetail >= 0 && settings.m_graphicsDetail <= 2);
    for (const CHighScoreTable* table : {&settings.m_localScores, &settings.m_onlineScores})
        for (const CHighScoreEntry& entry : *table)
            Check(std::memchr(entry.name, 0, sizeof entry.name) != nullptr);
    {
        CGameFile file(output.Path(), "wb");
        Check(settings.Write(file));
        file.Close();
        CGameFile written(output.Path(), "rb");
        Check(written.GetSize() == CGameSettings::kFileSize);
    }
    return 0;
}

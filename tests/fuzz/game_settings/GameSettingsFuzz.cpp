// Fuzz target for the settings file reader: any bytes as "GameSettings.dat". Whatever
// the file holds, the record afterwards keeps its values in range and its names
// terminated, and writes a whole file again.
#include "engine/core/GameFile.h"
#include "frontend/persist/GameSettings.h"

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
    return "/tmp/tarnix-fuzz-settings-" + std::to_string(static_cast<long>(getpid())) + "-" + what;
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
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

    CGameSettings settings;
    {
        CGameFile file(input.c_str(), "rb");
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
        CGameFile file(output.c_str(), "wb");
        Check(settings.Write(file));
        file.Close();
        CGameFile written(output.c_str(), "rb");
        Check(written.GetSize() == CGameSettings::kFileSize);
    }
    std::remove(input.c_str());
    std::remove(output.c_str());
    return 0;
}

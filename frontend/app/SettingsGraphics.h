#pragma once

#include "frontend/persist/GameSettings.h"

// The settings record's view of the graphics layer: the process-wide one, looked up at
// each call, so that before the layer is made and after it is deleted nothing is
// measured or set. Main thread.
class CSettingsGraphics final : public ISettingsGraphics
{
public:
    bool MeasureUsableVideoMemory(uint32_t& bytes) override;
    void SetTextureColourDepth(uint32_t bits) override;
};

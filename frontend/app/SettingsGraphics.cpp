/*
 * Forwards the settings record's two calls to the current graphics layer, when there is one.
 */
#include "frontend/app/SettingsGraphics.h"

#include "engine/diagnostics/DiagnosticsAndSystemInfo.h"
#include "engine/graphics/GraphicsLayer.h"

bool CSettingsGraphics::MeasureUsableVideoMemory(uint32_t& bytes)
{
    if (g_pGraphicsLayer == nullptr || g_pGraphicsLayer->GetDevice() == nullptr)
        return false;
    // The leading :: reaches the free function; unqualified, the name would find this member.
    bytes = ::MeasureUsableVideoMemory(*g_pGraphicsLayer->GetDevice());
    return true;
}

void CSettingsGraphics::SetTextureColourDepth(uint32_t bits)
{
    if (g_pGraphicsLayer != nullptr)
        g_pGraphicsLayer->m_textureColorDepth = bits;
}

/*
 * Turns a blend mode into a pair of source and destination factors and sets both on the graphics
 * layer's device.
 */
#include "engine/graphics/BlendMode.h"

#include "engine/graphics/GraphicsLayer.h"
#include "platform/render/RenderTypes.h"

void SetBlendFactors(uint32_t source, uint32_t destination)
{
    if (g_pGraphicsLayer == nullptr || g_pGraphicsLayer->GetDevice() == nullptr)
        return;
    platform::IRenderDevice* device = g_pGraphicsLayer->GetDevice();
    device->SetRenderState(platform::RenderState::SrcBlend, source);
    device->SetRenderState(platform::RenderState::DestBlend, destination);
}

void SetBlendMode(BlendMode mode)
{
    switch (mode)
    {
    case BlendMode::Normal:
        SetBlendFactors(platform::blend::SrcAlpha, platform::blend::InvSrcAlpha);
        break;
    case BlendMode::Additive:
        // A destination factor of one keeps the picture whole, so a black source pixel changes
        // nothing whatever its alpha.
        SetBlendFactors(platform::blend::SrcAlpha, platform::blend::One);
        break;
    }
}

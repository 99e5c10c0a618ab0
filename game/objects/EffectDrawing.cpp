#include "game/objects/EffectDrawing.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/graphics/GraphicsLayer.h"
#include "platform/render/RenderTypes.h"

#include <cmath>

namespace effects
{
void SetBlend(uint32_t source, uint32_t destination)
{
    if (g_pGraphicsLayer == nullptr || g_pGraphicsLayer->GetDevice() == nullptr)
        return;
    platform::IRenderDevice* device = g_pGraphicsLayer->GetDevice();
    device->SetRenderState(platform::RenderState::SrcBlend, source);
    device->SetRenderState(platform::RenderState::DestBlend, destination);
}

void SetAdditiveBlend()
{
    SetBlend(platform::blend::SrcAlpha, platform::blend::One);
}

void RestoreNormalBlend()
{
    SetBlend(platform::blend::SrcAlpha, platform::blend::InvSrcAlpha);
}

double FrameTimeMs()
{
    return FrameClock().FrameTimeMs();
}

uint32_t AddMs(uint32_t ms, double dt)
{
    const double sum = static_cast<double>(ms) + dt;
    if (std::isnan(sum) || sum <= 0.0)
        return 0;
    if (sum >= 4294967295.0)
        return 0xFFFFFFFFu;
    return static_cast<uint32_t>(sum);
}

int32_t ToScreen(float level, int32_t camera)
{
    return TruncateToInt(level - static_cast<float>(camera));
}
} // namespace effects

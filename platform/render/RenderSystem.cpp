/*
 * Keeps one process-wide factory slot that the setter fills and creation consults.
 */
#include "platform/render/RenderSystem.h"

#include <utility>

namespace platform
{
namespace
{
RenderSystemFactory& InstalledFactory()
{
    // Built on first use, so a call during static initialisation still finds a constructed
    // factory.
    static RenderSystemFactory factory;
    return factory;
}
} // namespace

std::unique_ptr<IRenderSystem> CreateRenderSystem()
{
    if (InstalledFactory())
        return InstalledFactory()();
    return CreateSdlRenderSystem();
}

void SetRenderSystemFactory(RenderSystemFactory factory)
{
    InstalledFactory() = std::move(factory);
}
} // namespace platform

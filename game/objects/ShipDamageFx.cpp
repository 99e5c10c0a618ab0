/*
 * Runs two fixed pools, splinters and smoke clouds, that share one life span and one fade. Hit
 * starts a cloud at once but only notes the point and number of the splinters; Update releases
 * those one at a time from the last noted point, then moves the splinters and ages both pools, and
 * Draw shows the living elements. Bind has to supply the level before Draw shows anything.
 */
#include "game/objects/ShipDamageFx.h"

#include "engine/graphics/BlendMode.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioSource.h"
#include "game/objects/ClassResources.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/EffectNames.h"
#include "game/objects/GameRandom.h"
#include "game/objects/ObjectLevel.h"
#include "platform/render/RenderTypes.h"

namespace
{
// These values index kSprites, so both lists must keep the same order.
enum Sprite : size_t
{
    kSplinterSprite,
    kCloudSprite,
};
constexpr const char* kSprites[] = {effectnames::kSplinterSprite, effectnames::kCloudSprite};
constexpr const char* kSounds[] = {effectnames::kTearSound};
constexpr double kTwoPi = 6.2831855;
constexpr double kSpeedFactor = 200.0;
constexpr double kCountdownPerSecond = 50.0;

// Opaque grey whose brightness falls with age: at 500 ms, 1500 * 255 / 2000 = 191. Under the blend
// Draw sets, black leaves the background unchanged, so brightness alone makes an element vanish.
// An age past the life gives 0 instead of wrapping round.
uint32_t FadeColour(uint32_t age)
{
    const uint32_t left = age < CShipDamageFx::kLifeMs ? CShipDamageFx::kLifeMs - age : 0;
    const uint32_t v = left * 255 / CShipDamageFx::kLifeMs;
    return 0xFF000000u | (v << 16) | (v << 8) | v;
}
} // namespace

CShipDamageFx::~CShipDamageFx()
{
    for (SCloud& cloud : m_clouds)
    {
        delete cloud.sound;
        cloud.sound = nullptr;
    }
}

void CShipDamageFx::Bind(IObjectLevel* level, CWorldObject* owner)
{
    m_pLevel = level;
    m_pOwner = owner;
}

void CShipDamageFx::Hit(float x, float y, int32_t count)
{
    m_emitX = x;
    m_emitY = y;
    m_splintersToEmit = count;
    for (SCloud& cloud : m_clouds)
    {
        if (cloud.alive != 0)
            continue;
        cloud.alive = 1;
        cloud.x = x;
        cloud.y = y;
        cloud.age = 0;
        cloud.rotation = static_cast<float>(GameRandUnit() * kTwoPi);
        // A cloud that ages out has already cleared this pointer; deleting here keeps at most one
        // source per slot.
        delete cloud.sound;
        cloud.sound = Resources().Sound(0).CreateSource();
        cloud.sound->SetPosition(x, y, 0.0f);
        cloud.sound->Play();
        break;
    }
}

void CShipDamageFx::Update()
{
    Update(effects::FrameTimeMs());
}

void CShipDamageFx::Update(double frameTimeMs)
{
    const double dt = frameTimeMs;
    const double k = dt * 0.001 * kSpeedFactor;
    // The interval stays at its initial 0, so one splinter leaves per call and a count of 5 takes
    // five calls. With no slot free the count stays as it is and the splinter waits for a later
    // call.
    if (m_splinterCountdown <= 0.0f && m_splintersToEmit > 0)
    {
        m_splinterCountdown = m_splinterInterval;
        for (SSplinter& splinter : m_splinters)
        {
            if (splinter.alive != 0)
                continue;
            splinter.alive = 1;
            splinter.x = m_emitX;
            splinter.y = m_emitY;
            splinter.velocityX = static_cast<float>(GameRandUnit() - 0.5);
            splinter.velocityY = static_cast<float>(GameRandUnit() - 0.5);
            splinter.age = 0;
            --m_splintersToEmit;
            break;
        }
    }
    for (SSplinter& splinter : m_splinters)
    {
        if (splinter.alive == 0)
            continue;
        // Gravity, added before the move: the vertical speed grows by 1 unit a second, so a
        // splinter starting at -0.5 stops rising after about 500 ms.
        splinter.velocityY = static_cast<float>(splinter.velocityY + dt * 0.001);
        splinter.x = static_cast<float>(splinter.x + k * splinter.velocityX);
        splinter.y = static_cast<float>(splinter.y + k * splinter.velocityY);
        splinter.age = effects::AddMs(splinter.age, dt);
        if (splinter.age > kLifeMs)
            splinter.alive = 0;
    }
    if (m_splinterCountdown > 0.0f)
        m_splinterCountdown = static_cast<float>(m_splinterCountdown - dt * 0.001 * kCountdownPerSecond);
    for (SCloud& cloud : m_clouds)
    {
        if (cloud.alive == 0)
            continue;
        cloud.age = effects::AddMs(cloud.age, dt);
        if (cloud.age > kLifeMs)
        {
            cloud.alive = 0;
            delete cloud.sound;
            cloud.sound = nullptr;
        }
    }
}

void CShipDamageFx::Draw()
{
    if (m_pLevel == nullptr)
        return;
    const int32_t cameraX = m_pLevel->GetCameraX();
    const int32_t cameraY = m_pLevel->GetCameraY();
    SetBlendFactors(platform::blend::SrcColor, platform::blend::InvSrcColor);
    if (CSprite* frame = Resources().Sprite(kSplinterSprite).GetFrame(0))
        for (const SSplinter& splinter : m_splinters)
            if (splinter.alive != 0)
                frame->DrawOffsetScaled(effects::ToScreen(splinter.x, cameraX),
                                        effects::ToScreen(splinter.y, cameraY), 2.0f, 2.0f,
                                        FadeColour(splinter.age));
    if (CSprite* frame = Resources().Sprite(kCloudSprite).GetFrame(0))
        for (const SCloud& cloud : m_clouds)
            if (cloud.alive != 0)
                frame->DrawOffsetRotated(effects::ToScreen(cloud.x, cameraX),
                                         effects::ToScreen(cloud.y, cameraY), cloud.rotation,
                                         FadeColour(cloud.age));
    // Put back because the factors set above would otherwise carry over to whatever is drawn next.
    SetBlendMode(BlendMode::Normal);
}

CClassResources& CShipDamageFx::Resources()
{
    // Built on the first call and shared by every instance.
    static CClassResources resources(kSprites, kSounds);
    return resources;
}

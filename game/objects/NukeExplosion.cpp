/*
 * Runs a blast through an optional delay and then a fixed life, after which the level deletes it.
 * Init creates the sound and starts the life, Update counts down first the delay and then the
 * life, and Draw turns the remaining life into the elapsed time that the tracks expect. While a
 * delay is pending, nothing is drawn and the life stands still.
 */
#include "game/objects/NukeExplosion.h"

#include "engine/core/FloatToInt.h"
#include "engine/graphics/MVSprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioSource.h"
#include "game/objects/ClassResources.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/EffectNames.h"
#include "game/objects/GameRandom.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObjectTypes.h"

namespace
{
// The order matters: Draw takes index 0 as the glow and index 1 as the wave.
constexpr const char* kSprites[] = {effectnames::kNukeGlowSprite, effectnames::kNukeWaveSprite};
constexpr const char* kSounds[] = {effectnames::kNukeExplosionSound};
// The third value, the glow's end, equals kLifeMs, so the glow reaches alpha 0 just as the life
// runs out.
constexpr CNukeBlast::Shape kBlastShape{10.0f, 10.0f, 2400, 15.0f, 15.0f, 5.0f, 1.25f};
} // namespace

CNukeExplosion::CNukeExplosion() : m_blast(kBlastShape) {}

CNukeExplosion::~CNukeExplosion()
{
    delete m_pSound;
}

void CNukeExplosion::Init()
{
    CWorldObject::Init();
    m_life = kLifeMs;
    // A repeated Init would otherwise leak the earlier source.
    delete m_pSound;
    m_pSound = Resources().Sound(0).CreateSource();
    m_pSound->SetDistances(0.0f, 900.0f);
    m_pSound->SetPosition(m_x, m_y, 0.0f);
    // A random value of 0 gives pitch 0.75, and 1 gives 1.25.
    m_pSound->SetPitch(static_cast<float>(1.0 + (GameRandUnit() - 0.5) * 0.5));
    if (m_delay == 0)
        m_pSound->Play();
}

int32_t CNukeExplosion::GetType()
{
    return kTypeNukeExplosion;
}

void CNukeExplosion::SetDelay(int32_t ms)
{
    m_delay = ms;
    // Init ran at the spawn and started the sound: keep it for the delay's end.
    if (ms != 0 && m_pSound != nullptr && m_pSound->IsPlaying())
        m_pSound->Stop();
}

void CNukeExplosion::Update()
{
    const double dt = effects::FrameTimeMs();
    if (m_delay != 0)
    {
        // The fraction is dropped every frame: 100 ms less 16.5 ms leaves 83.
        m_delay = TruncateToInt(m_delay - dt);
        if (m_delay <= 0)
        {
            m_delay = 0;
            if (m_pSound != nullptr)
                m_pSound->Play();
        }
        return;
    }
    m_life = static_cast<float>(m_life - dt);
    if (m_life < 0.0f)
    {
        // This deletes the object, so nothing may touch a member after it.
        if (m_pLevel != nullptr)
            m_pLevel->RemoveObject(this);
    }
}

void CNukeExplosion::Draw()
{
    if (m_delay != 0 || m_pLevel == nullptr)
        return;
    const int32_t x = effects::ToScreen(m_x, m_pLevel->GetCameraX());
    const int32_t y = effects::ToScreen(m_y, m_pLevel->GetCameraY());
    // With 700 ms of life left, t is 1700, halfway between the glow's keys at 1000 and 2400, so
    // its scale is 12.5.
    const int32_t t = TruncateToInt(kLifeMs - m_life);
    m_blast.Draw(Resources().Sprite(0), Resources().Sprite(1), x, y, t);
}

CClassResources& CNukeExplosion::Resources()
{
    static CClassResources resources(kSprites, kSounds);
    return resources;
}

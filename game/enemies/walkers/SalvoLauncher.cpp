/*
 * Runs a rocket launcher that waits for a ship, fires a salvo and lets its launch points glow
 * while it reloads. Update drives both timers and calls LaunchSalvo, which restarts the glow that
 * Draw later reads from m_glowTimer. Init must run before drawing, because the glow points are
 * placed with the sine and cosine it stores.
 */
#include "game/enemies/walkers/SalvoLauncher.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/graphics/BlendMode.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "game/enemies/walkers/AimLaw.h"
#include "game/enemies/walkers/RocketLaunch.h"
#include "game/objects/ClassResources.h"
#include "game/objects/ObjectLevel.h"

#include <cmath>

CSalvoLauncher::CSalvoLauncher(const SLauncherLook& look, int32_t radius) : CGroundEnemy(radius), m_look(look)
{
    // The last key lies at 2500 ms, the value of kGlowMs, so the track ends just when Draw stops
    // showing the glow.
    m_glowTrack.AddKey(0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 246, 203, 0, 255);
    m_glowTrack.AddKey(1000, 0.0f, 0.0f, 2.5f, 2.5f, 0.0f, 246, 203, 0, 255);
    m_glowTrack.AddKey(2500, 0.0f, 0.0f, 2.5f, 2.5f, 0.0f, 246, 203, 0, 0);
    m_glowTrack.Sort();
}

void CSalvoLauncher::Init()
{
    CGroundEnemy::Init();
    m_cos = std::cos(m_angle);
    m_sin = std::sin(m_angle);
}

void CSalvoLauncher::Update()
{
    UpdateHitFlash();
    const double dt = FrameClock().FrameTimeMs();
    // The glow moves on before the reload test, since the return below would otherwise freeze it
    // during the reload.
    if (m_glowTimer < kGlowMs)
        m_glowTimer = static_cast<float>(m_glowTimer + dt);
    if (m_reloadCountdown > 0.0f)
    {
        m_reloadCountdown = static_cast<float>(m_reloadCountdown - dt);
        return;
    }
    if (aim::ShipWithin(*this, m_triggerDistanceSquared) && m_pLevel->IsOnScreen(this))
    {
        m_reloadCountdown = kReloadMs;
        LaunchSalvo();
        m_glowTimer = 0.0f;
    }
}

void CSalvoLauncher::LaunchSalvo()
{
    SRocketLaunch launch;
    launch.type = m_look.rocketType;
    launch.x = m_x + kMuzzleReach * std::sin(m_angle);
    launch.y = m_y + kMuzzleReach * std::cos(m_angle);
    launch.owner = this;
    launch.power = m_look.power;
    launch.dragFactor = kRocketDrag;
    launch.turnFactor = kRocketTurn;
    for (const float turn : m_look.turns)
    {
        // Rocket headings are counted half a turn away from the launcher's, while the muzzle above
        // uses m_angle as it is.
        launch.heading = m_angle + turn + kHalfTurn;
        LaunchRocket(*m_pLevel, launch);
    }
}

void CSalvoLauncher::Draw()
{
    DrawTurned(m_look.resources().Sprite(0).m_pFirstFrame);
    if (m_glowTimer >= kGlowMs || m_pLevel == nullptr)
        return;
    CSprite* glow = m_pLevel->GetShipGlow();
    if (glow == nullptr)
        return;
    CSpriteDrawParams params;
    m_glowTrack.Evaluate(TruncateToInt(m_glowTimer), params);
    const float sx = static_cast<float>(ScreenX());
    const float sy = static_cast<float>(ScreenY());
    SetBlendMode(BlendMode::Additive);
    for (const SGlowPoint& p : m_look.glowPoints)
    {
        // Turns the point from the launcher's frame to the screen: at heading 0, along 10 and
        // across 5 land 5 pixels right and 10 down.
        const int32_t gx = TruncateToInt(sx + p.along * m_sin + p.across * m_cos);
        const int32_t gy = TruncateToInt(sy + p.along * m_cos - p.across * m_sin);
        // Drawn twice on purpose of the additive mode: the second pass adds the same light again.
        glow->DrawWithParams(gx, gy, params);
        glow->DrawWithParams(gx, gy, params);
    }
    SetBlendMode(BlendMode::Normal);
}

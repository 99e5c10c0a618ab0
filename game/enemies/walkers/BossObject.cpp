/*
 * Gives bosses their shared rules for hits, waking, attack modes, wrecks and death. A hit takes
 * two calls: HitTest finds the part or body struck, then Damage looks for the marked part and
 * falls back to the body. The same list of parts decides the shield and feeds the boss bar.
 * Derived bosses supply the parts through SetParts and may override the shield, the body test and
 * the parts' health.
 */
#include "game/enemies/walkers/BossObject.h"

#include "engine/core/GameFile.h"
#include "engine/graphics/GraphicsLayer.h"
#include "game/hud/HUD.h"
#include "game/objects/BossPart.h"
#include "game/objects/Debris.h"
#include "game/objects/Explosions.h"
#include "game/objects/GameRandom.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObjectTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
constexpr double kWreckSpin = 0.025;
constexpr double kQuarterTurn = 1.5707963;
constexpr double kHalfTurn = 3.1415925;
constexpr double kWreckSpeed = 0.2;
} // namespace

bool CBossObject::AnyPartAlive() const
{
    for (const CBossPart* part : m_parts)
        if (part->IsAlive())
            return true;
    return false;
}

int32_t CBossObject::PartsHealth() const
{
    // The sum is kept in 64 bits and capped at the end, so large healths cannot wrap to a negative
    // bar. Parts at or below 0 are left out and cannot lower the total.
    int64_t sum = 0;
    for (const CBossPart* part : m_parts)
        if (part->IsAlive() && part->m_health > 0)
            sum += part->m_health;
    return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

int32_t CBossObject::BossBarValue() const
{
    // A body at 0 empties the bar at once, even if live parts still have health.
    if (m_health == 0)
        return 0;
    return static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(m_health) + PartsHealth(), INT32_MAX));
}

bool CBossObject::HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other)
{
    // Parts come before the body, and the first that answers ends the search, so the order given
    // to SetParts decides which of two overlapping parts takes the hit.
    for (CBossPart* part : m_parts)
        if (part->HitTest(x, y, r, out, other))
            return true;
    const bool isShip = other != nullptr && m_pLevel != nullptr && other == m_pLevel->GetPlayerShip();
    if (IsShielded() && !isShip)
        return false;
    return BodyHitTest(x, y, r, out, other);
}

bool CBossObject::BodyHitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other)
{
    return CWorldObject::HitTest(x, y, r, out, other);
}

bool CBossObject::Damage(int32_t amount, Vec2* point, float force)
{
    // The result is true whatever the part's own Damage returns, and the body loses nothing.
    for (CBossPart* part : m_parts)
        if (part->IsMarked())
        {
            part->Damage(amount, point, force);
            return true;
        }
    return CWorldObject::Damage(amount, point, force);
}

void CBossObject::OnDestroyed()
{
    CWorldObject::OnDestroyed();
    if (m_pLevel == nullptr)
        return;
    m_pLevel->SetRandomShake(kDeathShake);
    if (g_pGraphicsLayer != nullptr)
        g_pGraphicsLayer->StartFade(true, kDeathFadeMs, kDeathFadeColour);
    for (int32_t i = 0; i < kDeathExplosions; ++i)
    {
        // Both values are drawn into locals first, because C++ leaves the order of evaluating
        // arguments open. A value of 0.5 lands on the centre, and 0.9 lands 40 pixels to the right
        // or below.
        const double rx = GameRandUnit();
        const double ry = GameRandUnit();
        CWorldObject* spawned =
            m_pLevel->SpawnObject(kTypeHeavyExplosion, static_cast<float>(m_x + (rx - 0.5) * kDeathSpread),
                                  static_cast<float>(m_y + (ry - 0.5) * kDeathSpread));
        // The delay is drawn even when the spawn yields no explosion, so the number of random
        // values used does not depend on it.
        const int32_t delay = GameRand() % kDeathDelaySpanMs;
        if (auto* explosion = dynamic_cast<CSmallExplosion*>(spawned))
            explosion->SetDelay(delay);
    }
    if (CHUD* hud = m_pLevel->GetHud())
        hud->ShowMessage(kCompletedMessage);
    m_pLevel->SetCompleted();
}

bool CBossObject::ShipInWakeRange() const
{
    if (m_pLevel == nullptr || m_pLevel->GetPlayerShip() == nullptr)
        return false;
    // Both sides are squared: the default 250000 means 500 pixels, with the boundary itself
    // included.
    return m_pLevel->DistanceSquaredToPlayer(this) <= m_wakeRangeSquared;
}

void CBossObject::ShowBossBar(int32_t maximum)
{
    CHUD* hud = m_pLevel != nullptr ? m_pLevel->GetHud() : nullptr;
    if (hud == nullptr)
        return;
    hud->ShowBossBar();
    hud->SetBossHealth(BossBarValue(), maximum);
}

bool CBossObject::NextModeWhenDue(std::span<const float> lengths)
{
    if (lengths.empty())
        return false;
    // A mode from outside the table (records are checked when read) starts the cycle
    // again rather than stalling it.
    if (m_mode < 0 || static_cast<size_t>(m_mode) >= lengths.size())
    {
        m_mode = 0;
        m_modeTimer = 0.0f;
        return true;
    }
    // A timer exactly at the length stays in the mode.
    if (!(m_modeTimer > lengths[static_cast<size_t>(m_mode)]))
        return false;
    // With three lengths the modes run 0, 1, 2, 0. One call moves on by one mode at most, and time
    // beyond the length is dropped, not carried over.
    m_mode = static_cast<int32_t>((static_cast<size_t>(m_mode) + 1) % lengths.size());
    m_modeTimer = 0.0f;
    return true;
}

SBossItemRow CBossObject::DrawItemRow(std::span<const SBossItemRow> table)
{
    // An empty table gives kind -1 and amount 0, which also avoids a remainder by zero below.
    if (table.empty())
        return SBossItemRow{-1, 0};
    return table[static_cast<size_t>(GameRand()) % table.size()];
}

void CBossObject::ThrowPartWreck(const CBossPart& part, CMVSprite& sprite, float angle)
{
    const Vec2 centre = part.GetCentre();
    ThrowWreckAt(centre.x, centre.y, sprite, angle);
}

void CBossObject::ThrowWreckAt(float x, float y, CMVSprite& sprite, float angle)
{
    if (m_pLevel == nullptr)
        return;
    auto* wreck = dynamic_cast<CDebris*>(m_pLevel->SpawnObject(kTypeDebris, x, y));
    if (wreck == nullptr)
        return;
    // The wreck keeps only a pointer, so the sprite must outlive it.
    wreck->m_pSprite = &sprite;
    wreck->m_verticalTest = 0;
    wreck->m_spin = static_cast<float>((GameRandUnit() - 0.5) * kWreckSpin);
    wreck->m_angle = angle;
    // For random values from 0 to 1 the direction lies within an eighth of a turn of a half turn,
    // and the speed between 0.2 and 0.4. A middle value of 0.5 gives sin near 0 and cos near -1;
    // fabs makes the vertical part positive, so the wreck leaves downward with a sideways share no
    // larger than its fall.
    const double a = (GameRandUnit() - 0.5) * kQuarterTurn + kHalfTurn;
    const double s = (GameRandUnit() + 1.0) * kWreckSpeed;
    wreck->m_velocityX = static_cast<float>(std::sin(a) * s);
    wreck->m_velocityY = static_cast<float>(std::fabs(std::cos(a) * s));
}

bool CBossObject::SavePart(CGameFile* file, const CBossPart& part)
{
    // One byte for the flag, then the health; LoadPart reads them in this order, so both must
    // change together.
    return file->Write(&part.m_alive, 1) && file->WriteI32(part.m_health);
}

bool CBossObject::LoadPart(CGameFile* file, CBossPart& part)
{
    // A part that could never be destroyed would keep the boss shielded for good.
    return file->Read(&part.m_alive, 1) && file->ReadI32(part.m_health) && part.m_health >= 0;
}

/*
 * Runs a path-following ship whose picture shows only left or right, with a turning animation in
 * between. Each Update advances the animation, lets UpdateFacing compare the wanted side with the
 * one shown, and only then moves the ship through CPathFollower, so the facing follows the heading
 * from before this update's move. The turn's second half is built once from the loaded frames by
 * AddTheWayBack, and UpdateFacing relies on the doubled frame count to find the middle.
 */
#include "game/enemies/underground/UnOrbiter.h"

#include "engine/core/FloatToInt.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/Weapon.h"

#include <numbers>

namespace
{
enum Sprites : size_t
{
    kStillSprite,
    kTurnSprite,
};
constexpr const char* kSprites[] = {"Un_OrbiterStill", "Un_OrbiterTurn"};
constexpr int32_t kFireBalls = 13;

// Appends copies of the turn's frames (sharing their textures) in reverse after its last
// one: pictures 1..n, then n..1.
void AddTheWayBack(CClassResources& resources)
{
    CMVSprite& turn = resources.Sprite(kTurnSprite);
    CSprite* last = turn.m_pFirstFrame;
    if (last == nullptr)
        return;
    int32_t loaded = 1;
    while (last->m_pNext != nullptr)
    {
        last = last->m_pNext;
        ++loaded;
    }
    CSprite* frame = turn.m_pFirstFrame;
    // Each copy goes in directly after the last original, pushing earlier copies back, which
    // reverses them: A B C becomes A B C C' B' A'. The loop counts to loaded because the list
    // grows while it is walked.
    for (int32_t i = 0; i < loaded; ++i, frame = frame->m_pNext)
    {
        auto* copy = new CSprite();
        copy->ShareFrom(*frame);
        copy->m_pNext = last->m_pNext;
        last->m_pNext = copy;
    }
    turn.m_frameCount = 2 * loaded;
}
} // namespace

CUnOrbiter::CUnOrbiter()
{
    m_radius = 21;
    // The square of m_radius, to be changed along with it.
    m_radiusSquared = 441;
    m_sightRange = 150;
    m_pursuitRange = 10000;
    m_nearRange = 300;
    m_frontCone = 1.2566370f;
    m_firingRange = 200;
    m_attackRange = 50;
    m_damageTolerance = 18;
    m_dodgeSpan = 1500;
    m_dodgeBase = 500;
    m_patrolAcceleration = 0.05f;
    m_engagedAcceleration = 0.05f;
}

int32_t CUnOrbiter::GetType()
{
    return kTypeUnOrbiter;
}

CClassResources& CUnOrbiter::Resources()
{
    static CClassResources resources(kSprites, {}, nullptr, nullptr, nullptr, &AddTheWayBack);
    return resources;
}

void CUnOrbiter::Init()
{
    CPathFollower::Init();
    if (CWeapon* balls = Arm(kFireBalls, kMountX, kMountY))
    {
        balls->m_coolDown = kCoolDownMs;
        // A full countdown puts a whole cool-down before the first shot.
        balls->m_coolDownCountdown = kCoolDownMs;
        balls->SetPower(kPower);
    }
    m_body.SetSprite(&Resources().Sprite(kStillSprite));
}

void CUnOrbiter::Reset()
{
    CPathFollower::Reset();
    m_health = GetMaxHealth();
}

uint8_t CUnOrbiter::FacingFor(float angle)
{
    // The angle is not wrapped: 1.57 gives as drawn, while -1.57, and also 7.0, give mirrored.
    return 0.0f < angle && angle < std::numbers::pi_v<float> ? kFacingAsDrawn : kFacingMirrored;
}

bool CUnOrbiter::IsTurning() const
{
    return m_body.m_pSprite == &Resources().Sprite(kTurnSprite);
}

void CUnOrbiter::UpdateFacing()
{
    const uint8_t want = FacingFor(m_angle);
    if (!IsTurning())
    {
        // Only the animation starts here; m_facing waits for the middle, so a heading that swings
        // back in time plays the turn without a flip.
        if (want != m_facing)
            m_body.SetSprite(&Resources().Sprite(kTurnSprite));
        return;
    }
    // The picture flips in the middle of the turn, when the body is side on.
    const int32_t middle = Resources().Sprite(kTurnSprite).m_frameCount / 2;
    // With 3 loaded frames the count is 6 and the middle 3, so the flip comes once the truncated
    // running time reaches 4.
    if (want != m_facing && TruncateToInt(m_body.m_runningTime) > middle)
        m_facing = want;
    if (m_body.IsEnded())
        m_body.SetSprite(&Resources().Sprite(kStillSprite));
}

void CUnOrbiter::Update()
{
    m_body.Update();
    UpdateFacing();
    CPathFollower::Update();
}

void CUnOrbiter::Draw()
{
    if (CWeapon* weapon = GetWeapon())
        weapon->Draw();
    if (m_pLevel == nullptr)
        return;
    if (CSprite* frame = m_body.GetFrame())
        frame->DrawOffsetScaled(effects::ToScreen(m_x, m_pLevel->GetCameraX()),
                                effects::ToScreen(m_y, m_pLevel->GetCameraY()),
                                m_facing == kFacingMirrored ? -1.0f : 1.0f, 1.0f, HitFlashColor());
    DrawDamageFx();
}

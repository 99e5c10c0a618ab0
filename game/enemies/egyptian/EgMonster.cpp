/*
 * Runs a boss built from a body and nine parts that it owns, and draws a separate scenery net. The
 * boss's Update drives the rest: it updates the parts, moves the body along its walk and, with the
 * ship in range, advances the attack mode and turns towards the ship. The parts hold a reference
 * to the boss and read its mode to decide when to shoot, so a mode change reaches their weapons on
 * the next Update. A destroyed part stays in the part list, no longer takes hits and is drawn
 * cracked. Init has to run before the head can fire, because it creates the guns.
 */
#include "game/enemies/egyptian/EgMonster.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameFile.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "game/enemies/walkers/Archanoid.h"
#include "game/enemies/walkers/RocketLaunch.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/GameRandom.h"
#include "game/objects/LevelLeftovers.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponFactory.h"

#include <algorithm>
#include <cmath>

namespace
{
// The order matches CEgMonster::Sprite, whose values index this table; a name added or moved here
// needs the same change there.
constexpr const char* kSprites[] = {"Eg_MnstrBody",        "Eg_MnstrBTenta", "Eg_MnstrHead",
                                    "Eg_MnstrHeadCracked", "Eg_MnstrLeg1",   "Eg_MnstrLeg2",
                                    "Eg_MnstrLegCracked",  "Eg_MnstrRocket", "Eg_MnstrRocketCracked"};
constexpr const char* kNetSprites[] = {"EG_MnstrNet"};

constexpr float kPi = 3.1415925f;
constexpr float kWrapTurn = 6.283185f;
constexpr float kLegTurn = 0.5235987f;

// The parts' places: offsets from the boss's centre at angle 0 and turns.
struct SPartPlace
{
    float x;
    float y;
    float turn;
};
constexpr SPartPlace kHeadPlace{0.0f, 40.0f, 0.0f};
// The legs come in pairs, x = -17 then x = 17, with opposite turns. The constructor's mirrored
// flags follow the same order, so the entries at odd indices are the mirrored ones.
constexpr SPartPlace kLegPlaces[CEgMonster::kLegCount] = {
    {-17.0f, 56.0f, -kLegTurn}, {17.0f, 56.0f, kLegTurn}, {-17.0f, 36.0f, 0.0f},
    {17.0f, 36.0f, 0.0f},       {-17.0f, 0.0f, kLegTurn}, {17.0f, 0.0f, -kLegTurn},
};
constexpr SPartPlace kPodPlaces[CEgMonster::kPodCount] = {{-12.0f, 15.0f, 0.0f}, {12.0f, 15.0f, 0.0f}};

constexpr CObjectRect kHeadRect{-25, -10, 26, 62};
constexpr CObjectRect kLegRect{0, -14, 127, 14};
constexpr CObjectRect kPodRect{-6, -35, 85, 14};

// The head's guns, all fired from 80 pixels ahead of the head.
constexpr int32_t kLaserCannonId = 6;
constexpr int32_t kBasicGunId = 1;
constexpr int32_t kPlasmaCannonId = 2;
constexpr float kGunMountAhead = 80.0f;

// The walk phase grows by 0.005 a millisecond and the rates below scale it. The circle turns at
// 0.005 * 0.2 = 0.001 radians a millisecond, about 6.3 s of walking for one round; the sway takes
// twice as long.
constexpr double kWalkPerMs = 0.001 * 5.0;
constexpr double kCirclePerPhase = 0.2;
constexpr double kSwayPerPhase = 0.1;
constexpr double kSway = 0.33333334;
constexpr double kBreathing = 0.02;
constexpr double kSwingPerMs = 0.001;
constexpr double kSwing = 0.2;
constexpr float kTurnDeadBand = 0.01f;
constexpr double kTurnPerMs = 0.0001;
constexpr double kFastTurn = 10.0;

// What each of the two walkers released at the end of a cycle may carry.
constexpr SBossItemRow kWalkerItems[] = {{0, 0},  {1, 0},  {2, 0},    {7, 10},
                                         {8, 10}, {9, 10}, {18, 200}, {19, 250}};
// Angles added to the boss's own: kPi plus and minus 0.6283185, so the two walkers leave 36
// degrees to either side of straight behind it.
constexpr float kWalkerThrows[2] = {3.769911f, kPi - 0.6283185f};

// Takes the gun out of the head's pointer in either case: the level's leftovers receive it when
// there is a level, otherwise the reset deletes it. After release() the pointer is already null
// and the reset does nothing.
void Release(CEgMonster& boss, std::unique_ptr<CWeapon>& weapon)
{
    if (weapon && boss.m_pLevel != nullptr)
        boss.m_pLevel->GetLeftovers().AdoptWeapon(weapon.release());
    weapon.reset();
}

// Returns a gun that the caller owns, or null when the factory makes none for the id; the head's
// methods therefore test each gun before using it.
CWeapon* MakeGun(CEgMonster& boss, int32_t id, uint32_t level, float coolDown)
{
    CWeapon* weapon = CreateWeapon(id);
    if (weapon == nullptr)
        return nullptr;
    // The gun hangs on the boss, not on the head, so the head's place is added in: 40 + 80 puts it
    // 120 pixels ahead of the boss's centre.
    weapon->Attach(&boss, kHeadPlace.x, kHeadPlace.y + kGunMountAhead);
    weapon->m_level = level;
    weapon->m_coolDown = coolDown;
    // Starting the countdown at the full cool-down makes the gun wait once before its first shot,
    // 3500 ms for the laser cannon.
    weapon->m_coolDownCountdown = coolDown;
    return weapon;
}
} // namespace

// The parts.

CEgMonsterPart::CEgMonsterPart(CEgMonster& boss, const CObjectRect& rect, bool mirrored)
    : m_boss(boss), m_rect(rect), m_mirrored(mirrored ? 1 : 0)
{
}

bool CEgMonsterPart::HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other)
{
    if (!IsAlive())
        return false;
    // The box is turned by BoxAngle, so a leg is tested where its swing has carried it. c receives
    // the sine and s the cosine of the negated angle, and HitTestRect gets them in that order.
    const float t = -BoxAngle();
    const float c = std::sin(t);
    const float s = std::cos(t);
    const auto hits = [&](float px, float py)
    { return HitTestRect(m_rect, TruncateToInt(px), TruncateToInt(py), c, s, m_mirrored != 0, false); };
    if (out != nullptr && other != nullptr)
    {
        const float reach = static_cast<float>(r);
        const Vec2 points[] = {{x + reach, y}, {x - reach, y}, {x, y + reach}, {x, y - reach}};
        for (const Vec2& point : points)
        {
            *out = point;
            // The point is written before the test, so on a hit out holds the point that struck.
            // If none of the four hits, out is left at (x, y - r), even when the centre test below
            // succeeds.
            if (hits(point.x, point.y))
                return true;
        }
    }
    return hits(x, y);
}

// ThrowWreck takes an angle but no mirror flag, so the wreck of a mirrored part is given half a
// turn more instead.
void CEgMonsterPart::Burst(CMVSprite& sprite)
{
    CBossPart::OnDestroyed();
    m_boss.ThrowWreck(*this, sprite, m_worldAngle + (m_mirrored != 0 ? kPi : 0.0f));
}

void CEgMonsterPart::DrawAtPart(CMVSprite& sprite, float angle, uint32_t colour, bool mirror) const
{
    CSprite* frame = sprite.m_pFirstFrame;
    if (frame == nullptr || m_boss.m_pLevel == nullptr)
        return;
    // The offset and the boss's screen position are truncated separately and then added, which
    // keeps a part from jittering by a pixel against the body as the camera moves.
    const int32_t x = TruncateToInt(m_worldDx) + effects::ToScreen(m_boss.m_x, m_boss.m_pLevel->GetCameraX());
    const int32_t y = TruncateToInt(m_worldDy) + effects::ToScreen(m_boss.m_y, m_boss.m_pLevel->GetCameraY());
    frame->DrawOffsetTransformed(x, y, angle, mirror ? -1.0f : 1.0f, 1.0f, colour);
}

CEgMonsterHead::CEgMonsterHead(CEgMonster& boss) : CEgMonsterPart(boss, kHeadRect, false) {}

CEgMonsterHead::~CEgMonsterHead() = default;

void CEgMonsterHead::Init()
{
    m_pLaser.reset(MakeGun(m_boss, kLaserCannonId, 1, 3500.0f));
    m_pBasicGun.reset(MakeGun(m_boss, kBasicGunId, 2, 250.0f));
    m_pPlasma.reset(MakeGun(m_boss, kPlasmaCannonId, 2, 250.0f));
}

// Modes 3 and 4 select no gun. The boss clears m_dormant after its parts have updated, so the head
// first fires on the Update after waking. Only Reset and Load write the flag otherwise, so a woken
// head goes on firing the current mode's gun when the ship leaves the range.
void CEgMonsterHead::Update()
{
    CBossPart::Update();
    if (IsAlive() && m_boss.m_dormant == 0)
    {
        CWeapon* gun = nullptr;
        switch (m_boss.m_mode)
        {
        case 0:
            gun = m_pPlasma.get();
            break;
        case 1:
            gun = m_pLaser.get();
            break;
        case 2:
        case 5:
        case 6:
            gun = m_pBasicGun.get();
            break;
        default:
            break;
        }
        if (gun != nullptr)
            gun->Fire();
    }
    // The guns that are not firing are updated too, so their cool-downs and the shots already in
    // flight carry on after the mode has changed.
    for (CWeapon* weapon : {m_pLaser.get(), m_pBasicGun.get(), m_pPlasma.get()})
        if (weapon != nullptr)
            weapon->Update();
}

void CEgMonsterHead::Draw()
{
    // The basic gun and the plasma are drawn beneath the head, the laser after it and so on top.
    if (m_pBasicGun)
        m_pBasicGun->Draw();
    if (m_pPlasma)
        m_pPlasma->Draw();
    if (IsAlive())
        DrawAtPart(CEgMonster::Resources().Sprite(CEgMonster::kHeadSprite), m_worldAngle, HitFlashColor(),
                   false);
    else
        DrawAtPart(CEgMonster::Resources().Sprite(CEgMonster::kHeadCrackedSprite), m_worldAngle, 0xFFFFFFFFu,
                   false);
    if (m_pLaser)
        m_pLaser->Draw();
}

void CEgMonsterHead::OnDestroyed()
{
    CBossPart::OnDestroyed();
    // Shots and beams in flight live on with the level's leftovers.
    Release(m_boss, m_pLaser);
    Release(m_boss, m_pBasicGun);
    Release(m_boss, m_pPlasma);
    m_boss.ThrowWreck(*this, CEgMonster::Resources().Sprite(CEgMonster::kHeadSprite), m_worldAngle);
}

CEgMonsterLeg::CEgMonsterLeg(CEgMonster& boss, int32_t spriteChoice, bool mirrored)
    : CEgMonsterPart(boss, kLegRect, mirrored), m_spriteChoice(spriteChoice)
{
}

void CEgMonsterLeg::Init()
{
    // A unit value of 0.75 gives a phase of 0.25 * kPi, about 0.785. Each leg draws its own value,
    // so the legs do not swing in step.
    m_swingPhase = static_cast<float>((GameRandUnit() - 0.5) * kPi);
}

void CEgMonsterLeg::Reset()
{
    CBossPart::Reset();
    // Set after the base reset so that the limb's own health stands. The swing phase is left alone
    // and the swing resumes from it on the next Update.
    m_health = CEgMonster::kLimbHealth;
    m_swing = 0.0f;
}

void CEgMonsterLeg::Update()
{
    CBossPart::Update();
    // At 0.001 radians a millisecond one full swing takes about 6.3 s and reaches 0.2 radians,
    // some 11 degrees, to either side.
    m_swingPhase = static_cast<float>(m_swingPhase + FrameClock().FrameTimeMs() * kSwingPerMs);
    m_swing = static_cast<float>(std::sin(m_swingPhase) * kSwing);
}

void CEgMonsterLeg::Draw()
{
    CClassResources& resources = CEgMonster::Resources();
    if (IsAlive())
        DrawAtPart(resources.Sprite(m_spriteChoice == 0 ? CEgMonster::kLeg1Sprite : CEgMonster::kLeg2Sprite),
                   m_worldAngle + m_swing, HitFlashColor(), IsMirrored());
    else
        DrawAtPart(resources.Sprite(CEgMonster::kLegCrackedSprite), m_worldAngle, 0xFFFFFFFFu, IsMirrored());
}

void CEgMonsterLeg::OnDestroyed()
{
    Burst(CEgMonster::Resources().Sprite(m_spriteChoice == 0 ? CEgMonster::kLeg1Sprite
                                                             : CEgMonster::kLeg2Sprite));
}

CEgMonsterRocketLauncher::CEgMonsterRocketLauncher(CEgMonster& boss, bool mirrored)
    : CEgMonsterPart(boss, kPodRect, mirrored)
{
}

void CEgMonsterRocketLauncher::Init()
{
    m_reload = 0.0f;
}

// The reload runs down in every mode, so a pod is normally loaded when its mode begins and
// launches at once. Mode 3 lasts 3000 ms against a 400 ms reload, about eight rockets a pod; mode
// 5 lasts 1500 ms against 3000 ms, so one heat-seeker a pod while the ship stays in range.
void CEgMonsterRocketLauncher::Update()
{
    CBossPart::Update();
    if (m_reload > 0.0f)
        m_reload = static_cast<float>(m_reload - FrameClock().FrameTimeMs());
    if (!IsAlive() || m_reload > 0.0f)
        return;
    if (m_boss.m_mode == 3)
    {
        Launch(kTypeRocket);
        m_reload = kPlainReloadMs;
    }
    else if (m_boss.m_mode == 5)
    {
        Launch(kTypeHeatSeekingRocket);
        m_reload = kSeekingReloadMs;
    }
}

void CEgMonsterRocketLauncher::Launch(int32_t type)
{
    if (m_boss.m_pLevel == nullptr)
        return;
    const float w = m_worldAngle;
    // The start point is measured from the boss's centre, not from the pod's place. At world angle
    // 0 a plain pod launches from 78 pixels to the right of the centre and a mirrored one from 78
    // to the left.
    const float d = IsMirrored() ? kMuzzle : -kMuzzle;
    SRocketLaunch launch;
    launch.type = type;
    launch.x = m_boss.m_x - std::cos(w) * d;
    launch.y = m_boss.m_y + std::sin(w) * d;
    launch.heading = w + kPi;
    launch.owner = &m_boss;
    if (type == kTypeHeatSeekingRocket)
    {
        launch.dragFactor = 4.0f;
        launch.turnFactor = 0.001f;
    }
    LaunchRocket(*m_boss.m_pLevel, launch);
}

void CEgMonsterRocketLauncher::Draw()
{
    CClassResources& resources = CEgMonster::Resources();
    if (IsAlive())
        DrawAtPart(resources.Sprite(CEgMonster::kRocketSprite), m_worldAngle, HitFlashColor(), IsMirrored());
    else
        DrawAtPart(resources.Sprite(CEgMonster::kRocketCrackedSprite), m_worldAngle, 0xFFFFFFFFu,
                   IsMirrored());
}

void CEgMonsterRocketLauncher::OnDestroyed()
{
    Burst(CEgMonster::Resources().Sprite(CEgMonster::kRocketSprite));
}

// The boss.

CEgMonster::CEgMonster()
    : m_head(*this), m_legs{{{*this, 1, false},
                             {*this, 0, true},
                             {*this, 0, false},
                             {*this, 1, true},
                             {*this, 1, false},
                             {*this, 0, true}}},
      m_pods{{{*this, false}, {*this, true}}}
{
    m_radius = kRadius;
    m_radiusSquared = kRadius * kRadius;
    // This order is also the order of the part records, since Save and Load walk the same list;
    // changing it would give saved states to the wrong parts.
    SetParts({&m_head, &m_legs[0], &m_legs[1], &m_legs[2], &m_legs[3], &m_legs[4], &m_legs[5], &m_pods[0],
              &m_pods[1]});
    AttachParts();
    CEgMonster::Reset();
}

CEgMonster::~CEgMonster() = default;

void CEgMonster::AttachParts()
{
    m_head.Attach(this, kHeadPlace.x, kHeadPlace.y, kHeadPlace.turn);
    for (int32_t i = 0; i < kLegCount; ++i)
        m_legs[static_cast<size_t>(i)].Attach(this, kLegPlaces[i].x, kLegPlaces[i].y, kLegPlaces[i].turn);
    for (int32_t i = 0; i < kPodCount; ++i)
        m_pods[static_cast<size_t>(i)].Attach(this, kPodPlaces[i].x, kPodPlaces[i].y, kPodPlaces[i].turn);
}

void CEgMonster::Init()
{
    CWorldObject::Init();
    // A home of exactly (0, 0) counts as not set. Any other home, such as one read by Load, is
    // kept, because m_x and m_y may then be a point on the walk and not its centre.
    if (m_homeX == 0.0f && m_homeY == 0.0f)
    {
        m_homeX = m_x;
        m_homeY = m_y;
        m_homeAngle = m_angle;
    }
    m_tentacles.SetSprite(&Resources().Sprite(kTentaclesSprite));
    AttachParts();
    m_head.Init();
    for (CEgMonsterLeg& leg : m_legs)
        leg.Init();
    for (CEgMonsterRocketLauncher& pod : m_pods)
        pod.Init();
}

int32_t CEgMonster::GetType()
{
    return kTypeEgMonster;
}

void CEgMonster::Reset()
{
    CWorldObject::Reset();
    m_health = kHealth;
    // The qualified calls run the base reset alone for the head and the pods; their health follows
    // because it differs by part. The legs do the same in their own Reset.
    m_head.CBossPart::Reset();
    m_head.m_health = kHeadHealth;
    for (CEgMonsterLeg& leg : m_legs)
        leg.Reset();
    for (CEgMonsterRocketLauncher& pod : m_pods)
    {
        pod.CBossPart::Reset();
        pod.m_health = kLimbHealth;
    }
    m_dormant = 1;
    m_mode = 0;
    m_modeTimer = 0.0f;
    m_walkPhase = 0.0f;
    // Home becomes the present position. With the phase at 0, the next Update with a living leg
    // places the boss at home + 50 in x and turns it by the full sway of 0.33 radians.
    m_homeX = m_x;
    m_homeY = m_y;
    m_homeAngle = m_angle;
    m_droppedItemKind = kDroppedKind;
    m_droppedItemAmount = kDroppedAmount;
}

bool CEgMonster::AnyLegAlive() const
{
    return std::any_of(m_legs.begin(), m_legs.end(), [](const CEgMonsterLeg& leg) { return leg.IsAlive(); });
}

// The parts run first, so they see the mode, place and angle of the previous Update. The walk
// comes before the range check and therefore does not depend on the ship; the boss bar, the mode
// timer and the turning do.
void CEgMonster::Update()
{
    const double dt = FrameClock().FrameTimeMs();
    UpdateHitFlash(dt);
    m_head.Update();
    for (CEgMonsterLeg& leg : m_legs)
        leg.Update();
    for (CEgMonsterRocketLauncher& pod : m_pods)
        pod.Update();
    m_tentacles.Update();

    if (WalksInMode())
        m_walkPhase = static_cast<float>(m_walkPhase + dt * kWalkPerMs);
    // Place and angle are computed afresh from home, not accumulated. Once the last leg is gone
    // they stay as they were, and although TurnToShip still changes the home angle, the boss no
    // longer turns.
    if (AnyLegAlive())
    {
        m_x = static_cast<float>(m_homeX + std::cos(m_walkPhase * kCirclePerPhase) * kWalkRadius);
        m_y = static_cast<float>(m_homeY + std::sin(m_walkPhase * kCirclePerPhase) * kWalkRadius);
        m_angle = static_cast<float>(m_homeAngle + std::cos(m_walkPhase * kSwayPerPhase) * kSway);
    }

    if (!ShipInWakeRange())
        return;
    // The maximum of 9000 is the full health of the whole boss: 1500 for the body, 1500 for the
    // head and 750 for each of the eight limbs.
    ShowBossBar(kBossBarMaximum);
    m_dormant = 0;
    // NextModeWhenDue changes m_mode, so the old mode is kept to tell the step out of the last
    // mode, which releases the walkers, from the other steps.
    const int32_t before = m_mode;
    if (NextModeWhenDue(kModeLengths) && before == kModeCount - 1)
        ReleaseWalkers();
    m_modeTimer = static_cast<float>(m_modeTimer + dt);
    TurnToShip(dt);
}

void CEgMonster::ReleaseWalkers()
{
    if (m_pLevel == nullptr)
        return;
    for (const float turn : kWalkerThrows)
    {
        // The cast gives null when nothing was spawned or the object is of another class; that
        // walker is skipped and the other is still tried.
        auto* walker = dynamic_cast<CArchanoid*>(m_pLevel->SpawnObject(kTypeArchanoid, m_x, m_y));
        if (walker == nullptr)
            continue;
        // Angles run from the +y axis, so sine gives x and cosine y. With the boss at angle 0 the
        // first walker gets (-0.588, -0.809) and the second (0.588, -0.809).
        const float d = m_angle + turn;
        walker->m_state = kWalkerFalling;
        walker->m_angle = kPi;
        walker->m_dx = std::sin(d);
        walker->m_dy = std::cos(d);
        const SBossItemRow item = DrawItemRow(kWalkerItems);
        walker->m_droppedItemKind = item.kind;
        walker->m_droppedItemAmount = item.amount;
    }
}

void CEgMonster::TurnToShip(double dt)
{
    CWorldObject* ship = m_pLevel->GetPlayerShip();
    // The difference is taken the short way round: 3.5 radians becomes 3.5 - 6.283 = -2.783, a
    // turn to the other side.
    float b = std::atan2(ship->m_x - m_x, ship->m_y - m_y) - m_angle;
    if (b > kPi)
        b -= kWrapTurn;
    else if (b < -kPi)
        b += kWrapTurn;
    // Within 0.01 radians the boss counts as facing the ship, which stops it from trembling about
    // the exact angle. Written as a negation, the test also returns for a value that is not a
    // number.
    if (!(b < -kTurnDeadBand || b > kTurnDeadBand))
        return;
    // The turning speed is proportional to the angle left, but no faster than for 1 radian: 0.1
    // radians a second, or 1 in mode 0.
    b = std::clamp(b, -1.0f, 1.0f);
    const double k = m_mode == 0 ? kFastTurn : 1.0;
    // The turn goes into the home angle because Update derives m_angle from it and would overwrite
    // a change made there. In mode 0, 10 ms at b = 0.5 add 10 * 0.5 * 10 * 0.0001 = 0.005 radians.
    m_homeAngle = static_cast<float>(m_homeAngle + dt * b * k * kTurnPerMs);
}

// The order of the calls is the stacking: legs beneath the body, then head, tentacles and pods
// over it.
void CEgMonster::Draw()
{
    if (m_pLevel == nullptr)
        return;
    for (CEgMonsterLeg& leg : m_legs)
        leg.Draw();
    const int32_t sx = effects::ToScreen(m_x, m_pLevel->GetCameraX());
    const int32_t sy = effects::ToScreen(m_y, m_pLevel->GetCameraY());
    // Body and tentacles share this scale, 0.98 to 1.02, so that they stay joined. It follows the
    // walk phase, so the breathing pauses in modes without walking.
    const float breathing = static_cast<float>(1.0 + std::sin(m_walkPhase) * kBreathing);
    const uint32_t colour = HitFlashColor();
    if (CSprite* body = Resources().Sprite(kBodySprite).m_pFirstFrame)
        body->DrawOffsetTransformed(sx, sy, m_angle, breathing, breathing, colour);
    m_head.Draw();
    if (CSprite* tentacles = m_tentacles.GetFrame())
        tentacles->DrawOffsetTransformed(sx, sy, m_angle, breathing, breathing, colour);
    for (CEgMonsterRocketLauncher& pod : m_pods)
        pod.Draw();
    CWorldObject::Draw();
}

// Load reads the fields in this same order, so the two must change together. Leg swings, pod
// reloads and the guns' countdowns are not written here.
bool CEgMonster::Save(CGameFile* file)
{
    if (!(CWorldObject::Save(file) && file->WriteI32(m_mode) && file->Write(&m_dormant, 1) &&
          file->WriteF32(m_modeTimer) && file->WriteF32(m_walkPhase) && file->WriteF32(m_homeX) &&
          file->WriteF32(m_homeY) && file->WriteF32(m_homeAngle)))
        return false;
    for (const CBossPart* part : GetParts())
        if (!SavePart(file, *part))
            return false;
    return true;
}

// The values are checked after they have been read into the object, so a failed load leaves it
// partly overwritten.
bool CEgMonster::Load(CGameFile* file)
{
    if (!(CWorldObject::Load(file) && file->ReadI32(m_mode) && file->Read(&m_dormant, 1) &&
          file->ReadF32(m_modeTimer) && file->ReadF32(m_walkPhase) && file->ReadF32(m_homeX) &&
          file->ReadF32(m_homeY) && file->ReadF32(m_homeAngle)))
        return false;
    for (CBossPart* part : GetParts())
        if (!LoadPart(file, *part))
            return false;
    // The mode picks its length from the table; a value that is no number would carry
    // the boss off the map.
    const bool finite = std::isfinite(m_x) && std::isfinite(m_y) && std::isfinite(m_angle) &&
                        std::isfinite(m_modeTimer) && std::isfinite(m_walkPhase) && std::isfinite(m_homeX) &&
                        std::isfinite(m_homeY) && std::isfinite(m_homeAngle);
    return finite && m_mode >= 0 && m_mode < kModeCount;
}

CClassResources& CEgMonster::Resources()
{
    // Built on the first call and shared by all the bosses.
    static CClassResources resources(kSprites);
    return resources;
}

// The net.

int32_t CEgMonsterNet::GetType()
{
    return kTypeEgMonsterNet;
}

void CEgMonsterNet::Draw()
{
    // The net's table has a single name, hence index 0.
    CSprite* frame = Resources().Sprite(0).m_pFirstFrame;
    if (frame == nullptr || m_pLevel == nullptr)
        return;
    frame->DrawOffsetRotated(effects::ToScreen(m_x, m_pLevel->GetCameraX()),
                             effects::ToScreen(m_y, m_pLevel->GetCameraY()), m_angle, 0xFFFFFFFFu);
}

CClassResources& CEgMonsterNet::Resources()
{
    static CClassResources resources(kNetSprites);
    return resources;
}

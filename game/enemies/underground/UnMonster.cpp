/*
 * Drives a boss through a table of timed states. Update adds the frame time to m_modeTimer; once
 * that passes the state's length, LeaveState does the one-off actions and names the next state,
 * and RunState then places the body for the time reached. Positions are worked out from the home
 * point rather than added up, so they don't drift with the frame rate. Reset drops the gun and the
 * sounds and Init makes them again, so Init has to follow a Reset before the fight. Draw and the
 * spawning steps need a level.
 */
#include "game/enemies/underground/UnMonster.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameFile.h"
#include "engine/core/GameLog.h"
#include "engine/graphics/BlendMode.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioSource.h"
#include "game/enemies/mines/ExploderMine.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/GameRandom.h"
#include "game/objects/LevelLeftovers.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/SmokeTrailEffect.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponFactory.h"
#include "platform/render/RenderTypes.h"

#include <cmath>

namespace
{
// The order must match the Sprite enum, whose values index this table: kRocketSprite is 7 and
// picks "Un_MonsterRocket".
constexpr const char* kSprites[] = {"Un_MonsterBody",     "Un_MonsterRoue",        "Un_MonsterRoueSM",
                                    "Un_MonsterChain",    "Un_MonsterDrillStatic", "Un_MonsterDrillM",
                                    "Un_MonsterLaserGun", "Un_MonsterRocket",      "FlamerFire"};
// Kept in the order of the Sound enum for the same reason.
constexpr const char* kSounds[] = {"UGMnstrMove.wav", "DrillSound.ogg", "Fire01.WAV"};

constexpr float kQuarterTurn = 1.57079f;
constexpr double kFullTurn = 2.0 * 3.1415926535897932;

// Where the parts sit (offsets at angle 0 in the boss parts' convention) and their turns.
struct SPartPlace
{
    float x;
    float y;
    float turn;
};
constexpr SPartPlace kDrillPlace{-120.0f, -9.0f, 0.0f};
constexpr SPartPlace kLaserGunPlace{24.0f, -112.0f, 0.0f};
constexpr SPartPlace kRocketLauncherPlace{17.0f, -24.0f, 0.0f};
// The flamer sits at the drill's own mount and differs only in its turn.
constexpr SPartPlace kFlamerPlace{-120.0f, -9.0f, CUnMonsterFlamer::kTurn};

constexpr int32_t kFireworksGunId = 22;

// The drives: how far and how fast the wheels turn (radians a millisecond).
constexpr float kRightReach = 300.0f;
constexpr float kBackOff = 140.0f;
// The sum of the right reach and the back off, 300 + 140, so the drive back begins exactly where
// the drive right ended.
constexpr float kBackReach = 440.0f;
constexpr float kDrillReach = 867.0f;
constexpr float kDrillDepth = 300.0f;
constexpr float kBuried = 450.0f;
constexpr float kTiltAngle = 0.349f;
constexpr double kWheelsForward = -0.002;
constexpr double kWheelsBack = 0.0025;

// The dust: the puffs behind the tracks and the big clouds about the drilling.
constexpr double kPuffSpread = 145.0;
constexpr float kPuffAhead = 33.0f;
constexpr float kPuffBelow = 90.0f;
constexpr float kPuffScale = 1.5f;
constexpr double kBigDustSpread = 300.0;
constexpr float kBigDustShift = 300.0f;
constexpr float kBigDustBelow = 97.0f;
constexpr float kBigDustScale = 4.0f;
// Turns the life left into a grey level: a life of 1000 ms gives 127.
constexpr double kPuffShade = 255.0 * 0.0005;

// The salvo: three shots fanned downwards from a quarter turn above the base angle.
constexpr float kSalvoStart = 0.25f;
constexpr float kSalvoStep = 0.16f;
constexpr int32_t kSalvoShots = 3;

constexpr float kMineBehind = 120.0f;
constexpr int32_t kMineItemChance = 3;
// What a dropped mine may carry.
constexpr SBossItemRow kMineItems[] = {{0, 0},  {1, 0},  {2, 0},  {3, 0},   {4, 0},    {7, 10},
                                       {8, 10}, {9, 10}, {12, 5}, {10, 10}, {18, 200}, {19, 250}};

// The source comes back positioned and looping but not playing; it may be null, so users test it
// first.
std::unique_ptr<CMVNAudioSource> LoopingSource(CUnMonster::Sound sound, float x, float y)
{
    std::unique_ptr<CMVNAudioSource> source(CUnMonster::Resources().Sound(sound).CreateSource());
    if (source)
    {
        source->SetPosition(x, y, 0.0f);
        source->SetLooping(true);
    }
    return source;
}
} // namespace

CUnMonster::CUnMonster() : m_drill(*this), m_laserGun(*this), m_rocketLauncher(*this), m_flamer(*this)
{
    m_radius = kRadius;
    m_radiusSquared = kRadius * kRadius;
    m_wakeRangeSquared = kWakeRange * kWakeRange;
    // The flamer is left out on purpose of this list, which Save and Load walk; the order given
    // here is therefore also the order of the parts in the record.
    SetParts({&m_drill, &m_laserGun, &m_rocketLauncher});
    // Named in full because a virtual call from a constructor would not reach a derived class's
    // override anyway.
    CUnMonster::Reset();
}

// Defined here because the unique_ptr members need the complete weapon and sound types, which the
// header only declares.
CUnMonster::~CUnMonster() = default;

int32_t CUnMonster::GetType()
{
    return kTypeUnMonster;
}

void CUnMonster::Reset()
{
    CWorldObject::Reset();
    m_health = kHealth;
    m_drill.Reset();
    m_laserGun.Reset();
    m_rocketLauncher.Reset();
    m_flamer.Reset();
    m_dormant = 1;
    m_mode = kRestBeforeDrive;
    m_modeTimer = 0.0f;
    m_homeX = m_x;
    m_homeY = m_y;
    m_homeAngle = m_angle;
    m_droppedItemKind = kDroppedKind;
    m_droppedItemAmount = 0;
    for (SPuff& puff : m_puffs)
    {
        puff.life = 0.0f;
        // The angle is drawn once per slot and kept, since neither Puffs nor BigDust sets it when
        // a slot is used again.
        puff.angle = static_cast<float>(GameRandUnit() * kFullTurn);
    }
    m_shakeTimer = 0.0f;
    m_mineTimer = 0.0f;
    // Init makes these again; a reset after an Init must not keep the old ones alive.
    m_pMoveSound.reset();
    m_pDrillSound.reset();
    m_pFireworksGun.reset();
    m_chainRunning = false;
}

void CUnMonster::Init()
{
    CWorldObject::Init();
    // A home of exactly (0, 0) counts as not given. In that case the home angle becomes 0,
    // whatever the current angle is.
    if (m_homeX == 0.0f && m_homeY == 0.0f)
    {
        m_homeX = m_x;
        m_homeY = m_y;
        m_homeAngle = 0.0f;
    }
    m_drill.Attach(this, kDrillPlace.x, kDrillPlace.y, kDrillPlace.turn);
    m_laserGun.Attach(this, kLaserGunPlace.x, kLaserGunPlace.y, kLaserGunPlace.turn);
    m_rocketLauncher.Attach(this, kRocketLauncherPlace.x, kRocketLauncherPlace.y, kRocketLauncherPlace.turn);
    m_flamer.Attach(this, kFlamerPlace.x, kFlamerPlace.y, kFlamerPlace.turn);
    m_drill.Init();
    m_laserGun.Init();
    m_rocketLauncher.Init();
    m_flamer.Init();

    m_pFireworksGun.reset(CreateWeapon(kFireworksGunId));
    if (m_pFireworksGun)
    {
        m_pFireworksGun->Attach(this, kFireworksMountX, 0.0f);
        // The salvo shoots three times within one frame, so the gun must not have to cool down
        // between shots.
        m_pFireworksGun->m_coolDown = 0.0f;
        m_pFireworksGun->m_coolDownCountdown = 0.0f;
        m_pFireworksGun->SetPower(kFireworksPower);
    }
    m_wheelAngle = 0.0f;
    m_puffTimer = 0.0f;
    m_shakeTimer = 0.0f;
    for (SPuff& puff : m_puffs)
        puff.life = 0.0f;
    // Made only when absent, so a repeated Init keeps the existing sources.
    if (!m_pMoveSound)
        m_pMoveSound = LoopingSource(kMoveSound, m_x, m_y);
    if (!m_pDrillSound)
        m_pDrillSound = LoopingSource(kDrillSound, m_x, m_y);
    // Gives the chain a picture to draw before the first drive; it stands still until
    // StartDriving.
    m_chain.SetSprite(&Resources().Sprite(kChainSprite));
    m_chainRunning = false;
}

void CUnMonster::Update()
{
    const double dt = FrameClock().FrameTimeMs();
    UpdateHitFlash(dt);
    if (m_chainRunning)
        m_chain.Update();
    if (m_pMoveSound)
        m_pMoveSound->SetPosition(m_x, m_y, 0.0f);
    // The parts are updated before the sleep test, so they run even while the boss is dormant.
    m_drill.Update();
    m_flamer.Update();
    m_laserGun.Update();
    m_rocketLauncher.Update();

    // The range matters only until the first wake: m_dormant is cleared below, and a ship that
    // flies away later does not put the boss back to sleep.
    if (m_dormant != 0 && !ShipInWakeRange())
        return;
    ShowBossBar(kBossBarMaximum);
    m_dormant = 0;

    // A state from outside the table (records are checked when read) starts the cycle
    // again rather than reading past it.
    if (m_mode < 0 || m_mode >= kStateCount)
    {
        m_mode = kRestBeforeDrive;
        m_modeTimer = 0.0f;
    }
    // Tested before this frame's time is added, so a state can run slightly past its length. At 60
    // frames a second a drive may reach t = 9006 of 9000, which puts the body 0.2 pixels beyond
    // its 300.
    if (m_modeTimer > kStateLengths[static_cast<size_t>(m_mode)])
    {
        // LeaveState reads m_mode as the state being left, so the member changes only when it
        // returns. The new state gets its first RunState in this same frame, with t equal to dt.
        m_mode = LeaveState();
        m_modeTimer = 0.0f;
    }
    m_modeTimer = static_cast<float>(m_modeTimer + dt);
    RunState(m_modeTimer, dt);

    if (m_pFireworksGun)
        m_pFireworksGun->Update();
    // A slot whose life falls to 0 or below is free again for FreePuff.
    for (SPuff& puff : m_puffs)
        if (puff.life > 0.0f)
            puff.life = static_cast<float>(puff.life - dt);
}

// Runs once per change of state. States without a case of their own go on to the next number; the
// last one, kCloseIn, has a case, so the result stays inside the table.
int32_t CUnMonster::LeaveState()
{
    switch (m_mode)
    {
    case kRestBeforeDrive:
        StartDriving();
        return kDriveRight;
    case kDriveRight:
        StopDriving();
        return kRestAfterDrive;
    case kCannon:
        StartDriving();
        return kDriveBack;
    case kDriveBack:
        StopDriving();
        // The flame takes over only once the drill, whose mount it shares, is gone.
        if (!m_drill.IsAlive())
            m_flamer.StartFlame();
        return kRestAfterReturn;
    case kSeekers:
        // Losing the drill replaces states 9 to 14 with kCloseIn, which brings the body home by a
        // short drive instead.
        if (!m_drill.IsAlive())
        {
            m_flamer.StartFlame();
            return kCloseIn;
        }
        m_drill.StartDrilling();
        // The tracks run on through both the tilt and the descent; leaving kDrillDown stops them.
        StartDriving();
        return kTilt;
    case kDrillDown:
        StopDriving();
        return kRestDown;
    case kRestDown:
        // The descent ends at 727 right of home and 300 below it; this moves the body to straight
        // below home at the depth where kDrillUp starts.
        m_x = m_homeX;
        m_y = m_homeY + kBuried;
        // Besides firing, the call leaves m_angle a quarter turn past the home angle. The body
        // keeps that angle until kTurnBack unwinds it.
        FireworksSalvo(m_homeAngle + kQuarterTurn);
        return kRestTurned;
    case kRestTurned:
        // m_angle still holds the turned angle set by the first salvo, so both salvos fan about
        // the same direction.
        FireworksSalvo(m_angle);
        return kDrillUp;
    case kDrillUp:
        m_drill.StopDrilling();
        return kTurnBack;
    // Either way the body has come back to the home position, from which kDriveRight measures its
    // path.
    case kTurnBack:
    case kCloseIn:
        return kRestBeforeDrive;
    default:
        return m_mode + 1;
    }
}

// Called every awake frame with t counted from the start of the state. Only the wheel angle and
// the effect timers build up from dt; the body's place and angle follow from t alone.
void CUnMonster::RunState(float t, double dt)
{
    const float H = m_homeX;
    const float V = m_homeY;
    const float A = m_homeAngle;
    switch (m_mode)
    {
    case kDriveRight:
        m_x = H + kRightReach * t / kStateLengths[kDriveRight];
        m_wheelAngle = static_cast<float>(m_wheelAngle + kWheelsForward * dt);
        Kick(dt);
        Puffs(dt);
        DropMine(dt);
        break;
    case kDriveBack:
        // Runs from H + 300 at t = 0 to H - 140 at the full length, the point from which both the
        // descent and kCloseIn set out.
        m_x = H - kBackOff + kBackReach * (1.0f - t / kStateLengths[kDriveBack]);
        m_wheelAngle = static_cast<float>(m_wheelAngle + kWheelsBack * dt);
        Kick(dt);
        Puffs(dt);
        break;
    case kTilt:
        // Tilts by 0.349 radians, about 20 degrees. kDrillDown does not touch the angle, so the
        // body goes down tilted.
        m_angle = A - kTiltAngle * t / kStateLengths[kTilt];
        break;
    case kDrillDown:
        m_x = H - kBackOff + kDrillReach * t / kStateLengths[kDrillDown];
        m_y = V + kDrillDepth * t / kStateLengths[kDrillDown];
        m_wheelAngle = static_cast<float>(m_wheelAngle + kWheelsForward * dt);
        Kick(dt);
        // The dust is centred 300 to the right of home on the way down and on home itself on the
        // way up.
        BigDust(dt, kBigDustShift);
        break;
    case kDrillUp:
        // Starts at the buried depth of 450 that leaving kRestDown set, and ends at home height.
        m_y = V + kBuried * (1.0f - t / kStateLengths[kDrillUp]);
        m_wheelAngle = static_cast<float>(m_wheelAngle + kWheelsForward * dt);
        Kick(dt);
        BigDust(dt, 0.0f);
        break;
    case kTurnBack:
        // At t = 0 this equals the angle the salvos left, so the turn back starts without a jump.
        m_angle = A + kQuarterTurn * (1.0f - t / kStateLengths[kTurnBack]);
        m_wheelAngle = static_cast<float>(m_wheelAngle + kWheelsBack * dt);
        break;
    case kCloseIn:
        m_x = H - kBackOff + kBackOff * t / kStateLengths[kCloseIn];
        Kick(dt);
        Puffs(dt);
        DropMine(dt);
        break;
    // The resting and firing states hold the body where the previous state left it.
    default:
        break;
    }
}

void CUnMonster::StartDriving()
{
    if (m_pMoveSound)
        m_pMoveSound->Play();
    m_chain.SetSprite(&Resources().Sprite(kChainSprite));
    m_chainRunning = true;
}

void CUnMonster::StopDriving()
{
    if (m_pMoveSound)
        m_pMoveSound->Stop();
    // Only the animation stops; Draw goes on showing the chain's current picture.
    m_chainRunning = false;
}

void CUnMonster::FireworksSalvo(float base)
{
    // The body's own angle is used to aim the gun attached to it. The step is taken before each
    // shot, so the three leave at base + 0.09, base - 0.07 and base - 0.23.
    m_angle = base + kSalvoStart;
    for (int32_t i = 0; i < kSalvoShots; ++i)
    {
        m_angle -= kSalvoStep;
        if (m_pFireworksGun)
        {
            // Updated after each change of angle and before the shot, so that the gun follows the
            // body's new direction.
            m_pFireworksGun->Update();
            m_pFireworksGun->Shoot();
        }
    }
    // Puts the angle back, as the fan would otherwise leave the body 0.23 off.
    m_angle = base;
}

void CUnMonster::Kick(double dt)
{
    m_shakeTimer = static_cast<float>(m_shakeTimer + dt);
    // Without a level the timer is not cleared, so the kick falls due as soon as there is one.
    if (m_shakeTimer < kKickMs || m_pLevel == nullptr)
        return;
    m_shakeTimer = 0.0f;
    const auto amplitude = static_cast<int32_t>(kKickAmplitude);
    // With an amplitude of 15 a remainder of 0 gives -15 and one of 29 gives 14, so the two ends
    // are not quite symmetrical.
    const float x = static_cast<float>(GameRand() % (2 * amplitude) - amplitude);
    const float y = static_cast<float>(GameRand() % (2 * amplitude) - amplitude);
    m_pLevel->SetShake(x, y);
}

// Gives the first slot whose life has run out, or null when all are in use. At one puff per 100 ms
// or more and 2000 ms of life, about 20 of the 30 are taken at once.
CUnMonster::SPuff* CUnMonster::FreePuff()
{
    for (SPuff& puff : m_puffs)
        if (puff.life <= 0.0f)
            return &puff;
    return nullptr;
}

void CUnMonster::Puffs(double dt)
{
    m_puffTimer = static_cast<float>(m_puffTimer + dt);
    if (m_puffTimer < kPuffMs)
        return;
    // Cleared before the search, so a puff that finds no slot is dropped and the next try comes a
    // full interval later.
    m_puffTimer = 0.0f;
    SPuff* puff = FreePuff();
    if (puff == nullptr)
        return;
    // A unit draw of 0 puts the puff 39.5 pixels left of the body's centre and a draw of 1 puts it
    // 105.5 right.
    puff->x = static_cast<float>(m_x + (GameRandUnit() - 0.5) * kPuffSpread + kPuffAhead);
    puff->y = m_y + kPuffBelow;
    puff->scale = kPuffScale;
    puff->life = kPuffLifeMs;
}

// Works like Puffs and shares its timer and slots, but measures from the home point, so the clouds
// stay at ground level while the body sinks or rises.
void CUnMonster::BigDust(double dt, float shift)
{
    m_puffTimer = static_cast<float>(m_puffTimer + dt);
    if (m_puffTimer < kPuffMs)
        return;
    m_puffTimer = 0.0f;
    SPuff* puff = FreePuff();
    if (puff == nullptr)
        return;
    puff->x = static_cast<float>(m_homeX + (GameRandUnit() - 0.5) * kBigDustSpread + shift);
    puff->y = m_homeY + kBigDustBelow;
    puff->life = kPuffLifeMs;
    puff->scale = kBigDustScale;
}

void CUnMonster::DropMine(double dt)
{
    m_mineTimer = static_cast<float>(m_mineTimer + dt);
    if (m_mineTimer < kMineMs || m_pLevel == nullptr)
        return;
    m_mineTimer = 0.0f;
    // The cast gives null both when nothing was spawned and when the object is of another class;
    // the mine is then skipped until the next interval.
    auto* mine = dynamic_cast<CExploderMine*>(m_pLevel->SpawnObject(kTypeExploderMine, m_x, m_y));
    if (mine == nullptr)
        return;
    // Both states that drop mines move to the right, so the mine is set down 120 pixels behind the
    // body, to its left.
    mine->m_x = m_x - kMineBehind;
    mine->m_y = m_y;
    mine->m_selfArming = kMineSelfArming;
    mine->m_growIn = 0.0f;
    // One mine in three gets a row drawn from the table; the others keep the item they were
    // spawned with.
    if (GameRand() % kMineItemChance == 0)
    {
        const SBossItemRow item = DrawItemRow(kMineItems);
        mine->m_droppedItemKind = item.kind;
        mine->m_droppedItemAmount = item.amount;
    }
}

void CUnMonster::ThrowWreck(const CBossPart& part, Sprite sprite, float angle)
{
    ThrowPartWreck(part, Resources().Sprite(sprite), angle);
}

void CUnMonster::OnDestroyed()
{
    CBossObject::OnDestroyed();
    // Its balls and stars in flight finish with the level's leftovers.
    if (m_pFireworksGun && m_pLevel != nullptr)
        m_pLevel->GetLeftovers().AdoptWeapon(m_pFireworksGun.release());
    m_pFireworksGun.reset();
}

void CUnMonster::DrawWheel(CMVSprite& sprite, const Vec2& offset, int32_t screenX, int32_t screenY,
                           uint32_t colour)
{
    CSprite* frame = sprite.m_pFirstFrame;
    if (frame == nullptr)
        return;
    const float s = std::sin(m_angle);
    const float c = std::cos(m_angle);
    // Turns the offset with the body, its x counted to the left: at angle 0 an offset of (37, 28)
    // lies 37 left of the centre and 28 below it.
    const float dx = s * offset.y - c * offset.x;
    const float dy = s * offset.x + c * offset.y;
    frame->DrawOffsetRotated(TruncateToInt(static_cast<float>(screenX) + dx),
                             TruncateToInt(static_cast<float>(screenY) + dy), m_angle + m_wheelAngle, colour);
}

void CUnMonster::Draw()
{
    if (m_pLevel == nullptr)
        return;
    // The order of drawing sets the layers: flame and drill lie under the body, chain and wheels
    // on it, and the two guns above those.
    m_flamer.Draw();
    m_drill.Draw();
    const int32_t cameraX = m_pLevel->GetCameraX();
    const int32_t cameraY = m_pLevel->GetCameraY();
    const int32_t sx = effects::ToScreen(m_x, cameraX);
    const int32_t sy = effects::ToScreen(m_y, cameraY);
    const uint32_t colour = HitFlashColor();
    if (CSprite* body = Resources().Sprite(kBodySprite).m_pFirstFrame)
        body->DrawOffsetRotated(sx, sy, m_angle, colour);
    if (CSprite* chain = m_chain.GetFrame())
        chain->DrawOffsetRotated(sx, sy, m_angle, colour);
    for (const Vec2& offset : kBigWheelOffsets)
        DrawWheel(Resources().Sprite(kBigWheelSprite), offset, sx, sy, colour);
    for (const Vec2& offset : kSmallWheelOffsets)
        DrawWheel(Resources().Sprite(kSmallWheelSprite), offset, sx, sy, colour);
    m_laserGun.Draw();
    m_rocketLauncher.Draw();
    if (m_pFireworksGun)
        m_pFireworksGun->Draw();

    // The dust borrows the first picture of the smoke trail. Returning here is harmless to later
    // drawing because the blend factors have not been changed yet.
    CSprite* smoke = CSmokeTrail::Resources().Sprite(0).GetFrame(0);
    if (smoke == nullptr)
        return;
    SetBlendFactors(platform::blend::SrcColor, platform::blend::InvSrcColor);
    for (const SPuff& puff : m_puffs)
    {
        if (puff.life <= 0.0f)
            continue;
        // The grey falls with the life left, and under these blend factors a darker puff adds less
        // and hides less, so it fades out.
        const uint32_t g = static_cast<uint32_t>(TruncateToInt(puff.life * kPuffShade)) & 0xFFu;
        smoke->DrawOffsetTransformed(effects::ToScreen(puff.x, cameraX), effects::ToScreen(puff.y, cameraY),
                                     puff.angle, puff.scale, puff.scale,
                                     0x01000000u | (g << 16) | (g << 8) | g);
    }
    // The blend mode outlasts this call, so it has to go back to normal for whatever is drawn
    // next.
    SetBlendMode(BlendMode::Normal);
}

bool CUnMonster::Save(CGameFile* file)
{
    // The order and widths here must match Load. The chain of && stops at the first write that
    // fails.
    if (!(CWorldObject::Save(file) && file->WriteI32(m_mode) && file->Write(&m_dormant, 1) &&
          file->WriteF32(m_modeTimer) && file->WriteF32(m_homeX) && file->WriteF32(m_homeY) &&
          file->WriteF32(m_homeAngle)))
        return false;
    for (const CBossPart* part : GetParts())
        if (!SavePart(file, *part))
            return false;
    return true;
}

bool CUnMonster::Load(CGameFile* file)
{
    if (!(CWorldObject::Load(file) && file->ReadI32(m_mode) && file->Read(&m_dormant, 1) &&
          file->ReadF32(m_modeTimer) && file->ReadF32(m_homeX) && file->ReadF32(m_homeY) &&
          file->ReadF32(m_homeAngle)))
        return false;
    for (CBossPart* part : GetParts())
        if (!LoadPart(file, *part))
            return false;
    // The state picks its length from the table; a value that is no number would carry
    // the machine off the map.
    const bool finite = std::isfinite(m_x) && std::isfinite(m_y) && std::isfinite(m_angle) &&
                        std::isfinite(m_modeTimer) && std::isfinite(m_homeX) && std::isfinite(m_homeY) &&
                        std::isfinite(m_homeAngle);
    // Checked only after everything has been read, so a failed load leaves the values it read in
    // the members and the caller must not go on with the object.
    if (!finite || m_mode < 0 || m_mode >= kStateCount)
    {
        LogLinef("CUnMonster::Load: the Underground Monster has state %d or a value that is no number\n",
                 m_mode);
        return false;
    }
    return true;
}

CClassResources& CUnMonster::Resources()
{
    // Built on the first call and shared from then on by the boss and the sound helper above.
    static CClassResources resources(kSprites, kSounds);
    return resources;
}

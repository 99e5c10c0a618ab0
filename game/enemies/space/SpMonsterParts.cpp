/*
 * Implements the boss's head, arms and turbines. Each part refers to its boss, reads the state
 * from it in its own Update and attacks when its state comes round; the boss moves the hands and
 * calls DropMines. An arm's Update lays its segments along a curve from root to hand, and the hit
 * test, drawing, laser and mines all use those stored positions. HitTest notes which segment was
 * struck and the following Damage relies on it, so the two belong together. Guns are owned by
 * their part until the head's end hands them to the level.
 */
#include "game/enemies/space/SpMonsterParts.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameFile.h"
#include "engine/core/GameLog.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "game/enemies/mines/ExploderMine.h"
#include "game/enemies/space/SpMonster.h"
#include "game/enemies/walkers/RocketLaunch.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/GameRandom.h"
#include "game/objects/LevelLeftovers.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/PlayerShipLink.h"
#include "game/objects/ScoreEarnedObject.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponFactory.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float kQuarterTurn = 1.57079f;
constexpr float kHalfTurn = 3.1415925f;
constexpr float kWavePace = 0.001f; // wave phase a millisecond

// The guns' mount, 80 pixels ahead of the head.
constexpr float kHeadGunsX = -2.0f;
// The guns are attached to the boss and not to the head, so this offset starts with the 89 at
// which the boss attaches the head. The two must change together.
constexpr float kHeadGunsY = 89.0f + 80.0f;
constexpr float kLaserMountX = 0.0f;
constexpr float kLaserMountY = 20.0f;

constexpr CObjectRect kHeadBox{-50, 0, 50, 75};
constexpr CObjectRect kTurbineBox{0, -35, 71, 45};
constexpr float kTurbineReach = 78.0f;   // the launch point beside the turbine's side
constexpr float kTurbineSetBack = 80.0f; // and behind the boss
constexpr float kRocketSpread = 15.0f;
constexpr float kNukeDrag = 4.0f;
constexpr float kNukeTurn = 0.001f;

// What an arm's mine may carry: (kind, amount).
constexpr SBossItemRow kMineItems[] = {{0, 0},   {1, 0},  {2, 0},  {3, 0},    {4, 0},
                                       {5, 0},   {6, 0},  {7, 10}, {8, 10},   {9, 10},
                                       {10, 10}, {11, 5}, {12, 5}, {18, 200}, {19, 250}};

int32_t ToScreen(float level, int32_t camera)
{
    return effects::ToScreen(level, camera);
}

CSprite* FirstFrame(CSpMonster::Sprite sprite)
{
    // May be null when the picture is not loaded, so callers check before drawing.
    return CSpMonster::SpriteOf(sprite).GetFrame(0);
}

// The box test of a part: a probe of another object with an out point tries the four
// points (x + r, y), (x - r, y), (x, y + r), (x, y - r), each written to out first; any
// other probe is the point (x, y) alone.
template <class Inside>
bool ProbeBox(float x, float y, int32_t r, Vec2* out, CWorldObject* other, Inside inside)
{
    if (out == nullptr || other == nullptr)
        return inside(TruncateToInt(x), TruncateToInt(y));
    const float reach = static_cast<float>(r);
    const Vec2 points[] = {{x + reach, y}, {x - reach, y}, {x, y + reach}, {x, y - reach}};
    for (const Vec2& point : points)
    {
        *out = point;
        if (inside(TruncateToInt(point.x), TruncateToInt(point.y)))
            return true;
    }
    return false;
}

// A weapon of id attached to boss at (mountX, mountY), at level, both of its countdowns
// at coolDown; null when the build makes none.
CWeapon* MountWeapon(CWorldObject& boss, int32_t id, float mountX, float mountY, uint32_t level,
                     float coolDown)
{
    CWeapon* weapon = CreateWeapon(id);
    if (weapon == nullptr)
    {
        LogLinef("CSpMonster: no weapon %d in this build\n", id);
        return nullptr;
    }
    weapon->Attach(&boss, mountX, mountY);
    weapon->m_level = level;
    weapon->m_coolDown = coolDown;
    weapon->m_coolDownCountdown = coolDown;
    return weapon;
}
} // namespace

// The head.

CSpMonsterHead::~CSpMonsterHead()
{
    DeleteWeapons();
}

void CSpMonsterHead::DeleteWeapons()
{
    delete m_pSonicPulser;
    delete m_pProtonCannon;
    // Cleared so that a later Init or the destructor does not delete the same guns again.
    m_pSonicPulser = nullptr;
    m_pProtonCannon = nullptr;
}

void CSpMonsterHead::Init()
{
    // Frees the guns of an earlier Init before new ones are mounted. Either may come back null,
    // which is why each use below checks.
    DeleteWeapons();
    m_pSonicPulser = MountWeapon(m_boss, kSonicPulserId, kHeadGunsX, kHeadGunsY, 3, 500.0f);
    m_pProtonCannon = MountWeapon(m_boss, kProtonCannonId, kHeadGunsX, kHeadGunsY, 2, 1000.0f);
}

void CSpMonsterHead::Reset()
{
    CBossPart::Reset();
    m_health = kHealth;
}

void CSpMonsterHead::Update()
{
    CBossPart::Update();
    // Fire is asked for on every frame of the state; the weapon's own cool-down spaces the shots.
    // State 8 belongs to the pulser and state 9 to the cannon.
    if (IsAlive() && m_boss.IsAwake())
    {
        if (m_boss.GetState() == 8 && m_pSonicPulser != nullptr)
            m_pSonicPulser->Fire();
        if (m_boss.GetState() == 9 && m_pProtonCannon != nullptr)
            m_pProtonCannon->Fire();
    }
    // Both guns are updated in every state, so that shots already fired and the cool-downs go on
    // after the firing state ends.
    if (m_pSonicPulser != nullptr)
        m_pSonicPulser->Update();
    if (m_pProtonCannon != nullptr)
        m_pProtonCannon->Update();
}

bool CSpMonsterHead::HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other)
{
    const float t = -m_worldAngle;
    // The probe is turned by the negated world angle, so the fixed box follows the head's
    // rotation.
    return ProbeBox(x, y, r, out, other,
                    [&](int32_t px, int32_t py)
                    { return HitTestRect(kHeadBox, px, py, std::sin(t), std::cos(t), false, false); });
}

void CSpMonsterHead::Draw()
{
    IObjectLevel* level = m_boss.m_pLevel;
    if (level == nullptr)
        return;
    // The cannon is drawn before the head and the pulser after it, so the pulser's shots lie on
    // top.
    if (m_pProtonCannon != nullptr)
        m_pProtonCannon->Draw();
    const Vec2 centre = GetCentre();
    // A destroyed head is still drawn, as its cracked stump and without the hit flash.
    CSprite* frame = FirstFrame(IsAlive() ? CSpMonster::kHead : CSpMonster::kHeadCrack);
    if (frame != nullptr)
        frame->DrawOffsetRotated(ToScreen(centre.x, level->GetCameraX()),
                                 ToScreen(centre.y, level->GetCameraY()), m_worldAngle + kQuarterTurn,
                                 IsAlive() ? HitFlashColor() : 0xFFFFFFFFu);
    if (m_pSonicPulser != nullptr)
        m_pSonicPulser->Draw();
}

void CSpMonsterHead::OnDestroyed()
{
    CBossPart::OnDestroyed();
    if (IObjectLevel* level = m_boss.m_pLevel)
    {
        // The shots in flight go on without the head.
        level->GetLeftovers().AdoptWeapon(m_pSonicPulser);
        level->GetLeftovers().AdoptWeapon(m_pProtonCannon);
        // The level's leftovers hold the guns now. Clearing the pointers keeps DeleteWeapons from
        // freeing them and Update and Draw from running them a second time. Without a level the
        // head keeps them and frees them itself.
        m_pSonicPulser = nullptr;
        m_pProtonCannon = nullptr;
    }
    const Vec2 centre = GetCentre();
    // The whole head flies off as the wreck, while Draw changes to the cracked picture.
    m_boss.ThrowWreck(centre.x, centre.y, CSpMonster::SpriteOf(CSpMonster::kHead),
                      m_worldAngle + kQuarterTurn);
}

// The arm.

CSpMonsterArm::~CSpMonsterArm()
{
    delete m_pLaser;
}

void CSpMonsterArm::Init()
{
    // Init may follow an earlier Init without a Reset between, so the old laser goes first.
    delete m_pLaser;
    m_pLaser = MountWeapon(m_boss, kLaserId, kLaserMountX, kLaserMountY, 0, 100.0f);
    // A hand at exactly (0, 0) counts as not yet placed; any other pose is kept.
    if (m_handX == 0.0f && m_handY == 0.0f)
    {
        m_handX = -250.0f;
        m_handY = m_side == 0 ? -75.0f : 75.0f;
        m_handAngle = kQuarterTurn;
        m_handTurn = 0.0f;
        // The roots leave the body in opposite directions, half a turn apart.
        m_rootAngle = m_side == 0 ? kHalfTurn : 0.0f;
        // Each arm draws its own starting phase within a quarter turn either way: a draw of 0.75
        // gives 0.25 * 3.14, about 0.79.
        m_wavePhase = static_cast<float>((GameRandUnit() - 0.5) * kHalfTurn);
    }
}

void CSpMonsterArm::Reset()
{
    CBossPart::Reset();
    m_health = kPartHealth;
    m_handAngle = 0.0f;
    m_handTurn = 0.0f;
    m_rootAngle = 0.0f;
    m_wavePhase = 0.0f;
    // Init makes the laser again; the old one must not outlive the arm's new start.
    delete m_pLaser;
    m_pLaser = nullptr;
    m_mineTimer = 0.0f;
    // Segments are cut from the hand inwards, so this index starts at the hand and counts down; -1
    // means that none is left.
    m_outermost = kHand;
    m_lastHit = -1;
    for (SSegment& segment : m_segments)
    {
        segment.alive = 1;
        segment.health = kSegmentHealth;
        segment.hand = 0;
    }
    // Must follow the loop, which has just made every segment an ordinary one.
    m_segments[kHand].hand = 1;
    m_segments[kHand].health = kHandHealth;
}

void CSpMonsterArm::Update()
{
    CBossPart::Update();
    const double dt = FrameClock().FrameTimeMs();
    const int32_t state = m_boss.GetState();
    // States 13 and 14 freeze the wave and the hand's angle, so the arms hold their pose after the
    // slam and while drawing back.
    if (state != 13 && state != 14)
    {
        // Each arm's wave stops while that arm reaches for the wall.
        if (m_side == 0 && state != 11)
            m_wavePhase = static_cast<float>(m_wavePhase + kWavePace * dt);
        else if (m_side != 0 && state != 12)
            m_wavePhase = static_cast<float>(m_wavePhase - kWavePace * dt);
        // The cosine swings the hand by up to one radian either way round its set turn. The two
        // phases run in opposite directions.
        m_handAngle = std::cos(m_wavePhase) + m_handTurn + kQuarterTurn;
    }
    // Comes after the base update and the new hand angle, which the curve uses, and before the
    // laser, which needs the hand's position.
    LaySegments();
    if (m_pLaser == nullptr)
        return;
    // Only an arm that is still whole fires; the update below goes on for a damaged one as well.
    if (state == 2 && IsWhole())
        m_pLaser->Fire();
    // The laser leaves from the hand: its owner stands there for the update.
    const SSegment& hand = HandSegment();
    // The boss's own pose is kept here and put back after the laser's update. If it were not, the
    // boss and the parts that take their place from it would jump to the hand.
    const float x = m_boss.m_x;
    const float y = m_boss.m_y;
    const float angle = m_boss.m_angle;
    m_boss.m_x = hand.x;
    m_boss.m_y = hand.y;
    m_boss.m_angle = hand.angle;
    m_pLaser->Update();
    m_boss.m_x = x;
    m_boss.m_y = y;
    m_boss.m_angle = angle;
}

void CSpMonsterArm::LaySegments()
{
    const Vec2 root = GetCentre();
    const float a = m_worldAngle;
    // Directions here are measured with the sine for x and the cosine for y, so an angle of 0
    // points along +y. The atan2 below takes (dx, dy) in that order to match.
    const float rootDirection = m_rootAngle + a + kQuarterTurn;
    const float b = a + kQuarterTurn;
    const float sb = std::sin(b);
    const float cb = std::cos(b);
    // The hand offset is turned with the body, then a circle of 25 pixels is added for the wave.
    // With b = 0, a hand at (-250, -75) and phase 0, the end lies at (-250, -50) from the root.
    const Vec2 hand{root.x + m_handX * cb + m_handY * sb + 25.0f * std::sin(m_wavePhase),
                    root.y + m_handY * cb - m_handX * sb + 25.0f * std::cos(m_wavePhase)};
    // The control points shape the bend: the arm leaves the root along its direction with a pull
    // of 150 pixels and reaches the hand along the hand's angle with one of 50.
    const Vec2 control1{root.x + 150.0f * std::sin(rootDirection), root.y + 150.0f * std::cos(rootDirection)};
    const float h = m_handAngle + a + kQuarterTurn;
    const Vec2 control2{hand.x + 50.0f * std::sin(h), hand.y + 50.0f * std::cos(h)};
    for (int32_t i = 0; i < kSegments; ++i)
    {
        SSegment& segment = m_segments[static_cast<size_t>(i)];
        Vec2 point;
        // Forty segments at steps of 0.025 run from 0 to 0.975, so the last one stops just short
        // of the curve's end.
        BezierPoint(point, root, hand, control1, control2, 0.025f * static_cast<float>(i));
        segment.x = point.x;
        segment.y = point.y;
        // The first segment has no predecessor to point away from and takes the root's direction;
        // the others follow the line from the one before.
        if (i == 0)
            segment.angle = rootDirection;
        else
        {
            const SSegment& previous = m_segments[static_cast<size_t>(i - 1)];
            segment.angle = std::atan2(segment.x - previous.x, segment.y - previous.y);
        }
    }
}

bool CSpMonsterArm::HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other)
{
    // Widened to 64 bits so that neither the sum nor its square overflows for a large r.
    const int64_t reach = static_cast<int64_t>(r) + kSegmentReach;
    // Searched from the root outwards, and the first living segment in reach wins. Where
    // neighbours overlap, the inner one is reported even if the outer one is nearer.
    for (int32_t i = 0; i < kSegments; ++i)
    {
        const SSegment& segment = m_segments[static_cast<size_t>(i)];
        if (segment.alive == 0)
            continue;
        const int64_t dx = TruncateToInt(x - segment.x);
        const int64_t dy = TruncateToInt(y - segment.y);
        if (static_cast<double>(dx * dx) + static_cast<double>(dy * dy) >= static_cast<double>(reach * reach))
            continue;
        // The segment's centre is reported, not the point of contact.
        if (out != nullptr)
            *out = Vec2{segment.x, segment.y};
        // Damage is not told which segment was struck and reads it from here.
        m_lastHit = i;
        m_hit = 1;
        IObjectLevel* level = m_boss.m_pLevel;
        // Only the ship's own touch kills, and only while its invulnerability is below 1. A
        // protected ship still counts as a hit, so the function returns true either way.
        if (level != nullptr && other != nullptr && other == level->GetPlayerShip())
            if (IPlayerShipLink* ship = level->GetPlayerShipLink();
                ship != nullptr && ship->GetInvulnerability() < 1.0f)
            {
                // Its shield does not save the ship from the tentacle.
                ship->SetShield(0);
                other->m_health = 0;
            }
        return true;
    }
    return false;
}

void CSpMonsterArm::Damage(int32_t amount, Vec2* /*at*/, float /*force*/)
{
    m_hit = 0;
    // Only the outermost segment can be cut off; shots further in are absorbed.
    if (m_lastHit != m_outermost || m_lastHit < 0)
        return;
    // The index is valid here. In an arm without segments m_outermost is -1 and could equal an
    // m_lastHit of -1, which is why negative values have already returned.
    SSegment& segment = m_segments[static_cast<size_t>(m_lastHit)];
    // Subtracted in 64 bits and clamped, so an extreme amount cannot wrap round.
    segment.health = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(segment.health) - amount,
                                                              std::numeric_limits<int32_t>::min(),
                                                              std::numeric_limits<int32_t>::max()));
    // The health must fall below zero: a segment with 5 left that takes 5 stays on at 0 until the
    // next hit. One hit cuts at most one segment, and the excess is not carried to the next.
    if (segment.health < 0)
        LoseOutermost();
    // Reached only for the outermost segment, so absorbed shots cause no flash.
    m_hitFlash = kHitFlashMs;
}

void CSpMonsterArm::LoseOutermost()
{
    SSegment& segment = m_segments[static_cast<size_t>(m_outermost)];
    // The health is negative when Damage calls this. It is set to 0 because Load rejects a record
    // with a negative segment health.
    segment.health = 0;
    segment.alive = 0;
    // The reference above was taken before this step, so the explosion, wreck and score still use
    // the segment just cut. After the last cut the index is -1.
    --m_outermost;
    IObjectLevel* level = m_boss.m_pLevel;
    // The cut itself stands without a level; only its effects and score are left out.
    if (level == nullptr)
        return;
    level->SpawnObject(kTypeMediumExplosion, segment.x, segment.y);
    // The first cut throws off the hand's picture, later ones that of a plain segment.
    CMVSprite& sprite =
        CSpMonster::SpriteOf(segment.hand != 0 ? CSpMonster::kHandEnd : CSpMonster::kHandPart);
    m_boss.ThrowWreck(segment.x, segment.y, sprite, segment.angle + kQuarterTurn);
    // The cast gives null both when nothing was spawned and when the object is of another class;
    // the level score is added regardless.
    if (auto* popUp = dynamic_cast<CScoreEarnedObject*>(
            level->SpawnObject(kTypeScoreEarnedObject, segment.x, segment.y)))
        popUp->SetAmount(kSegmentScore);
    level->AddLevelScore(kSegmentScore);
}

void CSpMonsterArm::DropMines()
{
    // Time counts only while the boss calls this, in state 5. A part of an interval left at the
    // end of that state carries over to the next cycle.
    m_mineTimer = static_cast<float>(m_mineTimer + FrameClock().FrameTimeMs());
    if (m_mineTimer < kMineIntervalMs)
        return;
    // Starts from zero instead of subtracting the interval, so a long frame drops one mine, not
    // several.
    m_mineTimer = 0.0f;
    IObjectLevel* level = m_boss.m_pLevel;
    if (level == nullptr)
        return;
    const SSegment& hand = HandSegment();
    auto* mine = dynamic_cast<CExploderMine*>(level->SpawnObject(kTypeExploderMine,
                                                                 static_cast<float>(TruncateToInt(hand.x)),
                                                                 static_cast<float>(TruncateToInt(hand.y))));
    if (mine == nullptr)
        return;
    mine->m_selfArming = 10000.0f;
    mine->m_growIn = 0.0f;
    // About one mine in three carries an item. Drawing the row {8, 10}, for instance, sets kind 8
    // and amount 10; the other mines keep the drop they were spawned with.
    if (GameRand() % 3 == 0)
    {
        const SBossItemRow row = m_boss.DrawMineItem(kMineItems);
        mine->m_droppedItemKind = row.kind;
        mine->m_droppedItemAmount = row.amount;
    }
}

int32_t CSpMonsterArm::SegmentsHealth() const
{
    int64_t sum = 0;
    // A segment can be alive at health 0, in which case it adds nothing to the boss bar.
    for (const SSegment& segment : m_segments)
        if (segment.alive != 0 && segment.health > 0)
            sum += segment.health;
    return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

void CSpMonsterArm::Draw()
{
    // Drawn first, so that the beam lies under the arm.
    if (m_pLaser != nullptr)
        m_pLaser->Draw();
    IObjectLevel* level = m_boss.m_pLevel;
    if (level == nullptr)
        return;
    const uint32_t tint = HitFlashColor();
    CSprite* part = FirstFrame(CSpMonster::kHandPart);
    CSprite* end = FirstFrame(CSpMonster::kHandEnd);
    // Drawn from the root to the tip, so each segment overlaps the one before and the hand lies on
    // top.
    for (const SSegment& segment : m_segments)
    {
        if (segment.alive == 0)
            continue;
        CSprite* frame = segment.hand != 0 ? end : part;
        if (frame != nullptr)
            frame->DrawOffsetRotated(ToScreen(segment.x, level->GetCameraX()),
                                     ToScreen(segment.y, level->GetCameraY()), segment.angle + kQuarterTurn,
                                     tint);
    }
}

bool CSpMonsterArm::Save(CGameFile* file) const
{
    // Load reads these fields in the same order, so both must change together. An arm takes 32
    // bytes here and 20 for each segment: 32 + 40 * 20 = 832.
    if (!(file->WriteF32(m_wavePhase) && file->WriteF32(m_handX) && file->WriteF32(m_handY) &&
          file->WriteF32(m_handTurn) && file->WriteF32(m_handAngle) && file->WriteF32(m_rootAngle) &&
          file->WriteI32(m_outermost) && file->WriteF32(m_mineTimer)))
        return false;
    for (const SSegment& segment : m_segments)
    {
        // Two flags and two zero bytes keep the segment's record at four-byte steps; Load ignores
        // the last two.
        const uint8_t head[4] = {segment.hand, segment.alive, 0, 0};
        if (!(file->Write(head, sizeof head) && file->WriteF32(segment.x) && file->WriteF32(segment.y) &&
              file->WriteF32(segment.angle) && file->WriteI32(segment.health)))
            return false;
    }
    return true;
}

bool CSpMonsterArm::Load(CGameFile* file)
{
    if (!(file->ReadF32(m_wavePhase) && file->ReadF32(m_handX) && file->ReadF32(m_handY) &&
          file->ReadF32(m_handTurn) && file->ReadF32(m_handAngle) && file->ReadF32(m_rootAngle) &&
          file->ReadI32(m_outermost) && file->ReadF32(m_mineTimer)))
        return false;
    // The outermost index may be -1 for a spent arm and at most the hand's. Damage and
    // LoseOutermost use it as an array index, so nothing else may pass.
    bool sound = CSpMonster::IsReach(m_handX) && CSpMonster::IsReach(m_handY) && std::isfinite(m_wavePhase) &&
                 std::isfinite(m_handTurn) && std::isfinite(m_handAngle) && std::isfinite(m_rootAngle) &&
                 std::isfinite(m_mineTimer) && m_outermost >= -1 && m_outermost <= kHand;
    for (SSegment& segment : m_segments)
    {
        uint8_t head[4] = {};
        if (!(file->Read(head, sizeof head) && file->ReadF32(segment.x) && file->ReadF32(segment.y) &&
              file->ReadF32(segment.angle) && file->ReadI32(segment.health)))
            return false;
        // Any non-zero byte becomes 1.
        segment.hand = head[0] != 0 ? 1 : 0;
        segment.alive = head[1] != 0 ? 1 : 0;
        // A bad value does not end the loop: the remaining segments are still read, and one line
        // is logged for the whole arm.
        sound = sound && CSpMonster::IsReach(segment.x) && CSpMonster::IsReach(segment.y) &&
                std::isfinite(segment.angle) && segment.health >= 0;
    }
    if (!sound)
        LogLinef("CSpMonster::Load: an arm holds a position, a phase, a segment index or a health it cannot "
                 "have\n");
    return sound;
}

// The turbine.

void CSpMonsterTurbine::Reset()
{
    CBossPart::Reset();
    m_health = kHealth;
    // No wait at the start: the first launching state fires at once.
    m_launchCountdown = 0.0f;
}

void CSpMonsterTurbine::Update()
{
    CBossPart::Update();
    // Runs down in every state, so a wait begun in one launching state may be over before the
    // next.
    if (m_launchCountdown > 0.0f)
        m_launchCountdown = static_cast<float>(m_launchCountdown - FrameClock().FrameTimeMs());
    if (!IsAlive() || m_launchCountdown > 0.0f)
        return;
    const int32_t state = m_boss.GetState();
    // Reset leaves the boss asleep in state 0, so this also keeps its turbines quiet until it
    // wakes.
    if (state != 3 && state != 6)
        return;
    const Vec2 point = LaunchPoint();
    if (state == 3)
    {
        // State 3 sends one nuke at a time, state 6 a pair of rockets 30 pixels apart in y, and
        // each has its own interval.
        Launch(kTypeHeatSeekingNukes, point.x, point.y);
        m_launchCountdown = kNukesIntervalMs;
    }
    else
    {
        Launch(kTypeRocket, point.x, point.y - kRocketSpread);
        Launch(kTypeRocket, point.x, point.y + kRocketSpread);
        m_launchCountdown = kRocketsIntervalMs;
    }
}

Vec2 CSpMonsterTurbine::LaunchPoint() const
{
    // The sign puts the two launch points on opposite sides of the boss. At a world angle of 0
    // side 0 launches from x - 158 and side 1 from x - 2. The set-back of 80 is always along the
    // level's x and does not turn with the angle.
    const float k = m_side == 0 ? kTurbineReach : -kTurbineReach;
    return Vec2{m_boss.m_x - kTurbineSetBack - k * std::cos(m_worldAngle),
                m_boss.m_y + k * std::sin(m_worldAngle)};
}

CWorldObject* CSpMonsterTurbine::Launch(int32_t type, float x, float y)
{
    if (m_boss.m_pLevel == nullptr)
        return nullptr;
    SRocketLaunch launch;
    launch.type = type;
    launch.x = x;
    launch.y = y;
    // Rockets leave half a turn from the turbine's world angle.
    launch.heading = m_worldAngle + kHalfTurn;
    launch.owner = &m_boss;
    launch.append = true;
    // Only the nukes set these two factors; rockets keep the defaults of SRocketLaunch.
    if (type == kTypeHeatSeekingNukes)
    {
        launch.dragFactor = kNukeDrag;
        launch.turnFactor = kNukeTurn;
    }
    return LaunchRocket(*m_boss.m_pLevel, launch);
}

bool CSpMonsterTurbine::HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other)
{
    const float t = -m_worldAngle;
    return ProbeBox(x, y, r, out, other,
                    [&](int32_t px, int32_t py) {
                        // The box reaches from 0 to 71 across and so is not symmetric; one box
                        // serves both turbines through the flag set for side 1.
                        return HitTestRect(kTurbineBox, px, py, std::sin(t), std::cos(t), m_side != 0, false);
                    });
}

void CSpMonsterTurbine::Draw()
{
    IObjectLevel* level = m_boss.m_pLevel;
    if (level == nullptr)
        return;
    const Vec2 centre = GetCentre();
    const int32_t sx = ToScreen(centre.x, level->GetCameraX());
    const int32_t sy = ToScreen(centre.y, level->GetCameraY());
    const float angle = m_worldAngle + kQuarterTurn;
    // A living turbine has a picture for each side. The cracked one is shared, and side 0 flips it
    // with a scale of -1.
    if (IsAlive())
    {
        if (CSprite* frame = FirstFrame(m_side == 0 ? CSpMonster::kTurbineLeft : CSpMonster::kTurbineRight))
            frame->DrawOffsetRotated(sx, sy, angle, HitFlashColor());
    }
    else if (CSprite* frame = FirstFrame(CSpMonster::kTurbineCrack))
        frame->DrawOffsetTransformed(sx, sy, angle, 1.0f, m_side == 0 ? -1.0f : 1.0f, 0xFFFFFFFFu);
}

void CSpMonsterTurbine::OnDestroyed()
{
    CBossPart::OnDestroyed();
    const Vec2 centre = GetCentre();
    // The intact picture of its own side is thrown off; from now on Draw shows the cracked one in
    // its place.
    m_boss.ThrowWreck(
        centre.x, centre.y,
        CSpMonster::SpriteOf(m_side == 0 ? CSpMonster::kTurbineLeft : CSpMonster::kTurbineRight),
        m_worldAngle + kQuarterTurn);
}

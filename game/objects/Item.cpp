/*
 * Runs a bonus that hovers, drifts towards a nearby ship and takes effect on contact. m_kind picks
 * a row of kKinds, which supplies the picture, effect, messages and sound, so the order of that
 * table and the kind numbers must agree. HitTest does the pickup through ApplyPickup and sets
 * m_collected; from then on Update only runs the vanish countdown and has the level remove the
 * item. An item that gets too old leaves by the same route with the countdown at zero.
 */
#include "game/objects/Item.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameFile.h"
#include "engine/graphics/BlendMode.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "game/hud/HUD.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/GameRandom.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/PlayerShipLink.h"
#include "game/objects/ScoreEarnedObject.h"
#include "game/objects/WorldObjectTypes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace
{
using WeaponList = IPlayerShipLink::WeaponList;

// The values index kSounds, so both must keep the same order.
enum Sound : size_t
{
    kLoadSound = 0,
    kRepairSound,
    kShieldSound,
    kLifeSound,
};

enum class Effect
{
    Weapon,
    Repair,
    Shield,
    Invulnerability,
    Life,
    Score,
};

// Rows with an effect other than Weapon carry a list and an id only as fillers, which are not
// read. A null again means that first is shown every time.
struct KindInfo
{
    const char* sprite;
    Effect effect;
    WeaponList list;   // for weapons
    int32_t weaponId;  // for weapons
    const char* first; // the message when the ship did not have the weapon
    const char* again; // when it had; %d is the amount
    Sound sound;
};

// In kind order. The primaries come from the weakest to the strongest.
constexpr KindInfo kKinds[CItem::kKindCount] = {
    {"ItemPrimGun", Effect::Weapon, WeaponList::Primary, 1, " Basic Gun installed. ", " Basic Gun Upgraded. ",
     kLoadSound},
    {"ItemPlasma", Effect::Weapon, WeaponList::Primary, 2, " Plasma Cannon installed. ",
     " Plasma Cannon Upgraded. ", kLoadSound},
    {"ItemLaserTurret", Effect::Weapon, WeaponList::Primary, 3, " Laser Turrets installed. ",
     " Laser Turrets Upgraded. ", kLoadSound},
    {"ItemLaserCannon", Effect::Weapon, WeaponList::Primary, 6, " Laser Cannon installed. ",
     " Laser Cannon Upgraded. ", kLoadSound},
    {"ItemProtonCannon", Effect::Weapon, WeaponList::Primary, 4, " Proton Cannon installed. ",
     " Proton Cannon installed. ", kLoadSound},
    {"ItemSonicPulser", Effect::Weapon, WeaponList::Primary, 5, " Sonic Pulser installed. ",
     " Sonic Pulser Upgraded. ", kLoadSound},
    {"ItemGuidedLaserCannon", Effect::Weapon, WeaponList::Primary, 7, " Guided Lasers installed. ",
     " Guided Lasers Upgraded. ", kLoadSound},
    {"ItemRocket", Effect::Weapon, WeaponList::Secondary, 8, " Missiles installed! ", " Missiles x%d added. ",
     kLoadSound},
    {"ItemHeatSeekingRocket", Effect::Weapon, WeaponList::Secondary, 9, " HeatSeeking Missiles installed! ",
     " HeatSeeking Missiles x%d added. ", kLoadSound},
    {"ItemHeatSeekingNukes", Effect::Weapon, WeaponList::Secondary, 11, " HeatSeeking Nukes installed! ",
     " HeatSeeking Nukes x%d added. ", kLoadSound},
    {"ItemLaserGuidedMissile", Effect::Weapon, WeaponList::Secondary, 10,
     " Laser-Guided Missiles installed! ", " Laser-Guided Missiles x%d added. ", kLoadSound},
    {"ItemElectricLightning", Effect::Weapon, WeaponList::Secondary, 12, " Tesla Coil installed! ",
     " Tesla Coil x%d added. ", kLoadSound},
    {"ItemFireBalls", Effect::Weapon, WeaponList::Secondary, 13, " Fire-Balls installed! ",
     " Fire-Balls x%d added. ", kLoadSound},
    {"ItemNukeBomb", Effect::Weapon, WeaponList::Item, 16, " NukeBombs installed! ", " NukeBombs x%d added. ",
     kLoadSound},
    {"ItemLightningBall", Effect::Weapon, WeaponList::Item, 17, " TeslaBalls installed! ",
     " TeslaBalls x%d added. ", kLoadSound},
    {"ItemArmagedon", Effect::Weapon, WeaponList::Item, 18, " Armageddon Device installed! ",
     " Armageddon Device x%d added. ", kLoadSound},
    {"ItemMinesPack", Effect::Weapon, WeaponList::Item, 15, " Mines Pack installed! ",
     " Mines Pack x%d added. ", kLoadSound},
    {"ItemMissilesPack", Effect::Weapon, WeaponList::Item, 14, " Missiles Pack installed! ",
     " Missiles Pack x%d added. ", kLoadSound},
    {"ItemPowerUp", Effect::Repair, WeaponList::Primary, 0, " Plane Repaired! ", nullptr, kRepairSound},
    {"ItemUnBreakShield", Effect::Shield, WeaponList::Primary, 0, " Shields Repaired! ", nullptr,
     kShieldSound},
    {"ItemShieldPlus", Effect::Invulnerability, WeaponList::Primary, 0, " Undistructable Shield Activated! ",
     nullptr, kShieldSound},
    {"ItemOneUp", Effect::Life, WeaponList::Primary, 0, " One Life Up ", nullptr, kLifeSound},
    {"ItemScoreUp", Effect::Score, WeaponList::Primary, 0, " More Score Points Earned ", nullptr, kLoadSound},
};

// The star takes the slot after the last kind, so a kind number is also the index of its sprite.
constexpr size_t kStarSprite = CItem::kKindCount;
// Built from kKinds, so reordering the table moves the sprite names with it.
constexpr auto kSprites = []
{
    std::array<const char*, CItem::kKindCount + 1> names{};
    for (size_t i = 0; i < CItem::kKindCount; ++i)
        names[i] = kKinds[i].sprite;
    names[kStarSprite] = "Star";
    return names;
}();
constexpr const char* kSounds[] = {"LOAD1.WAV", "SND214.WAV", "SND197.WAV", "SND242.WAV"};

constexpr double kPerMs = 0.001;
constexpr double kHoverRate = 2.0;    // phase per second
constexpr double kHoverHeight = 10.0; // pixels per second at the fastest
constexpr float kStarTurnPerMs = 0.001f;
constexpr float kBlinkRate = 0.000785398122f * 3.5f;

// The rank of a primary weapon id by strength, 1 (weakest) to 7; 0 for none.
int32_t PrimaryRank(int32_t id)
{
    // Strength is the row order and not the id: the Laser Cannon has id 6 but rank 4, while the
    // Proton Cannon has id 4 and rank 5.
    for (uint32_t kind = CItem::kBasicGun; kind <= CItem::kGuidedLasers; ++kind)
        if (kKinds[kind].weaponId == id)
            return static_cast<int32_t>(kind) + 1;
    return 0;
}

// value + amount, at most cap, computed so that no sum overflows.
int32_t AddCapped(int32_t value, int32_t amount, int32_t cap)
{
    // With a cap of 100, 90 + 25 gives 100. A value already above the cap is brought down to it.
    return static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(value) + amount, cap));
}

uint32_t White(int32_t alpha)
{
    // Puts the alpha in the top byte over full white, so 128 gives 0x80FFFFFF. The clamp keeps a
    // negative or too large alpha from wrapping round.
    return (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24) | 0x00FFFFFFu;
}
} // namespace

CItem::CItem()
{
    CItem::Reset();
}

int32_t CItem::GetType()
{
    return kTypeItem;
}

void CItem::Reset()
{
    CWorldObject::Reset();
    m_health = -1;
    m_age = 0.0f;
    m_permanent = 0;
}

void CItem::Init()
{
    CWorldObject::Init();
    // The kind must be set before Init: the animation is bound here, and a later change would
    // alter the effect but not the picture.
    m_animation.SetSprite(m_kind < kKindCount ? &Resources().Sprite(m_kind) : nullptr);
    // A random starting phase keeps neighbouring items from bobbing in step.
    m_hoverPhase = static_cast<float>(GameRandUnit());
}

bool CItem::Save(CGameFile* file)
{
    return CWorldObject::Save(file) && file->WriteU32(m_kind) && file->WriteI32(m_amount) &&
           file->WriteF32(m_age) && file->Write(&m_permanent, 1);
}

bool CItem::Load(CGameFile* file)
{
    // The kind is checked before anything can index a table with it. The age must be finite
    // because NaN is never greater than kLifeMs, and such an item would never expire.
    if (!CWorldObject::Load(file) || !file->ReadU32(m_kind) || m_kind >= kKindCount ||
        !file->ReadI32(m_amount) || m_amount < 0 || !file->ReadF32(m_age) || !std::isfinite(m_age))
    {
        m_kind = kBasicGun; // an item that failed its read never indexes a table
        return false;
    }
    return file->Read(&m_permanent, 1);
}

void CItem::RemoveFromLevel()
{
    if (m_pLevel != nullptr)
        m_pLevel->RemoveObject(this);
}

void CItem::Update()
{
    const double dt = FrameClock().FrameTimeMs();
    m_animation.Update();
    if (m_collected)
    {
        if (m_vanishCountdown <= 0)
        {
            // The level may delete the item in this call, so the return has to follow at once.
            RemoveFromLevel();
            return;
        }
        // Truncation takes off at least a millisecond in a running frame: 500 less 16.7 becomes
        // 483.
        m_vanishCountdown = TruncateToInt(m_vanishCountdown - dt);
        return;
    }

    CWorldObject* ship = m_pLevel != nullptr ? m_pLevel->GetPlayerShip() : nullptr;
    const float d = ship != nullptr ? m_pLevel->DistanceToPlayer(this) : 0.0f;
    // A ship whose health is -1 does not attract items, and HitTest refuses it too; near such a
    // ship the item goes on hovering.
    if (ship != nullptr && ship->m_health != -1 && d < kPullRange)
    {
        // Right on the ship there is no direction to pull in.
        if (d > 0.0f)
        {
            // Dividing by d makes the offset a direction, which leaves a speed of kPullRange - d
            // pixels per second. An item 30 pixels inside the range moves 0.48 pixels in a 16 ms
            // frame, and the pull grows as it comes closer.
            const double step = (kPullRange - d) * dt * kPerMs / d;
            m_x = static_cast<float>(m_x + (ship->m_x - m_x) * step);
            m_y = static_cast<float>(m_y + (ship->m_y - m_y) * step);
        }
    }
    else
    {
        // The sine is a speed and not an offset. At 2 radians per second and up to 10 pixels per
        // second, the item swings over about 10 pixels every 3.1 seconds.
        m_hoverPhase = static_cast<float>(m_hoverPhase + dt * kPerMs * kHoverRate);
        m_y = static_cast<float>(m_y + std::sin(m_hoverPhase) * dt * kPerMs * kHoverHeight);
    }

    if (!m_permanent)
        m_age = static_cast<float>(m_age + dt);
    // Expiry borrows the collected state without applying the effect. The zero countdown skips the
    // shrinking star, and the next update removes the item.
    if (m_age > kLifeMs)
    {
        m_age = kLifeMs;
        m_collected = 1;
        m_vanishCountdown = 0;
    }
}

void CItem::Draw()
{
    if (m_pLevel == nullptr)
        return;
    const double dt = FrameClock().FrameTimeMs();
    // The turn advances with drawing and not with Update, so the star also turns in frames that
    // draw the level without updating it.
    m_angle = static_cast<float>(m_angle + dt * kStarTurnPerMs);

    int32_t starAlpha = 255;
    float starScale = 2.0f;
    // Looks at the countdown alone, so it must stand at kVanishMs or more until the pickup, or a
    // waiting item would look half gone. 250 ms into the vanishing the star is down from scale 2.0
    // to 1.5.
    if (m_vanishCountdown < kVanishMs)
    {
        // The truncated countdown can be below zero, which would give a negative alpha.
        m_vanishCountdown = std::max(m_vanishCountdown, 0);
        starAlpha = m_vanishCountdown * 255 / kVanishMs;
        starScale = 2.0f - static_cast<float>(kVanishMs - m_vanishCountdown) * 0.002f;
    }
    int32_t itemAlpha = 255;
    // A collected item is left out, because the blink would overwrite the alpha of its vanishing
    // star.
    if (!m_collected && m_age > kBlinkFromMs)
    {
        // The cosine starts at 1, so the blinking sets in without a jump; its absolute value then
        // falls to zero and returns to full about every 1143 ms.
        starAlpha = TruncateToInt(std::fabs(std::cos((m_age - kBlinkFromMs) * kBlinkRate)) * 255.0f);
        itemAlpha = starAlpha;
    }

    const int32_t x = effects::ToScreen(m_x, m_pLevel->GetCameraX());
    const int32_t y = effects::ToScreen(m_y, m_pLevel->GetCameraY());
    if (CSprite* star = Resources().Sprite(kStarSprite).GetFrame(0))
    {
        // The star is drawn first to glow behind the item, and the normal blend mode is restored
        // before the item's own picture.
        SetBlendMode(BlendMode::Additive);
        star->DrawOffsetTransformed(x, y, m_angle, starScale, starScale, White(starAlpha));
        SetBlendMode(BlendMode::Normal);
    }
    if (!m_collected)
        if (CSprite* frame = m_animation.GetFrame())
            frame->DrawOffset(x, y, White(itemAlpha));
}

bool CItem::HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other)
{
    // Nothing but the player's ship can collect, and m_collected keeps a ship that stays in
    // contact from being paid twice.
    if (m_collected || m_pLevel == nullptr || other == nullptr || other != m_pLevel->GetPlayerShip() ||
        other->m_health == -1)
        return false;
    // Half the radius is used, so the ship has to come closer than for an ordinary contact: a
    // radius of 30 is tested as 15.
    if (!CWorldObject::HitTest(x, y, r / 2, out, other))
        return false;
    ApplyPickup();
    if (m_kind < kKindCount)
        Resources().Sound(kKinds[m_kind].sound).Play(1.0f);
    m_collected = 1;
    // Even a pickup answers false, so the caller does not treat the item as an obstacle.
    return false;
}

std::string CItem::PickupMessage(uint32_t kind, bool again, int32_t amount)
{
    if (kind >= kKindCount)
        return {};
    const KindInfo& info = kKinds[kind];
    std::string text = again && info.again != nullptr ? info.again : info.first;
    // The texts are this table's own; only the amount comes from outside, as digits.
    if (const size_t at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(amount));
    return text;
}

void CItem::ApplyPickup()
{
    if (m_pLevel == nullptr || m_kind >= kKindCount)
        return;
    CWorldObject* ship = m_pLevel->GetPlayerShip();
    IPlayerShipLink* link = m_pLevel->GetPlayerShipLink();
    if (ship == nullptr || link == nullptr)
        return;
    const KindInfo& info = kKinds[m_kind];
    const int32_t amount = std::max(m_amount, 0);
    bool again = false;
    switch (info.effect)
    {
    case Effect::Weapon:
    {
        const WeaponList list = info.list;
        const int32_t id = info.weaponId;
        if (list == WeaponList::Primary)
        {
            // A negative index means the ship lacks the weapon; after AddWeapon it means that none
            // was added, and the switch below is skipped.
            int32_t index = link->FindWeapon(list, id);
            again = index >= 0;
            if (again)
                link->UpgradeWeapon(list, index);
            else
                index = link->AddWeapon(list, id);
            const int32_t current = link->WeaponIdAt(list, link->GetCurrentWeapon(list));
            // Changes over only to a stronger gun: a ship firing the Sonic Pulser, rank 6, keeps
            // it when it picks up a Laser Cannon, rank 4. A current id that is no primary has rank
            // 0, so any primary replaces it.
            if (index >= 0 && PrimaryRank(id) > PrimaryRank(current))
                link->SetCurrentWeapon(list, index);
        }
        else
        {
            const int32_t cap = list == WeaponList::Secondary ? kSecondaryCap : kItemCap;
            // Only the current secondary takes rounds; an item is looked for in the whole list.
            int32_t index =
                list == WeaponList::Secondary ? link->GetCurrentWeapon(list) : link->FindWeapon(list, id);
            // The index is tested first, so WeaponIdAt is not asked about a missing entry.
            again = index >= 0 && link->WeaponIdAt(list, index) == id;
            if (again)
            {
                link->SetCurrentWeapon(list, index);
                link->SetAmmunition(list, index, AddCapped(link->GetAmmunition(list, index), amount, cap));
            }
            else if ((index = link->AddWeapon(list, id)) >= 0)
            {
                link->SetCurrentWeapon(list, index);
                // A newly added weapon starts with this item's amount, up to the cap, and not with
                // a sum.
                link->SetAmmunition(list, index, std::min(amount, cap));
            }
        }
        break;
    }
    case Effect::Repair:
        // HitTest has already turned away a ship with health -1; adding to that mark would make it
        // ordinary health.
        ship->m_health = AddCapped(ship->m_health, amount, kMaxHealth);
        if (ship->m_health > kSmokeStopsAbove && ship->GetSmokeTrail() != nullptr)
            ship->HandSmokeTrailToLeftovers();
        break;
    case Effect::Shield:
        link->SetShield(AddCapped(link->GetShield(), amount, kMaxShield));
        break;
    case Effect::Invulnerability:
        // Sets a fixed time whatever the amount; time left from an earlier shield is not added.
        link->SetInvulnerability(kInvulnerableMs);
        break;
    case Effect::Life:
        link->AddLives(1);
        break;
    case Effect::Score:
        // The score is credited before the pop-up is tried. If the spawn gives null or another
        // type, the cast gives null and only the display is lost.
        link->AddTotalScore(amount);
        if (auto* popUp =
                dynamic_cast<CScoreEarnedObject*>(m_pLevel->SpawnObject(kTypeScoreEarnedObject, m_x, m_y)))
            popUp->SetAmount(amount);
        break;
    }
    if (CHUD* hud = m_pLevel->GetHud())
        hud->ShowInfo(PickupMessage(m_kind, again, amount).c_str());
}

CClassResources& CItem::Resources()
{
    // Created on the first call and shared by all items.
    static CClassResources resources(kSprites, kSounds);
    return resources;
}

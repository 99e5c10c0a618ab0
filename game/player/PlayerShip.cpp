#include "game/player/PlayerShip.h"

#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/Weapon.h"

float CPlayerShip::s_shieldAngle = 0.0f;

CPlayerShip::CPlayerShip() = default;
CPlayerShip::~CPlayerShip() = default;

bool CPlayerShip::Damage(int32_t amount, Vec2* point, float force)
{
    return CWorldObject::Damage(amount, point, force);
}

void CPlayerShip::OnDestroyed()
{
    CWorldObject::OnDestroyed();
}

void CPlayerShip::Init()
{
    CWorldObject::Init();
}

int32_t CPlayerShip::GetType()
{
    return kTypePlayerShip;
}

void CPlayerShip::Update()
{
    UpdateHitFlash();
}

void CPlayerShip::Reset()
{
    CWorldObject::Reset();
    m_health = kStartHealth;
    m_hoverClock = 0.0f;
}

bool CPlayerShip::Load(CGameFile* file)
{
    return CWorldObject::Load(file);
}

void CPlayerShip::Draw() {}

bool CPlayerShip::HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other)
{
    return m_health != -1 && CWorldObject::HitTest(x, y, r, out, other);
}

void CPlayerShip::TurnLeft() {}
void CPlayerShip::TurnRight() {}
void CPlayerShip::Thrust() {}
void CPlayerShip::Reverse() {}
void CPlayerShip::SetHeading(float angle)
{
    if (m_health != -1)
        m_angle = angle;
}
void CPlayerShip::OnMouseButton(int32_t) {}
void CPlayerShip::Fire() {}
void CPlayerShip::UseItem() {}
void CPlayerShip::NextPrimary() {}
void CPlayerShip::NextItem() {}
void CPlayerShip::SelectPrimaryByKey(int32_t) {}
void CPlayerShip::DropHatch() {}
int32_t CPlayerShip::FindPrimary(int32_t) const
{
    return -1;
}
int32_t CPlayerShip::FindItem(int32_t) const
{
    return -1;
}
void CPlayerShip::SelectPrimary(int32_t) {}
void CPlayerShip::SelectItem(int32_t) {}
CWeapon* CPlayerShip::AddPrimary(CWeapon* weapon)
{
    delete weapon;
    return nullptr;
}
CWeapon* CPlayerShip::AddSecondary(CWeapon* weapon)
{
    delete weapon;
    return nullptr;
}
CWeapon* CPlayerShip::AddItem(CWeapon* weapon)
{
    delete weapon;
    return nullptr;
}
void CPlayerShip::ClearWeapons() {}
void CPlayerShip::StorePlayerState(CPlayerSettings&) const {}
bool CPlayerShip::BounceOffTiles(float, float, float, float)
{
    return false;
}
int32_t CPlayerShip::FrameForAngle(float)
{
    return 0;
}
float CPlayerShip::ResidualForAngle(float) const
{
    return 0.0f;
}
CClassResources& CPlayerShip::Resources()
{
    static CClassResources resources({});
    return resources;
}
void CPlayerShip::LoadFlameSprites() {}
CSprite* CPlayerShip::ShipFrame(int32_t)
{
    return nullptr;
}
CSprite* CPlayerShip::GlowFrame()
{
    return nullptr;
}
CSprite* CPlayerShip::SmokeFrame()
{
    return nullptr;
}
CSprite* CPlayerShip::FlameFrame()
{
    return nullptr;
}
CSprite* CPlayerShip::ShieldFrame()
{
    return nullptr;
}

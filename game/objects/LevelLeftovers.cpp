/*
 * Keeps adopted weapons and trails in two owning lists and runs them until each reports that it
 * has finished. Adoption prepares an item before storing it, Update steps and prunes both lists,
 * and Draw paints the weapons first and the trails over them. Reset empties both lists and also
 * serves the destructor.
 */
#include "game/objects/LevelLeftovers.h"

#include "game/objects/SmokeTrail.h"
#include "game/objects/WorldObjectTypes.h"

CLevelLeftovers::~CLevelLeftovers()
{
    CLevelLeftovers::Reset();
}

void CLevelLeftovers::AdoptWeapon(ILeftoverWeapon* weapon)
{
    if (weapon == nullptr)
        return;
    // Ownership passes here, so the caller must give up its pointer and adopt a weapon only once;
    // a second entry would delete it twice.
    weapon->HandOver(this);
    m_weapons.emplace_back(weapon);
}

void CLevelLeftovers::AdoptEmitter(std::unique_ptr<ISmokeTrail> trail)
{
    if (!trail)
        return;
    trail->Stop();
    m_trails.push_back(std::move(trail));
}

void CLevelLeftovers::Init() {}

int32_t CLevelLeftovers::GetType()
{
    return kTypeLevelLeftovers;
}

void CLevelLeftovers::Update()
{
    // Going backwards, an erase shifts only entries already updated: when index 1 of three goes,
    // the old index 2 moves to 1 and is not run again.
    for (size_t i = m_weapons.size(); i-- > 0;)
    {
        m_weapons[i]->Update();
        if (m_weapons[i]->IsSpent())
            m_weapons.erase(m_weapons.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (size_t i = m_trails.size(); i-- > 0;)
    {
        m_trails[i]->Update(m_x, m_y);
        if (m_trails[i]->IsEmpty())
            m_trails.erase(m_trails.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void CLevelLeftovers::Reset()
{
    while (!m_weapons.empty())
        m_weapons.pop_back();
    while (!m_trails.empty())
        m_trails.pop_back();
}

bool CLevelLeftovers::Save(CGameFile* /*file*/)
{
    return true;
}

bool CLevelLeftovers::Load(CGameFile* /*file*/)
{
    return true;
}

void CLevelLeftovers::Draw()
{
    for (const std::unique_ptr<ILeftoverWeapon>& weapon : m_weapons)
        weapon->Draw();
    for (const std::unique_ptr<ISmokeTrail>& trail : m_trails)
        trail->Draw();
}

#include "game/objects/LevelLeftovers.h"

#include "game/objects/SmokeTrail.h"
#include "game/objects/WorldObjectTypes.h"

CLevelLeftovers::~CLevelLeftovers()
{
    CLevelLeftovers::Reset();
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
    for (size_t i = m_trails.size(); i-- > 0;)
    {
        m_trails[i]->Update(m_x, m_y);
        if (m_trails[i]->IsEmpty())
            m_trails.erase(m_trails.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void CLevelLeftovers::Reset()
{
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
    for (const std::unique_ptr<ISmokeTrail>& trail : m_trails)
        trail->Draw();
}

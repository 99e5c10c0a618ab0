#include "game/player/ShipFlameEmitter.h"

CShipFlameEmitter::CShipFlameEmitter() = default;

void CShipFlameEmitter::Setup(CPlayerShip* owner, float mountX, float mountY, float angleOffset)
{
    m_pOwner = owner;
    m_mountX = mountX;
    m_mountY = mountY;
    m_angleOffset = angleOffset;
}

void CShipFlameEmitter::Update() {}
void CShipFlameEmitter::Update(double) {}
void CShipFlameEmitter::Draw(int32_t, int32_t, float) {}

void CShipFlameEmitter::Clear()
{
    for (SParticle& p : m_particles)
        p.alive = 0;
}

int32_t CShipFlameEmitter::CountAlive() const
{
    int32_t n = 0;
    for (const SParticle& p : m_particles)
        n += p.alive != 0 ? 1 : 0;
    return n;
}

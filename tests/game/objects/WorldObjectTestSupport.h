#pragma once

#include "engine/core/GameString.h"
#include "game/objects/LevelLeftovers.h"
#include "game/objects/SmokeTrail.h"
#include "game/objects/WorldObject.h"
#include "tests/game/objects/StubLevel.h"

#include <memory>
#include <string>
#include <vector>

namespace objecttest
{
// What the fake trails were asked to do, kept after they are deleted.
struct TrailLog
{
    std::vector<std::string> calls;
    int deleted = 0;
};

class FakeTrail : public ISmokeTrail
{
public:
    explicit FakeTrail(TrailLog& log) : m_log(log) {}
    ~FakeTrail() override { ++m_log.deleted; }
    void Setup(int32_t puffCount, uint32_t lifeMs, float interval, int32_t mode, bool spin,
               bool rise) override
    {
        m_log.calls.push_back("Setup " + std::to_string(puffCount) + " " + std::to_string(lifeMs) + " " +
                              std::to_string(interval) + " " + std::to_string(mode) + " " +
                              std::to_string(spin) + " " + std::to_string(rise));
    }
    void SetColour(uint32_t colour, uint32_t phaseMs) override
    {
        m_log.calls.push_back("SetColour " + std::to_string(colour) + " " + std::to_string(phaseMs));
    }
    void Update(float x, float y) override
    {
        m_log.calls.push_back("Update " + std::to_string(x) + " " + std::to_string(y));
        if (!m_active && m_puffUpdatesLeft > 0)
            --m_puffUpdatesLeft;
    }
    void Draw() override { m_log.calls.push_back("Draw"); }
    bool IsEmpty() const override { return m_puffUpdatesLeft == 0; }
    void Stop() override
    {
        m_active = false;
        m_log.calls.push_back("Stop");
    }

    int m_puffUpdatesLeft = 2; // updates after Stop until the last puff has faded

private:
    TrailLog& m_log;
    bool m_active = true;
};

// A level of plain lists: finds by name ignoring case, spawns and adds with the types
// it was taught, and records spawns.
class FakeLevel : public StubLevel
{
public:
    CWorldObject* FindObjectByName(const char* text) override
    {
        for (const std::unique_ptr<CWorldObject>& object : m_objects)
            if (object && object->m_name.EqualsNoCase(text))
                return object.get();
        return nullptr;
    }
    CWorldObject* SpawnObject(int32_t type, float x, float y) override
    {
        m_spawns.push_back(std::to_string(type) + " at " + std::to_string(x) + " " + std::to_string(y));
        return nullptr; // the effect classes are not in this fixture
    }
    void AddObject(CWorldObject* object, bool /*prepend*/) override
    {
        object->m_pLevel = this;
        m_objects.emplace_back(object);
    }
    std::unique_ptr<ISmokeTrail> NewSmokeTrail() override { return std::make_unique<FakeTrail>(m_trails); }

    TrailLog m_trails;
    std::vector<std::string> m_spawns;
    std::vector<std::unique_ptr<CWorldObject>> m_objects;
};

// A concrete object with a settable maximum health that counts its DoAction calls
// into a shared log.
class TestObject : public CWorldObject
{
public:
    explicit TestObject(int32_t maxHealth = 49, std::vector<std::string>* actions = nullptr)
        : m_maxHealth(maxHealth), m_actions(actions)
    {
    }
    bool DoAction() override
    {
        if (m_actions != nullptr)
            m_actions->push_back(m_name.Get() != nullptr ? m_name.Get() : "");
        return true;
    }
    int32_t GetType() override { return 7; }
    int32_t GetList() override { return 0; }
    int32_t GetTeam() override { return m_team; }
    int32_t GetMaxHealth() override { return m_maxHealth; }
    int32_t GetScoreValue() override { return m_scoreValue; }
    const char* GetName() override { return "Test Object"; }
    void Update() override { UpdateHitFlash(); }

    int32_t m_team = 1;
    int32_t m_scoreValue = 0;

private:
    int32_t m_maxHealth;
    std::vector<std::string>* m_actions;
};
} // namespace objecttest

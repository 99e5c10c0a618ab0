#pragma once

// A real level for the walkers and the bosses: a graphics layer on the recording device
// with an application whose art pack holds small made-up sprites under the names the
// walkers and the Egyptian monster load (the walk loop's frame count and rate as the
// game's art has them), a map of 32 x 32 open tiles that a test may wall in, a HUD and
// the frame clock at 20 ms.
#include "engine/app/ApplicationManager.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameFile.h"
#include "game/enemies/egyptian/EgMonster.h"
#include "game/enemies/walkers/Archanoid.h"
#include "game/enemies/walkers/Goliath.h"
#include "game/hud/HUD.h"
#include "game/level/Level.h"
#include "game/objects/GameRandom.h"
#include "game/objects/WorldObjectTypes.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/game/level/LevelTestSupport.h"
#include "tests/game/objects/EffectTestSupport.h"
#include "tests/game/objects/PickupTestSupport.h"
#include "tools/ArtPackWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace walkertest
{
using pickuptest::Ship;

// Little-endian bytes of a record as the layout tables give them.
class Bytes
{
public:
    Bytes& U8(uint8_t v)
    {
        m_bytes.push_back(v);
        return *this;
    }
    Bytes& U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    Bytes& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    Bytes& F32(float v)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        return U32(bits);
    }
    // The common record with empty names.
    Bytes& Common(int32_t type, int32_t health, float x, float y, float angle, int32_t kind, int32_t amount)
    {
        return U32(static_cast<uint32_t>(type))
            .I32(0)
            .I32(0)
            .I32(health)
            .F32(x)
            .F32(y)
            .F32(angle)
            .I32(kind)
            .I32(amount);
    }
    const std::vector<uint8_t>& Get() const { return m_bytes; }
    size_t Size() const { return m_bytes.size(); }

private:
    std::vector<uint8_t> m_bytes;
};

class WalkerFixture : public GraphicsFixture
{
protected:
    static constexpr double kFrameMs = 20.0;
    static constexpr int32_t kTiles = 32;

    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer();
        m_app = std::make_unique<CApplicationManager>(nullptr, true);
        tools::ArtPackWriter writer;
        using effecttest::MakeSprite;
        EXPECT_TRUE(writer.Add(MakeSprite("GoilathWalk", 16, 28, 14, true)));
        EXPECT_TRUE(writer.Add(MakeSprite("GoliathFire", 16, 10, 10, false)));
        EXPECT_TRUE(writer.Add(MakeSprite("Harpoon", 16, 8, 12, true)));
        for (const char* name :
             {"Eg_MnstrBody", "Eg_MnstrHead", "Eg_MnstrHeadCracked", "Eg_MnstrLeg1", "Eg_MnstrLeg2",
              "Eg_MnstrLegCracked", "Eg_MnstrRocket", "Eg_MnstrRocketCracked", "EG_MnstrNet"})
            EXPECT_TRUE(writer.Add(MakeSprite(name, 16, 1, 10, true)));
        EXPECT_TRUE(writer.Add(MakeSprite("Eg_MnstrBTenta", 16, 4, 8, true)));
        const std::string path = dir.File("walkers.mvt");
        EXPECT_TRUE(writer.Write(path));
        ASSERT_TRUE(m_app->m_artPack.Open(path.c_str(), "rb"));
        CGoliath::LoadSprites();
        CArchanoid::LoadSprites();
        CEgMonster::LoadSprites();
        CEgMonsterNet::LoadSprites();
        ASSERT_TRUE(SetSolid([](int32_t, int32_t) { return false; }));
        m_level.SetHud(&m_hud);
        FrameClock().SetFrameTimeMs(kFrameMs);
        SeedGameRand(1);
    }
    void TearDown() override
    {
        m_level.Clear();
        m_level.SetHud(nullptr);
        CGoliath::UnloadResources();
        CArchanoid::UnloadResources();
        CEgMonster::UnloadResources();
        CEgMonsterNet::UnloadResources();
        FrameClock().SetFrameTimeMs(0.0);
        m_app.reset();
        GraphicsFixture::TearDown();
    }

    bool SetSolid(const leveltest::SolidRule& solid)
    {
        return leveltest::LoadMap(m_level, dir, kTiles, kTiles, solid);
    }
    // An object of type from the factory at (x, y) and angle, at the end of list 0 and
    // initialised, as the level starts it.
    template <class T> T& Place(int32_t type, float x, float y, float angle = 0.0f)
    {
        CWorldObject* object = m_level.CreateObject(type);
        EXPECT_NE(object, nullptr);
        object->m_x = x;
        object->m_y = y;
        object->m_angle = angle;
        m_level.AddObject(object, false);
        object->Init();
        return *dynamic_cast<T*>(object);
    }
    Ship& AddShip(float x, float y)
    {
        auto* ship = new Ship(x, y);
        m_level.AddObject(ship, false);
        return *ship;
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_level.Update(kFrameMs);
    }
    std::vector<CWorldObject*> OfType(int32_t type) const
    {
        std::vector<CWorldObject*> found;
        for (int32_t list = 0; list < CLevel::kListCount; ++list)
            for (CWorldObject* object : leveltest::ListObjects(m_level, list))
                if (object->GetType() == type)
                    found.push_back(object);
        return found;
    }
    bool InLevel(const CWorldObject* object) const
    {
        for (CWorldObject* o : leveltest::ListObjects(m_level, 0))
            if (o == object)
                return true;
        return false;
    }
    // The bytes object saves.
    std::vector<uint8_t> Saved(CWorldObject& object)
    {
        const std::string path = dir.File("saved.rec");
        {
            CGameFile file(path.c_str(), "wb");
            EXPECT_TRUE(object.Save(&file));
        }
        const std::string text = testsupport::TempDir::ReadAll(path);
        return std::vector<uint8_t>(text.begin(), text.end());
    }
    // An object of type read from bytes (without their type word), or null when the read
    // fails; also whether the whole record was read.
    std::unique_ptr<CWorldObject> Loaded(int32_t type, const std::vector<uint8_t>& bytes,
                                         bool* whole = nullptr)
    {
        const std::string path = dir.File("load.rec");
        testsupport::TempDir::WriteAll(path, std::string(bytes.begin() + 4, bytes.end()));
        std::unique_ptr<CWorldObject> object(m_level.CreateObject(type));
        CGameFile file(path.c_str(), "rb");
        if (!object->Load(&file))
            return nullptr;
        if (whole != nullptr)
            *whole = file.BytesLeft() == 0;
        return object;
    }

    std::unique_ptr<CApplicationManager> m_app;
    CLevel m_level;
    CHUD m_hud;
};
} // namespace walkertest

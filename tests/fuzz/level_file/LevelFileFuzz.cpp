// Fuzz target for the level-file reader: any bytes as a level file, read against a small
// art pack with the tile image "A", with objects of four made-up classes (a ship of type
// 0, a mine of type 9 that appends one word, a path follower of type 12 with its patrol
// route, an effect of type 52) and the game's own gates, gate buttons, swingers, hummers,
// walkers, the Egyptian monster with its net, turrets, flamer, orbiter, fighter and jumper,
// the Space turrets and flyers, rockets and released packs; every other id makes nothing.
// A level that reads writes back a file that reads again into the same lists and
// statistics; a few frames and a draw on what was read, and on what a failed read left,
// stay in bounds.
#include "engine/core/GameException.h"
#include "engine/core/GameFile.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/MVNISpritePack.h"
#include "game/enemies/walkers/PathFollower.h"
#include "game/level/Level.h"
#include "game/level/WorldObjectFactory.h"
#include "game/objects/WorldObject.h"
#include "game/objects/WorldObjectTypes.h"
#include "platform/render/RecordingRenderDevice.h"
#include "tests/support/FuzzArtPack.h"
#include "tests/support/FuzzInputFile.h"
#include "tools/ArtPackWriter.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

class FuzzObject : public CWorldObject
{
public:
    FuzzObject(int32_t type, int32_t list, int32_t team) : m_type(type), m_list(list), m_team(team) {}
    int32_t GetType() override { return m_type; }
    int32_t GetList() override { return m_list; }
    int32_t GetTeam() override { return m_team; }
    int32_t GetMaxHealth() override { return 30; }
    const char* GetName() override { return "Fuzz"; }
    int32_t GetScoreValue() override { return 10; }
    void Update() override { UpdateHitFlash(16.0); }
    bool Save(CGameFile* file) override
    {
        return CWorldObject::Save(file) && (m_type != 9 || file->WriteI32(m_extra));
    }
    bool Load(CGameFile* file) override
    {
        return CWorldObject::Load(file) && (m_type != 9 || file->ReadI32(m_extra));
    }

private:
    int32_t m_type, m_list, m_team;
    int32_t m_extra = 0;
};

// A flying enemy as the worlds make them: the base's flight, route and record.
class FuzzFollower : public CPathFollower
{
public:
    int32_t GetType() override { return 12; }
    int32_t GetList() override { return 0; }
    int32_t GetTeam() override { return 1; }
    int32_t GetMaxHealth() override { return 30; }
    const char* GetName() override { return "Fuzz follower"; }
    int32_t GetScoreValue() override { return 10; }
};

CWorldObject* MakeObject(int32_t type)
{
    switch (type)
    {
    case 0:
        return new FuzzObject(0, 0, 0);
    case 9:
        return new FuzzObject(9, 0, 1);
    case 12:
        return new FuzzFollower();
    case 52:
        return new FuzzObject(52, 2, 2);
    case kTypeEgGate:
    case kTypeEgGateButton:
    case kTypeEgHummer:
    case kTypeEgSwinger:
    case kTypeSpHummer:
    case kTypeSpGate:
    case kTypeSpGateButton:
    case kTypeSpSwinger:
    case kTypeUnHummer:
    case kTypeUnSwinger:
    case kTypeUnGate:
    case kTypeUnGateButton:
    case kTypeGoliath:
    case kTypeArchanoid:
    case kTypeEgMonster:
    case kTypeEgMonsterNet:
    case kTypeSpRotatingCannon:
    case kTypeSpFlameThrower:
    case kTypeSpFighter:
    case kTypeSpScanner:
    case kTypeSpOrbiter:
    case kTypeSpMinesShip:
    case kTypeSpSecurityLaser:
    case kTypeRocket:
    case kTypeHeatSeekingRocket:
    case kTypeLaserGuidedRocket:
    case kTypeHeatSeekingNukes:
    case kTypeItemRocketPack:
    case kTypeItemNukeBomb:
    case kTypeItemMinesPack:
    case kTypeEgPhotonTurret:
    case kTypeEgRocketLauncher:
    case kTypeEgFlamer:
    case kTypeEgOrbiter:
    case kTypeEgFighter:
    case kTypeEgJumper:
        return CreateWorldObject(type);
    default:
        return nullptr;
    }
}

MVNISpritePack& Pack()
{
    static MVNISpritePack* pack = []
    {
        tools::ArtPackWriter writer;
        tools::ArtSprite sprite;
        sprite.entryName = "Art\\A";
        sprite.spriteName = "A";
        tools::ArtFrame frame;
        frame.texture.name = "A";
        frame.texture.width = frame.texture.height = 4;
        frame.texture.argb.assign(16, 0xFF808080u);
        sprite.frames.push_back(frame);
        writer.Add(sprite);
        const std::vector<uint8_t> bytes = writer.Build();
        static const testsupport::FuzzInputFile file("level_file_fuzz.mvt", bytes.data(), bytes.size());
        auto* opened = new MVNISpritePack(true);
        Check(file.Written() && opened->Open(file.Path(), "rb"));
        return opened;
    }();
    return *pack;
}

bool LoadFile(CLevel& level, const char* path)
{
    try
    {
        CGameFile file(path, "rb");
        return level.Load(&file, &Pack());
    }
    catch (const QTRGameException&)
    {
        return false; // a wrong version (or a background the pack lacks) is fatal by design
    }
}

void Exercise(CLevel& level)
{
    // Followers plan over the map and keep their routes on it once initialised.
    for (CWorldObject* object = level.GetListHead(0); object != nullptr; object = object->m_pNext)
        if (dynamic_cast<FuzzFollower*>(object) != nullptr)
        {
            try
            {
                object->Init();
            }
            catch (const QTRGameException&)
            {
                // an action target naming no object is fatal by design
            }
        }
    for (int frame = 0; frame < 3; ++frame)
        level.Update(16.0);
    level.Draw();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CGraphicsLayer& layer = testsupport::FuzzGraphicsLayer();
    testsupport::FuzzRecording().ClearLog();
    const testsupport::FuzzInputFile input("level_file_fuzz.mvl", data, size);
    const testsupport::FuzzInputFile output("level_file_fuzz.out", nullptr, 0);
    if (!input.Written() || !output.Written())
        return 0;

    CLevel level;
    level.SetObjectFactory(&MakeObject);
    if (LoadFile(level, input.Path()))
    {
        Check(level.m_world >= 0 && level.m_world < CLevel::kWorldCount);
        {
            CGameFile file(output.Path(), "wb");
            Check(level.Save(&file));
        }
        CLevel again;
        again.SetObjectFactory(&MakeObject);
        Check(LoadFile(again, output.Path()));
        for (int32_t list = 0; list < CLevel::kListCount; ++list)
            Check(again.CountList(list) == level.CountList(list));
        for (CWorldObject *a = level.GetListHead(0), *b = again.GetListHead(0); a != nullptr && b != nullptr;
             a = a->m_pNext, b = b->m_pNext)
            if (a->GetPath() != nullptr)
                Check(b->GetPath() != nullptr && b->GetPath()->Count() == a->GetPath()->Count());
        Check(again.m_levelScore == level.m_levelScore && again.m_enemiesAtStart == level.m_enemiesAtStart &&
              again.m_fourthStatistic == level.m_fourthStatistic && again.m_world == level.m_world);
        Check((again.GetPlayerShip() == nullptr) == (level.GetPlayerShip() == nullptr));
    }
    Exercise(level);
    level.Clear();
    layer.ReleaseTextures();
    return 0;
}

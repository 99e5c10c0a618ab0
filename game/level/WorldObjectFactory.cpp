#include "game/level/WorldObjectFactory.h"

#include "game/objects/Debris.h"
#include "game/objects/Explosions.h"
#include "game/objects/InfoBarTriggerObject.h"
#include "game/objects/NukeExplosion.h"
#include "game/objects/ScoreEarnedObject.h"
#include "game/objects/WorldObject.h"
#include "game/objects/WorldObjectTypes.h"

#include <array>

namespace
{
using Creator = CWorldObject* (*)();

template <class T> CWorldObject* Create()
{
    return new T();
}

// One line per class: creators[id] = &Create<CClass>; (and its header included above).
// An id without a creator makes nothing, like an id outside the table.
constexpr std::array<Creator, kWorldObjectTypeCount> MakeCreators()
{
    std::array<Creator, kWorldObjectTypeCount> creators{};
    creators[kTypeSmallExplosion] = &Create<CSmallExplosion>;
    creators[kTypeMediumExplosion] = &Create<CMediumExplosion>;
    creators[kTypeHeavyExplosion] = &Create<CHeavyExplosion>;
    creators[kTypeNukeExplosion] = &Create<CNukeExplosion>;
    creators[kTypeDebris] = &Create<CDebris>;
    creators[kTypeInfoBarTriggerObject] = &Create<CInfoBarTriggerObject>;
    creators[kTypeScoreEarnedObject] = &Create<CScoreEarnedObject>;
    return creators;
}

constexpr std::array<Creator, kWorldObjectTypeCount> kCreators = MakeCreators();
} // namespace

CWorldObject* CreateWorldObject(int32_t type)
{
    if (type < 0 || type >= kWorldObjectTypeCount || type == kTypeLevelLeftovers)
        return nullptr;
    const Creator create = kCreators[static_cast<size_t>(type)];
    if (create == nullptr)
        return nullptr;
    CWorldObject* object = create();
    object->Reset();
    return object;
}

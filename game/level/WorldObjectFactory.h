#pragma once

#include <cstdint>

class CWorldObject;

// A new object of the class of type id, owned by the caller, after its Reset: in no
// list, without a level and not initialised yet. Null, with no side effect, for the
// leftovers holder's id 57, for ids outside 0-62 and for ids whose class this build
// does not have; callers that take an id from a file fail their load on null.
CWorldObject* CreateWorldObject(int32_t type);

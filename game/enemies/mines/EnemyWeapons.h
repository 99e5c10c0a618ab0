#pragma once

#include <cstdint>

class CWeapon;

// The weapon factory as the enemies use it: a new weapon of weapon id 1-22, owned by the
// caller, who attaches it. It makes everything CreateWeapon makes and the mine layer
// (id 20) besides, which sits with the mines it lays; null where CreateWeapon gives null.
CWeapon* CreateEnemyWeapon(int32_t id);

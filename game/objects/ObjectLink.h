#pragma once

#include "game/objects/WorldObject.h"

#include <memory>

// A reference to a world object that reads null once the object is deleted, for links
// between level objects whose ends die in either order (a rocket and the ship that fired
// it). Copyable; owns nothing. Main thread only.
class CObjectLink
{
public:
    CObjectLink() = default;
    explicit CObjectLink(CWorldObject* object) { Set(object); }

    void Set(CWorldObject* object)
    {
        m_pObject = object;
        m_token = object != nullptr ? object->LifeToken() : std::weak_ptr<const void>();
    }
    void Clear() { Set(nullptr); }
    // The object while it lives; null when none was set or it has been deleted.
    CWorldObject* Get() const { return m_token.expired() ? nullptr : m_pObject; }
    // Whether object is the linked one and still alive.
    bool Is(const CWorldObject* object) const { return object != nullptr && object == Get(); }

private:
    CWorldObject* m_pObject = nullptr;
    std::weak_ptr<const void> m_token;
};

#pragma once

#include <algorithm>
#include <vector>

// The process-wide list of every live object of one sound class. It is made on first
// use and never destroyed, so that objects with static storage (class-wide sounds) may
// join and leave it before main and after the sound layer is gone.
template <typename T> class CSoundList
{
public:
    static std::vector<T*>& Items()
    {
        static std::vector<T*>* items = new std::vector<T*>();
        return *items;
    }
    static void Add(T* item) { Items().push_back(item); }
    static void Remove(T* item)
    {
        std::vector<T*>& items = Items();
        items.erase(std::remove(items.begin(), items.end(), item), items.end());
    }
    static bool Contains(const T* item)
    {
        const std::vector<T*>& items = Items();
        return std::find(items.begin(), items.end(), item) != items.end();
    }
};

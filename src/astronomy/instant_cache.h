#pragma once
#include <cstdint>
#include <cstring>

// The last few results of a pure function of one instant, keyed by the instant's exact bits.
// A rising or setting interpolates over the day before, the day and the day after, so a run
// of consecutive days asks for every position three times; a hit returns the very value the
// function gave, so results do not depend on whether the cache was used.
// One cache per thread: the caller declares it thread_local, or calls through CachedAt.
template <typename Value, int Size>
class TInstantCache {
public:
    template <typename Compute>
    Value Get(double instant, Compute compute)
    {
        std::uint64_t key = 0;
        std::memcpy(&key, &instant, sizeof key);
        for (int i = 0; i < FCount; ++i)
            if (FKeys[i] == key)
                return FValues[i];
        const int slot = FNext;
        FValues[slot] = compute(instant);
        FKeys[slot] = key;
        FNext = (FNext + 1) % Size;
        if (FCount < Size)
            ++FCount;
        return FValues[slot];
    }

private:
    std::uint64_t FKeys[Size] = {};
    Value FValues[Size] = {};
    int FCount = 0;
    int FNext = 0;
};

// Compute(instant) through a cache of its last eight results, one cache per function and thread.
template <auto Compute>
auto CachedAt(double instant)
{
    thread_local TInstantCache<decltype(Compute(instant)), 8> cache;
    return cache.Get(instant, Compute);
}

#pragma once

#include <cstdint>

// The tracked video memory: bytes held now by the back buffer and the textures, and
// the most ever held. Counted in 32 bits, unsigned. Any thread (the loading thread
// makes textures too).
void VideoMemoryAdd(uint32_t bytes);
void VideoMemoryRemove(uint32_t bytes);
uint32_t VideoMemoryUsed();
uint32_t VideoMemoryPeak();
// Both counts to 0 (tests).
void VideoMemoryReset();

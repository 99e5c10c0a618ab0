#pragma once

namespace platform
{
class ISpriteBatch;
}

// The one sprite batch every picture is drawn through, on the graphics layer's device.
// It is made by the first draw that asks for it, and freed by a device reset and by
// the graphics layer's release, so the next draw makes it again. Main thread only.

// The batch as it is now; null when none exists.
platform::ISpriteBatch* SharedSpriteBatch();
// The batch, made when there is none: a failure traces "Creating Sprite Failed." with
// the source name "MVSprite" and creationTraceLine, and in every case
// "CSprite:: D3DX8Sprite Created!\r\n" is logged. Null when there still is none (no
// device, or the creation failed).
platform::ISpriteBatch* AcquireSharedSpriteBatch(int creationTraceLine);
// Frees the batch (before the device is reset or released).
void ReleaseSharedSpriteBatch();

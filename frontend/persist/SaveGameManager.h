#pragma once

#include "engine/core/GameString.h"
#include "frontend/persist/SaveSlot.h"

#include <cstdint>
#include <functional>

class CBmpImage;
class CGameFile;

// The eight save slots of the game, saved and loaded together: slots 0-6 are the
// player's saves, slot 7 the automatic save after a completed level (it names no game
// file that exists; loading it opens the world map). Each menu that shows or writes
// the slots owns one manager and sets m_folder to the save folder (see
// GetSaveGameFolder) before the first LoadAll. For slot n the folder holds "slot<n>.dat"
// (the slot file, see CSaveSlot), "screenshot<n>.dat" (the BMP the thumbnail is made
// from, written by whoever saves the game) and the saved game "game<n>.dat".
// Main thread only (thumbnails are textures of the graphics layer).
class CSaveGameManager
{
public:
    static constexpr int32_t kSlotCount = 8;
    static constexpr int32_t kAutoSaveSlot = 7;
    static constexpr int32_t kThumbnailWidth = 256;
    static constexpr int32_t kThumbnailHeight = 192;
    // The art-pack picture of a slot without a game.
    static constexpr const char* kEmptySaveSprite = "EmptySave";

    CSaveGameManager() = default;
    // As Clear.
    ~CSaveGameManager();
    CSaveGameManager(const CSaveGameManager&) = delete;
    CSaveGameManager& operator=(const CSaveGameManager&) = delete;

    // Every slot empty, with default player settings and no thumbnail.
    void Clear();

    // Writes the slot file of every slot that is not empty, in slot order; empty slots
    // leave their old files alone. Each file is replaced whole or not at all: a slot
    // whose file cannot be written keeps its previous file byte for byte, the other
    // slots are still written, and the result is false. A folder where no file can be
    // made is fatal ("Unable to open slot to save!").
    bool SaveAll();
    // Reads all eight slots. A slot without a slot file, or whose file cannot be read
    // (short, damaged), becomes empty with the "EmptySave" picture (a missing sprite is
    // fatal); the other slots load as usual. A full slot's thumbnail is a new 256 x 192
    // picture of its screenshot, black when there is no readable screenshot; a texture
    // that cannot be made is fatal ("Unable to create Static Texture!"). False when some
    // slot file existed but could not be read; every slot is loaded either way.
    bool LoadAll();
    // Saves one slot with the files of its game, whole or not at all: the saved game
    // (what writeGame writes; no game file when it is empty), the screenshot (a BMP of
    // the picture) and the slot file of m_slots[slot]. Each is written beside its old
    // file first; only when all of them were written whole are they put in place, the
    // slot file last. So a save that fails leaves the slot's old files byte for byte
    // and answers false, with what failed in the log. The other slots' files are not
    // touched.
    bool SaveSlot(int32_t slot, const std::function<bool(CGameFile&)>& writeGame,
                  const CBmpImage& screenshot);

    // "<folder>\slot<n>.dat", "<folder>\screenshot<n>.dat", "<folder>\game<n>.dat".
    CGameString SlotFilePath(int32_t slot) const;
    CGameString ScreenshotPath(int32_t slot) const;
    CGameString GameFilePath(int32_t slot) const;
    // "game<n>.dat": the name a slot stores for its saved game.
    static CGameString GameFileName(int32_t slot);

    CSaveSlot m_slots[kSlotCount];
    // Without a trailing separator.
    CGameString m_folder;

private:
    void MakeEmpty(CSaveSlot& slot);
    void MakeThumbnail(int32_t slot);
    CGameString FolderFile(const char* stem, int32_t slot) const;
};

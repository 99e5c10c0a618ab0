/*
 * Saves and loads the slots as numbered files in m_folder, which every path here is built from.
 * Writing goes through CSafeGameFile: SaveAll commits each slot file on its own, while SaveSlot
 * finishes all the files of one save before it commits the first. LoadAll goes the other way: it
 * reads each slot file into m_slots, then builds the thumbnail from the screenshot beside it, or
 * shows the empty picture when the slot file gives nothing usable.
 */
#include "frontend/persist/SaveGameManager.h"

#include "engine/core/GameException.h"
#include "engine/core/GameFile.h"
#include "engine/core/GameLog.h"
#include "engine/core/SafeGameFile.h"
#include "engine/graphics/Sprite.h"
#include "frontend/persist/BmpImage.h"
#include "platform/render/RenderTexture.h"

#include <memory>
#include <string>
#include <vector>

CSaveGameManager::~CSaveGameManager()
{
    Clear();
}

void CSaveGameManager::Clear()
{
    // Uses the slot's own MakeEmpty, which loads nothing; the manager's MakeEmpty would load the
    // placeholder picture, which is no use in the destructor.
    for (CSaveSlot& slot : m_slots)
        slot.MakeEmpty();
}

// With the folder "Saves", stem "slot" and slot 3 this gives "Saves\slot3.dat". A null folder text
// is replaced by "", because building a std::string from null is undefined. The slot number is not
// checked here.
CGameString CSaveGameManager::FolderFile(const char* stem, int32_t slot) const
{
    // "<folder>\<stem><slot>.dat"
    const std::string path = std::string(m_folder.Get() != nullptr ? m_folder.Get() : "") + "\\" + stem +
                             std::to_string(slot) + ".dat";
    return CGameString(path.c_str());
}

CGameString CSaveGameManager::SlotFilePath(int32_t slot) const
{
    return FolderFile("slot", slot);
}

CGameString CSaveGameManager::ScreenshotPath(int32_t slot) const
{
    return FolderFile("screenshot", slot);
}

CGameString CSaveGameManager::GameFilePath(int32_t slot) const
{
    return FolderFile("game", slot);
}

// Must stay in step with GameFilePath, which is where SaveSlot writes the game: the same name, but
// without the folder.
CGameString CSaveGameManager::GameFileName(int32_t slot)
{
    return CGameString(("game" + std::to_string(slot) + ".dat").c_str());
}

bool CSaveGameManager::SaveAll()
{
    bool saved = true;
    for (int32_t i = 0; i < kSlotCount; ++i)
    {
        CSaveSlot& slot = m_slots[i];
        if (slot.m_empty)
            continue;
        CSafeGameFile file;
        if (!file.Open(SlotFilePath(i).Get(), "wb"))
            GAME_FATAL("SaveGameManager", 91, "Unable to open slot to save!");
        // The new file replaces the old one only when all of it was written.
        if (!file.Commit(slot.Write(file)))
        {
            LogLinef("Slot %d Not Saved: %s!\n", i, file.FailureText().c_str());
            saved = false;
        }
    }
    return saved;
}

bool CSaveGameManager::SaveSlot(int32_t slot, const std::function<bool(CGameFile&)>& writeGame,
                                const CBmpImage& screenshot)
{
    // Checked before m_slots is indexed or a file is opened; with eight slots, 8 is already
    // refused.
    if (slot < 0 || slot >= kSlotCount)
        return false;
    CSafeGameFile game;
    CSafeGameFile picture;
    CSafeGameFile slotFile;
    // Everything is written and flushed before anything replaces an old file.
    const char* failed = nullptr;
    CSafeGameFile* failedFile = nullptr;
    // Writes one file without putting it in place. After the first failure the later calls return
    // at once, so failed and failedFile keep naming the file that caused it. The writer runs only
    // if the file opened, and its result goes to Finish.
    auto stage = [&](CSafeGameFile& file, const CGameString& path, const char* what, auto&& write)
    {
        if (failed != nullptr)
            return;
        if (!file.Open(path.Get(), "wb") || !file.Finish(write(file)))
        {
            failed = what;
            failedFile = &file;
        }
    };
    // Calling an empty std::function throws, so the game file is left out here, and the commit
    // loop below must skip it too because it was never opened.
    if (writeGame)
        stage(game, GameFilePath(slot), "game file", writeGame);
    stage(picture, ScreenshotPath(slot), "screenshot",
          [&](CGameFile& file) { return screenshot.Write(file); });
    stage(slotFile, SlotFilePath(slot), "slot file",
          [&](CGameFile& file) { return m_slots[slot].Write(file); });
    if (failed == nullptr)
    {
        // LoadAll decides from the slot file alone whether a slot is full, so that file is
        // committed after the two it goes with.
        for (CSafeGameFile* file : {&game, &picture, &slotFile})
        {
            if (file == &game && !writeGame)
                continue;
            if (!file->Commit())
            {
                failed = file == &game ? "game file" : file == &picture ? "screenshot" : "slot file";
                failedFile = file;
                break;
            }
        }
    }
    if (failed == nullptr)
        return true;
    LogLinef("Game Not Saved In Slot %d: the %s: %s!\n", slot, failed,
             failedFile->FailureText().empty() ? "it could not be written"
                                               : failedFile->FailureText().c_str());
    return false;
}

void CSaveGameManager::MakeEmpty(CSaveSlot& slot)
{
    // This order matters: the slot's MakeEmpty releases the thumbnail, so a placeholder loaded
    // before it would be lost.
    slot.MakeEmpty();
    slot.m_thumbnail.Load(kEmptySaveSprite, -1, -1);
}

bool CSaveGameManager::LoadAll()
{
    bool allRead = true;
    for (int32_t i = 0; i < kSlotCount; ++i)
    {
        CSaveSlot& slot = m_slots[i];
        CGameFile file;
        // A slot whose file does not open counts as unused, not as an error, so allRead stays
        // true.
        if (!file.Open(SlotFilePath(i).Get(), "rb"))
        {
            MakeEmpty(slot);
            continue;
        }
        // A damaged slot is shown as empty rather than offered half read.
        if (!slot.Read(file))
        {
            MakeEmpty(slot);
            allRead = false;
            continue;
        }
        MakeThumbnail(i);
    }
    return allRead;
}

void CSaveGameManager::MakeThumbnail(int32_t slot)
{
    CMVSprite& thumbnail = m_slots[slot].m_thumbnail;
    thumbnail.Release();
    // The unique_ptr owns the frame until the thumbnail takes it at the end.
    auto frame = std::make_unique<CSprite>();
    if (!frame->CreateEmpty(kThumbnailWidth, kThumbnailHeight, platform::PixelFormat::X8R8G8B8))
        GAME_FATAL("SaveGameManager", 63, "Unable to create Static Texture!");

    CBmpImage screenshot;
    CGameFile file;
    platform::IRenderTexture* texture = frame->GetDeviceTexture();
    platform::LockedRect locked;
    // The lock comes last in the chain, so the texture is locked only when there is a picture to
    // copy, and the unlock at the end of the block always matches it.
    if (file.Open(ScreenshotPath(slot).Get(), "rb") && screenshot.Read(file) &&
        !platform::RenderFailed(texture->LockRect(0, locked, 0)))
    {
        const std::vector<uint32_t> pixels = screenshot.Scaled(kThumbnailWidth, kThumbnailHeight);
        for (int32_t y = 0; y < kThumbnailHeight; ++y)
        {
            // Texture rows are pitch bytes apart, which may be more than the 1024 bytes that 256
            // pixels take, so each row's address is worked out from the pitch.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) +
                                                    static_cast<ptrdiff_t>(y) * locked.pitch);
            // The scaled pixels are packed without gaps: x 10, y 2 is index 2 * 256 + 10 = 522.
            // The OR makes the top byte FF whatever the picture holds there.
            for (int32_t x = 0; x < kThumbnailWidth; ++x)
                row[x] =
                    0xFF000000u | pixels[static_cast<size_t>(y) * kThumbnailWidth + static_cast<size_t>(x)];
        }
        texture->UnlockRect(0);
    }
    thumbnail.m_pFirstFrame = frame.release();
    thumbnail.m_frameCount = 1;
}

#pragma once

#include "engine/app/AppScreen.h"
#include "engine/core/GameFile.h"
#include "engine/core/GameString.h"
#include "engine/input/InputRecorder.h"
#include "game/hud/FontImpact.h"
#include "game/level/Level.h"
#include "game/player/PlayerSettings.h"

#include <cstdint>
#include <string>

class CHUD;
class CPlayerShip;
class IDemoHost;

// The attract mode: replays recorded play from the demo file, block after block in a
// loop, until a key or a mouse button fades it out. A block is a level (the level-file
// format), the player's record (its file form) and a recording of the eight bound
// controls and of the ship's position (the input recorder's form); a file position at
// the file's end after a block starts the file again, so the blocks repeat forever.
//
// The recording's controls drive the ship through the same operations the keyboard
// uses, with the user's current bindings; every sample puts the ship back where and as
// it was recorded, so play that drifts from the recording is pulled back to it.
//
// A file that cannot be opened, and a block that cannot be read whole or holds values
// play cannot use, are logged with what failed: Open then returns false and the main
// menu stays; a later block that fails ends the replay as a key would, without the fade.
//
// The HUD is the game's one HUD, lent by the application and not owned. Blocks are read
// on the loading thread while the main thread shows the loading spinner; everything
// else runs on the main thread.
class CDemoManager final : public CAppScreen
{
public:
    static constexpr const char* kDemoFile = "Data\\Demo\\DemoFile.dat";
    static constexpr const char* kLoadingSpriteName = "LoadingCD";
    static constexpr float kFadeMs = 2000.0f;
    static constexpr uint32_t kBlockBackground = 0xFF646464; // opaque grey
    static constexpr float kListenerZ = -200.0f;
    static constexpr int kKeySlow = 30;     // A: held, the replay runs slower
    static constexpr int kSlowSleepMs = 35; // after each present while it is held
    // Every block's play starts its random sequence from the seed its recording was made
    // with, so that what the recording did not steer (enemies, sparks) goes as it went.
    static constexpr uint32_t kRandomSeed = 1;
    // A recording that ends before its closing fade could run would start the next
    // block on every pass: such a recording is refused with its block.
    static constexpr uint32_t kShortestRecordingMs = 2000;

    CDemoManager();
    ~CDemoManager() override;
    CDemoManager(const CDemoManager&) = delete;
    CDemoManager& operator=(const CDemoManager&) = delete;

    void SetHost(IDemoHost* host) { m_pHost = host; }
    void SetHud(CHUD* hud) { m_pHud = hud; }

    // Clears the screen to black and presents, opens the demo file at path and reads
    // its first block behind the loading spinner. False, logged, when the file cannot be
    // opened or its first block cannot be used; nothing of it stays loaded then.
    bool Open(const char* path);
    // Reads the next block behind the loading spinner. False, logged, with the block's
    // level cleared and the HUD's resources released, when it cannot be used.
    bool LoadNextBlock();
    // The loading thread's work: the block read at the file's position, then, when it can
    // be used, the fonts, the HUD's and the level's resources loaded.
    static void LoadBlockThreadProc(void* demo);
    // Starts the loaded block: its level, a fresh frame time, " LEVEL n ", and playback
    // from the recording's start with the controls stamped 0 already down.
    void Start();

    // The replay's frame: the frame's recorded controls, the recorder's clock, the
    // ship's correction, the level and the HUD; the end of a block, and of the replay.
    void Update() override;
    // The level and the HUD; nothing once the closing fade is over.
    void Draw() override;
    // Everything a block loaded released, the player record back to its defaults and
    // the file closed; harmless when nothing is loaded.
    void Release();

    // Any key or mouse button ends the replay with a fade.
    void OnKeyDown(int key) override;
    void OnMouseButtonDown(int button) override;

    // The recorded control's operations, for the key now bound to it.
    void ReplayKeyDown(int key);
    void ReplayKeyUp(int key);

    CFontImpact m_font;
    CHUD* m_pHud = nullptr; // not owned
    CInputRecorder m_recorder;
    bool m_ending = false;       // fading out to leave
    bool m_blockFade = false;    // the fade at the end of the block has started
    bool m_nextItemHeld = false; // the recorded Next Item control is down
    CPlayerSettings m_playerSettings;
    CLevel m_level; // its player record is the one above
    CGameFile m_file;
    bool m_endRequested = false; // a key or a mouse button asked to end

private:
    CPlayerShip* Ship();
    bool IsBound(int32_t binding, int key) const;
    // The block just read can be replayed; else why not, in failure.
    bool CheckRecording();
    // The current block is over: the next one, or the end of the replay when it fails.
    void NextBlock();
    void ReplayControls();
    void EndNow();

    IDemoHost* m_pHost = nullptr; // not owned
    CGameString m_path;
    bool m_blockUsable = false; // written by the loading thread, read after it finished
    std::string m_failure;      // why the block cannot be used
};

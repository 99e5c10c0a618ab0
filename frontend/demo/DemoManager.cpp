/*
 * Replays a file of recorded blocks by looping over load, play and unload. Open reads the first
 * block but does not start it, so the caller follows a true result with Start. From then on Update
 * drives everything: it replays the controls, corrects the ship, advances the level and, when the
 * block is over, calls NextBlock, which loads the following one and calls Start again. The loading
 * thread reports back only through m_blockUsable and m_failure. Key and mouse callbacks merely set
 * m_endRequested; Update turns that into a fade and then EndNow.
 */
#include "frontend/demo/DemoManager.h"

#include "engine/app/ApplicationManager.h"
#include "engine/app/LoadingThread.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameException.h"
#include "engine/core/GameLog.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/MVNISpritePack.h"
#include "engine/graphics/MVSprite.h"
#include "engine/input/InputLayer.h"
#include "engine/sound/SoundLayer.h"
#include "frontend/demo/DemoHost.h"
#include "frontend/menu/Menu.h"
#include "game/hud/HUD.h"
#include "game/manager/LevelPlay.h"
#include "game/manager/LoadingScreen.h"
#include "game/objects/GameRandom.h"
#include "game/player/PlayerShip.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace
{
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kFadeBlack = 0x000000;

// Without a graphics layer no fade ever counts as running, so code that waits for a fade to finish
// goes on at once instead of hanging.
bool FadeRunning()
{
    return g_pGraphicsLayer != nullptr && g_pGraphicsLayer->m_fadeRunning;
}

void StartFadeOut()
{
    if (g_pGraphicsLayer != nullptr)
        g_pGraphicsLayer->StartFade(false, CDemoManager::kFadeMs, kFadeBlack);
}
} // namespace

CDemoManager::CDemoManager()
{
    // The level keeps a pointer into this object. m_playerSettings is declared before m_level, so
    // it is built first and destroyed last, and the deleted copy operations keep the pointer from
    // ending up in another object.
    m_level.m_pPlayerSettings = &m_playerSettings;
}

CDemoManager::~CDemoManager() = default;

CPlayerShip* CDemoManager::Ship()
{
    return PlayerShipOf(m_level);
}

bool CDemoManager::IsBound(int32_t binding, int key) const
{
    return m_pHost != nullptr && m_pHost->GetKeyBinding(binding) == key;
}

// Loading.

bool CDemoManager::Open(const char* path)
{
    if (CGraphicsLayer* graphics = g_pGraphicsLayer)
    {
        graphics->Clear(true, false, kBlack, 1.0f);
        graphics->Present();
    }
    // Closing first lets Open be called again while an earlier demo file is still open.
    m_file.Close();
    m_path.Assign(path);
    if (!m_file.Open(path, "rb"))
    {
        LogLinef("Demo File Not Opened: %s!\n", m_file.GetErrorText());
        return false;
    }
    if (!LoadNextBlock())
    {
        // LoadNextBlock has already cleared the level and the HUD, but the block may have failed
        // after its player record or recording was read, and the file is still open.
        Release();
        return false;
    }
    return true;
}

bool CDemoManager::LoadNextBlock()
{
    CLoadingThread reset;
    CMVSprite spinner;
    spinner.Load(kLoadingSpriteName, -1, -1);
    CLoadingScreen::Pictures pictures;
    // The loading screen gets a pointer to this local sprite, so it is released only after Run has
    // returned.
    pictures.spinner = &spinner;
    CLoadingScreen::Run(&CDemoManager::LoadBlockThreadProc, this, pictures, false);
    spinner.Release();
    if (m_blockUsable)
        return true;
    LogLinef("Demo File Damaged: %s: %s!\n", m_path.Get() != nullptr ? m_path.Get() : "", m_failure.c_str());
    // A block that failed halfway can leave a partly filled level behind. It is cleared here, on
    // the main thread, because the loading thread releases nothing.
    m_level.Clear();
    CHUD::UnloadResources();
    return false;
}

void CDemoManager::LoadBlockThreadProc(void* demo)
{
    auto* self = static_cast<CDemoManager*>(demo);
    // Cleared before anything can fail, or the previous block's success would still stand after an
    // early return.
    self->m_blockUsable = false;
    self->m_failure.clear();
    CGameFile& file = self->m_file;
    bool read = false;
    // Play reads the level file's own faults as fatal; in the demo file they only make
    // the block unusable. Nothing is released on this thread, so nothing is lost.
    try
    {
        // The order of these calls is the order of the parts in the file: each reads on from where
        // the one before stopped. The first failure ends the chain and names the part.
        if (!self->m_level.Load(&file, CurrentArtPack()))
            self->m_failure = "its level cannot be read";
        else if (!self->m_playerSettings.Read(&file))
            self->m_failure = "its player record cannot be read";
        else if (!self->m_recorder.Read(file))
            self->m_failure = "its recording cannot be read";
        else
            read = self->CheckRecording();
    }
    catch (const QTRGameException& e)
    {
        self->m_failure = "its level is refused (" + e.GetDescription() + ")";
    }
    if (!read)
        return;
    self->m_level.m_clearColour = kBlockBackground;
    // Only the exact end wraps round, leaving the position ready for the next LoadNextBlock; a
    // file with one block therefore repeats that block. Bytes left after the last block would be
    // read as a further block.
    if (file.Tell() == file.GetSize())
        file.Seek(0);

    // Fonts, HUD and level resources are loaded only for a block that passed every check.
    // m_blockUsable is set last, once nothing is left to do.
    LoadPlayResources(self->m_level, self->m_font, self->m_pHud);
    self->m_blockFade = false;
    self->m_blockUsable = true;
}

bool CDemoManager::CheckRecording()
{
    const CInputRecorder& recorder = m_recorder;
    // The limit equals the length of the closing fade: a recording of 1999 ms is refused, one of
    // 2000 ms is accepted.
    if (recorder.m_samples.empty() || recorder.m_duration < kShortestRecordingMs)
    {
        m_failure = "its recording is too short to replay";
        return false;
    }
    // Samples put the ship where they say: a position or heading that is not a finite
    // number would spread through every object that looks at the ship.
    for (const CInputRecorder::Sample& sample : recorder.m_samples)
        if (!std::isfinite(sample.a) || !std::isfinite(sample.b) || !std::isfinite(sample.c))
        {
            m_failure = "its recording puts the ship nowhere";
            return false;
        }
    return true;
}

void CDemoManager::Start()
{
    // Seeded before the level starts, so that random numbers drawn during its start already belong
    // to the repeatable sequence.
    SeedGameRand(kRandomSeed);
    m_level.Start();
    FrameClock().LeaveOutElapsed();
    if (m_pHud != nullptr)
        ShowLevelNumber(*m_pHud, m_playerSettings.m_levelIndex);
    m_recorder.StartPlayback();
    // The controls that were down when the recording began are stamped 0: they act in
    // the first frame, as they did while it was recorded.
    m_recorder.UpdatePlayback(0.0);
    // Requests and held controls do not carry over: a key pressed before this point does not end
    // the new block, and a Next Item still down at the end of the last block causes no item change
    // in this one. m_blockFade was already reset by the loading thread.
    m_ending = false;
    m_nextItemHeld = false;
    m_endRequested = false;
    if (g_pGraphicsLayer != nullptr)
        g_pGraphicsLayer->m_pFont = &m_font;
}

void CDemoManager::Release()
{
    m_playerSettings.SetDefaults();
    m_level.Clear();
    CHUD::UnloadResources();
    m_font.GetSprite()->Release();
    // The graphics layer must not keep a pointer to the released font, but a font that someone
    // else has set since is left alone.
    if (g_pGraphicsLayer != nullptr && g_pGraphicsLayer->m_pFont == &m_font)
        g_pGraphicsLayer->m_pFont = nullptr;
    m_recorder.Clear();
    m_recorder.m_state = CInputRecorder::kIdle;
    m_file.Close();
}

// The replay's frame.

void CDemoManager::Update()
{
    CMenu::UpdateSwitch();
    // m_ending lets the fade start once only; further presses while it runs do not restart it.
    if (!m_ending && m_endRequested)
    {
        m_ending = true;
        StartFadeOut();
    }
    if (m_ending)
    {
        // The level stands still while the closing fade runs. Without a graphics layer, EndNow
        // follows in the same pass as the request.
        if (!FadeRunning())
            EndNow();
        return;
    }

    // The controls held when this frame began, as they were when it was recorded: the
    // recorder stamps a key with the clock before the frame advances it.
    if (m_recorder.m_state == CInputRecorder::kPlay)
        ReplayControls();
    m_recorder.UpdatePlayback();
    const float remaining = m_recorder.GetRemainingTime();
    // A 10000 ms recording starts its fade once less than 2000 ms remain, after about 8000 ms.
    // m_blockFade matters in the frame where that fade has just ended: without it a second fade
    // would start here and the test for the block's end below would not see the first one
    // finished.
    if (remaining < kFadeMs && !FadeRunning() && !m_blockFade)
    {
        StartFadeOut();
        m_blockFade = true;
    }

    CPlayerShip* ship = Ship();
    // Between samples the ship moves by its replayed controls alone. The correction comes before
    // the level's update and the listener's position, so both work from the recorded place.
    if (m_recorder.m_samplePending && ship != nullptr)
    {
        ship->m_x = m_recorder.m_currentSample.a;
        ship->m_y = m_recorder.m_currentSample.b;
        ship->m_angle = m_recorder.m_currentSample.c;
    }
    if (g_pSoundLayer != nullptr && ship != nullptr)
        g_pSoundLayer->SetListenerPosition(ship->m_x, ship->m_y, kListenerZ);
    m_level.Update();
    if (m_pHud != nullptr)
        m_pHud->Update();

    // A recorded level that is won ends its block once its own fade is over; it never
    // leaves the attract mode.
    const bool fadeOver = !FadeRunning();
    // Asked after the level's update, which may have started a fade of its own. A finished
    // recording ends the block even while a fade is running. NextBlock replaces the level, so
    // nothing may use the old one after this.
    if (m_recorder.IsPlaybackFinished() || (remaining < kFadeMs && fadeOver) ||
        (m_level.m_completed && fadeOver))
        NextBlock();
}

void CDemoManager::ReplayControls()
{
    // The index serves both as the recorder's key number and as the binding number. Every control
    // is reported in every frame, down or up, so the two handlers must cope with repeats.
    for (int32_t i = 0; i < IDemoHost::kBindingCount; ++i)
    {
        const int key = m_pHost != nullptr ? m_pHost->GetKeyBinding(i) : 0;
        if (m_recorder.IsKeyDown(static_cast<uint8_t>(i)) != 0)
            ReplayKeyDown(key);
        else
            ReplayKeyUp(key);
    }
}

void CDemoManager::NextBlock()
{
    // The old level goes before loading begins, on this thread, since the loading thread only
    // fills it.
    m_level.Clear();
    CHUD::UnloadResources();
    if (!LoadNextBlock())
    {
        EndNow();
        return;
    }
    Start();
}

void CDemoManager::EndNow()
{
    Release();
    m_ending = false;
    m_endRequested = false;
    // The host is told last, when everything is released and the flags are reset, so it finds this
    // object ready for another Open.
    if (m_pHost != nullptr)
        m_pHost->OnDemoEnded();
}

void CDemoManager::Draw()
{
    CGraphicsLayer* graphics = g_pGraphicsLayer;
    // The fade can run out between Update and Draw; drawing then would show the level again at
    // full brightness.
    if (graphics == nullptr || (m_ending && !graphics->m_fadeRunning))
        return;
    const bool drawn = DrawPlayFrame(m_level, m_pHost != nullptr && m_pHost->IsBackgroundShown(),
                                     [this]
                                     {
                                         if (m_pHud != nullptr)
                                             m_pHud->Draw();
                                     });
    if (!drawn)
        return;
    if (g_pInputLayer != nullptr && g_pInputLayer->m_keyboard.IsKeyDown(kKeySlow))
        std::this_thread::sleep_for(std::chrono::milliseconds(kSlowSleepMs));
}

// Input.

void CDemoManager::OnKeyDown(int key)
{
    (void)key;
    // Only noted here, so that the level is never released from inside an input callback.
    m_endRequested = true;
}

void CDemoManager::OnMouseButtonDown(int button)
{
    (void)button;
    m_endRequested = true;
}

void CDemoManager::ReplayKeyDown(int key)
{
    CPlayerShip* ship = Ship();
    if (ship == nullptr)
        return;
    // The key is matched by asking about each binding, so a key bound to several controls answers
    // for all of them.
    PressShipKey(*ship, key, [this, key](int32_t binding) { return IsBound(binding, key); });
    if (IsBound(kBindNextItem, key))
        m_nextItemHeld = true;
}

void CDemoManager::ReplayKeyUp(int key)
{
    // Next Item acts on release. With the control down in frames 10 to 12, the item changes once,
    // in frame 13; in later frames the cleared flag stops the call here.
    if (!m_nextItemHeld || !IsBound(kBindNextItem, key))
        return;
    if (CPlayerShip* ship = Ship())
        ship->NextItem();
    m_nextItemHeld = false;
}

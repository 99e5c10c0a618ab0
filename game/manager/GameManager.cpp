/*
 * Runs a game from loading a level, through its play frames and input, to its end. LoadLevel fills
 * the level on a loading thread, BeginLevel starts it, and from then on Update and Draw serve each
 * frame while the input handlers act between them. The open menu, the level's paused flag and the
 * input latch together decide whether input reaches the menu, the ship or nothing. A won level
 * leaves through CompleteLevel and an ended game through FinishGame; both read the score before
 * the level is cleared.
 */
#include "game/manager/GameManager.h"

#include "engine/app/ApplicationManager.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameException.h"
#include "engine/core/GameFile.h"
#include "engine/core/GameLog.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/input/InputLayer.h"
#include "engine/input/Keyboard.h"
#include "engine/sound/SoundLayer.h"
#include "game/hud/GameFonts.h"
#include "game/manager/GameManagerHost.h"
#include "game/manager/InGameMenuHost.h"
#include "game/manager/LevelBonus.h"
#include "game/manager/LevelPlay.h"
#include "game/manager/LoadingScreen.h"
#include "game/objects/GameRandom.h"
#include "game/player/PlayerShip.h"
#include "game/weapons/Weapon.h"

namespace
{
constexpr const char* kSourceFile = "GameManager";
// Both load failures carry the same text, so these two numbers are what tells a file that did not
// open from a level that did not load.
constexpr int kOpenFailedLine = 56;
constexpr int kLoadFailedLine = 58;
constexpr const char* kLoadFailedText = "Game was unable to load level!";
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kFadeBlack = 0x000000;
constexpr uint32_t kDefaultSeed = 1;
using WeaponList = IPlayerShipLink::WeaponList;
} // namespace

// The level keeps a pointer to this object's own settings, so both see the same values. A copied
// or moved manager would leave its level pointing at the old one.
CGameManager::CGameManager()
{
    m_level.m_pPlayerSettings = &m_playerSettings;
}

CGameManager::~CGameManager() = default;

// Asks the level anew on each call and can return null, so callers test the result and keep it no
// longer than one handler.
CPlayerShip* CGameManager::Ship()
{
    return PlayerShipOf(m_level);
}

// Without a host no key is bound to anything.
bool CGameManager::IsBound(int32_t binding, int key) const
{
    return m_pHost != nullptr && m_pHost->GetKeyBinding(binding) == key;
}

// Loading.

bool CGameManager::LoadLevel(const char* path)
{
    // Update compares this count before and after the menu runs to learn whether the menu loaded
    // another level.
    ++m_loadCount;
    m_levelPath.Assign(path);
    CLoadingThread reset;
    // One flag decides three things: the picture shown, its vertical position (0 with the key
    // wait, 240 without) and whether the loading screen waits for a key at the end.
    const bool waitForKey = m_playerSettings.m_levelIndex < kLevelsWithKeyWait;
    m_splash.Load(waitForKey ? "HowToPlay" : "LoadingSplash", -1, -1);
    m_loadingSprite.Load("LoadingCD", -1, -1);
    LogLine("Launching Loading Thread\n");

    CLoadingScreen::Pictures pictures;
    pictures.splash = &m_splash;
    pictures.splashY = waitForKey ? 0 : 240;
    pictures.spinner = &m_loadingSprite;
    pictures.promptFont = &g_infoFont;
    // The pictures must stay loaded until this returns, so they are released only afterwards. A
    // failed load comes out of here as an exception, never as a false return value.
    CLoadingScreen::Run(&CGameManager::LoadingThreadProc, this, pictures, waitForKey);

    LogLine("Loading Loop Broke\n");
    m_splash.Release();
    m_loadingSprite.Release();
    return true;
}

// Runs on the loading thread. The untyped argument must be the CGameManager that LoadLevel passes
// in.
void CGameManager::LoadingThreadProc(void* manager)
{
    auto* self = static_cast<CGameManager*>(manager);
    CGameFile file;
    // No release step here: the loading screen raises the error again on the main
    // thread, which releases the layers it draws with.
    if (!file.Open(self->m_levelPath.Get(), "rb"))
        throw QTRGameException(kSourceFile, kOpenFailedLine, kLoadFailedText);
    MVNISpritePack* pack = CurrentArtPack();
    if (!self->m_level.Load(&file, pack))
        throw QTRGameException(kSourceFile, kLoadFailedLine, kLoadFailedText);
    file.Close();

    // Follows the level's own load because it is given the loaded level to work from.
    LoadPlayResources(self->m_level, self->m_font, &self->m_hud);
    self->m_finishing = false;
}

void CGameManager::BeginLevel()
{
    // The seed is chosen in order: a set m_randomSeed, else the application's counter cut to 32
    // bits, else 1. With m_randomSeed at 7, each start of a level is seeded with 7 and can be
    // repeated.
    uint32_t seed = kDefaultSeed;
    if (m_randomSeed.has_value())
        seed = *m_randomSeed;
    else if (g_pApplication != nullptr)
        seed = static_cast<uint32_t>(g_pApplication->ReadCounter());
    SeedGameRand(seed);
    // Comes after seeding, so that random numbers drawn while the level starts also follow from
    // the seed.
    m_level.Start();
    FrameClock().LeaveOutElapsed();
    m_menuOpen = 0;
    ShowLevelNumber(m_hud, m_playerSettings.m_levelIndex);
    m_cheats.Clear();
    // A key still held from the loading screen acts in play only after its release.
    if (g_pInputLayer != nullptr && g_pInputLayer->m_keyboard.IsAnyKeyDown())
        m_inputLatch = true;
}

// The play frame.

void CGameManager::Update()
{
    if (m_finishing)
    {
        FinishGame();
        return;
    }
    // Playback and the position sample run before the menu test, so they go on while a menu is
    // open.
    m_recorder.UpdatePlayback();
    if (CPlayerShip* ship = Ship())
        m_recorder.RecordSample(ship->m_x, ship->m_y, ship->m_angle);

    if (m_menuOpen == 0)
    {
        // The listener is placed before the level updates, so sounds started during this update
        // are heard from the ship's position at the start of the frame.
        if (g_pSoundLayer != nullptr)
            if (CPlayerShip* ship = Ship())
                g_pSoundLayer->SetListenerPosition(ship->m_x, ship->m_y, kListenerZ);
        m_level.Update();
        m_hud.Update();
        // A missing graphics layer counts as a finished fade; otherwise a completed level could
        // never end without one. While a fade does run, the completed level keeps updating.
        const bool fadeOver = g_pGraphicsLayer == nullptr || !g_pGraphicsLayer->m_fadeRunning;
        if (m_level.m_completed && fadeOver)
            CompleteLevel();
        return;
    }
    if (m_pMenuHost == nullptr)
        return;
    const uint32_t loads = m_loadCount;
    m_pMenuHost->Update();
    // A saved game loaded from the menu replaced the level and began it: nothing of this
    // frame is left to do.
    if (m_loadCount != loads)
        return;
    ActOnMenuResult();
}

// Uses m_pMenuHost without a test; Update calls this only after checking it.
void CGameManager::ActOnMenuResult()
{
    switch (m_pMenuHost->GetMenuResult())
    {
    case IInGameMenuHost::kResultResume:
        m_pMenuHost->Leave();
        m_level.SetPaused(false, kPauseShade);
        m_menuOpen = 0;
        // The key or button that chose to resume may still be down. Until a release clears the
        // latch, it cannot fire or steer the ship.
        m_inputLatch = true;
        break;
    case IInGameMenuHost::kResultAbort:
        FinishGame();
        break;
    default:
        break;
    }
}

void CGameManager::CompleteLevel()
{
    // The ship belongs to the level, so its state is saved into the settings before Clear.
    if (CPlayerShip* ship = Ship())
        ship->StorePlayerState(m_playerSettings);
    // The game ends after index kLastLevelIndex, or earlier when the host has no level with the
    // next index.
    const int32_t nextIndex = m_playerSettings.m_levelIndex + 1;
    const bool lastLevel =
        nextIndex == kLastLevelIndex + 1 || (m_pHost != nullptr && !m_pHost->HasLevel(nextIndex));
    // Adds the bonus while the level's counters still exist. For a level that is not the last, the
    // total is left as it is here.
    if (lastLevel)
        m_playerSettings.m_totalScore += ComputeLevelBonus();
    if (m_pHost != nullptr)
        m_pHost->OnLevelWon(lastLevel);
    m_level.Clear();
    CHUD::UnloadResources();
    if (CGraphicsLayer* graphics = g_pGraphicsLayer)
    {
        // Puts up a plain black frame so that the last picture of the cleared level does not stay
        // on screen.
        graphics->Clear(true, false, kBlack, 1.0f);
        graphics->Present();
        if (m_pHost != nullptr)
            graphics->SetGamma(m_pHost->GetGammaLevel());
    }
}

void CGameManager::Draw()
{
    CGraphicsLayer* graphics = g_pGraphicsLayer;
    if (graphics == nullptr)
        return;
    if (m_finishing)
    {
        graphics->Clear(true, false, m_level.m_clearColour, 1.0f);
        graphics->Present();
        return;
    }
    // The callback fixes the stacking over the world: first the pause shade, then the HUD, then
    // the menu. The shade thus dims the world but neither of the other two.
    DrawPlayFrame(m_level, m_pHost != nullptr && m_pHost->IsBackgroundShown(),
                  [this, graphics]
                  {
                      if (m_level.m_paused)
                          graphics->DrawFade(m_level.m_pauseShade, kFadeBlack, true);
                      m_hud.Draw();
                      if (m_menuOpen != 0 && m_pMenuHost != nullptr)
                          m_pMenuHost->Draw();
                  });
}

// The end of a level and of a game.

int32_t CGameManager::ComputeLevelBonus() const
{
    // The leading :: is needed, because the member of the same name would otherwise hide the free
    // function. It reads live level counters, so call it before the level is cleared.
    return ::ComputeLevelBonus(m_level.m_enemiesAtStart, m_level.CountEnemies(), m_level.m_elapsedMs,
                               m_level.m_levelScore, m_playerSettings.m_difficulty);
}

void CGameManager::FinishGame()
{
    // Worked out before EndLevel, which resets the settings and clears the level. With a total of
    // 1000 and a bonus of 200 the host is handed 1200, although m_playerSettings already holds
    // defaults by then.
    const int32_t total = m_playerSettings.m_totalScore + ComputeLevelBonus();
    EndLevel();
    if (m_pHost != nullptr)
        m_pHost->OnGameFinished(total);
}

void CGameManager::Reset()
{
    m_finishing = false;
    m_playerSettings.SetDefaults();
}

void CGameManager::EndLevel()
{
    m_playerSettings.SetDefaults();
    m_level.Clear();
    // Called whether or not a menu is open, so the host must accept Leave in both cases.
    if (m_pMenuHost != nullptr)
        m_pMenuHost->Leave();
    CHUD::UnloadResources();
    m_inputLatch = false;
}

void CGameManager::Shutdown()
{
    if (m_pMenuHost != nullptr)
        m_pMenuHost->Leave();
    EndLevel();
    // EndLevel does not touch the font; its sprite is released only here.
    m_font.GetSprite()->Release();
}

// Input.

void CGameManager::RecordKeys(int key, bool down)
{
    if (m_recorder.m_state != CInputRecorder::kRecord || m_pHost == nullptr)
        return;
    // Stores the binding's index, not the key, and does not stop at the first match: a key bound
    // to 2 and 5 is recorded twice. The index is written as one byte, so bindings must fit in
    // 0-255.
    for (int32_t i = 0; i < IGameManagerHost::kBindingCount; ++i)
        if (m_pHost->GetKeyBinding(i) == key)
        {
            if (down)
                m_recorder.RecordKeyDown(static_cast<uint8_t>(i));
            else
                m_recorder.RecordKeyUp(static_cast<uint8_t>(i));
        }
}

// Opening pauses the level as well; resuming in ActOnMenuResult undoes both.
void CGameManager::OpenMenu()
{
    if (m_pMenuHost != nullptr)
        m_pMenuHost->Enter();
    m_menuOpen = 1;
    m_level.SetPaused(true, kPauseShade);
}

void CGameManager::OnKeyDown(int key)
{
    RecordKeys(key, true);
    // Comparing with m_lastKey filters the repeats of a held key. If Escape ends a pause, it is
    // stored as the last key, so its repeats do not open the menu until it has been released and
    // pressed again.
    if (key == kKeyEscape && key != m_lastKey && !m_inputLatch && !m_level.m_paused && m_menuOpen == 0)
        OpenMenu();
    // Tested after OpenMenu, so the Escape that opens the menu is also passed on to it.
    if (m_menuOpen != 0)
    {
        if (m_pMenuHost != nullptr)
            m_pMenuHost->OnKeyDown(key);
        return;
    }
    if (!m_level.m_paused && !m_inputLatch)
    {
        if (CPlayerShip* ship = Ship())
            PressShipKey(*ship, key, [this, key](int32_t binding) { return IsBound(binding, key); });
        // The pause latch stays set until the key is released; without it, a held pause key would
        // switch the pause on and off with each repeat.
        if (IsPauseKey(key) && !m_pauseKeyLatch)
        {
            m_level.SetPaused(true, kPauseShade);
            m_pauseKeyLatch = true;
        }
    }
    else if ((IsPauseKey(key) && !m_pauseKeyLatch) || (key == kKeyEscape && m_level.m_paused))
    {
        m_level.SetPaused(false, kPauseShade);
        if (IsPauseKey(key))
            m_pauseKeyLatch = true;
        // A key that also dismisses a visible info bar is latched, so that it does not act on the
        // ship before its release.
        if (!m_hud.IsInfoBarHidden())
        {
            m_hud.SlideOutInfoBar();
            m_inputLatch = true;
        }
    }
    m_lastKey = key;
}

void CGameManager::OnKeyUp(int key)
{
    // Any key's release ends the latch, and this stands before the menu return so that it also
    // happens while a menu is open.
    m_inputLatch = false;
    RecordKeys(key, false);
    if (m_menuOpen != 0)
    {
        if (m_pMenuHost != nullptr)
            m_pMenuHost->OnKeyUp(key);
        return;
    }
    if (IsPauseKey(key))
        m_pauseKeyLatch = false;
    if (!m_level.m_paused)
        if (IsBound(kBindNextItem, key))
            if (CPlayerShip* ship = Ship())
                ship->NextItem();
    // The codes are matched paused or not: P pauses on its key-down, so "QZMENDUP" and
    // "QZSKIPSTAGE" could never be typed through a matcher that only ran unpaused.
    const char character = CKeyboard::KeyToChar(key, 1);
    // Runs at each release, so a code can fire inside a longer one: typing QZBOOSTSALL first
    // matches QZBOOSTS at its eighth character, then the full code at the eleventh.
    if (const CCheatCodeMatcher::Code code = m_cheats.Type(character); code != CCheatCodeMatcher::kNoCode)
        RunCheat(code);
    if (key == m_lastKey)
        m_lastKey = 0;
}

// Cases that need a ship return early when there is none, so the message at the end appears only
// after a code has acted.
void CGameManager::RunCheat(CCheatCodeMatcher::Code code)
{
    CPlayerShip* ship = Ship();
    switch (code)
    {
    case CCheatCodeMatcher::kEveryGuns:
        if (ship == nullptr)
            return;
        // A negative result means the ship lacks this weapon; those it already has are not added
        // again.
        for (int32_t id = CPlayerSettings::kFirstPrimaryId; id <= CPlayerSettings::kLastPrimaryId; ++id)
            if (ship->FindPrimary(id) < 0)
                ship->AddWeapon(WeaponList::Primary, id);
        // Each new secondary becomes the current one, so the last id ends as current.
        for (int32_t id = CPlayerSettings::kFirstSecondaryId; id <= CPlayerSettings::kLastSecondaryId; ++id)
        {
            const int32_t index = ship->AddWeapon(WeaponList::Secondary, id);
            if (index < 0)
                continue;
            // Must come before the ammunition call, which takes its weapon from the current
            // selection.
            ship->SetCurrentWeapon(WeaponList::Secondary, index);
            ship->SetAmmunition(WeaponList::Secondary, ship->GetCurrentWeapon(WeaponList::Secondary),
                                kCheatAmmunition);
        }
        break;
    case CCheatCodeMatcher::kBoostsAll:
        if (ship == nullptr)
            return;
        for (const auto& weapon : ship->GetPrimaryWeapons())
        {
            weapon->m_level = CPlayerSettings::kMaxWeaponLevel;
            weapon->Upgrade();
        }
        break;
    case CCheatCodeMatcher::kBoosts:
        if (ship == nullptr || ship->GetCurrentPrimary() == nullptr)
            return;
        ship->GetCurrentPrimary()->Upgrade();
        break;
    case CCheatCodeMatcher::kMendUp:
        if (ship == nullptr)
            return;
        ship->m_health = kCheatHealth;
        break;
    case CCheatCodeMatcher::kArmour:
        if (ship == nullptr)
            return;
        ship->m_shield = kCheatShield;
        break;
    case CCheatCodeMatcher::kSkipStage:
        // Needs no ship. Nothing is torn down inside the key handler; CompleteLevel is reached
        // from Update.
        m_level.SetCompleted();
        break;
    case CCheatCodeMatcher::kNoCode:
        return;
    }
    m_hud.ShowInfo(kCheatText);
}

void CGameManager::OnMouseMove(int dx, int dy)
{
    if (m_menuOpen != 0)
    {
        if (m_pMenuHost != nullptr)
            m_pMenuHost->OnMouseMove(dx, dy);
        return;
    }
    if (m_level.m_paused)
        return;
    // The HUD turns its navigation angle first and the ship then takes it over; in the other order
    // the ship would lag one movement behind.
    m_hud.OnMouseMove(dx, dy);
    if (CPlayerShip* ship = Ship())
        ship->SetHeading(m_hud.m_navigationAngle);
}

void CGameManager::OnMouseButtonDown(int button)
{
    if (m_menuOpen != 0)
    {
        if (m_pMenuHost != nullptr)
            m_pMenuHost->OnMouseButtonDown(button);
        return;
    }
    if (!m_inputLatch)
        if (CPlayerShip* ship = Ship())
            ship->OnMouseButton(button);
}

void CGameManager::OnMouseButtonUp(int button)
{
    // A mouse release lifts the latch just as a key release does.
    m_inputLatch = false;
    if (m_menuOpen != 0 && m_pMenuHost != nullptr)
        m_pMenuHost->OnMouseButtonUp(button);
}

void CGameManager::OnJoystickMove(int x, int y)
{
    if (m_menuOpen != 0 || m_level.m_paused)
        return;
    CPlayerShip* ship = Ship();
    if (ship == nullptr)
        return;
    // The axes are tested separately, so a diagonal push turns and thrusts at once. Values up to
    // and including the threshold do nothing, and negative y means forward.
    if (x < -kJoystickThreshold)
        ship->TurnLeft();
    if (x > kJoystickThreshold)
        ship->TurnRight();
    if (y < -kJoystickThreshold)
        ship->Thrust();
    if (y > kJoystickThreshold)
        ship->Reverse();
}

void CGameManager::OnJoystickButtonDown(int button)
{
    if (m_menuOpen != 0 || m_level.m_paused)
        return;
    CPlayerShip* ship = Ship();
    if (ship == nullptr)
        return;
    // Buttons beyond these three are ignored.
    switch (button)
    {
    case 0:
        ship->Fire();
        break;
    case 1:
        ship->UseItem();
        break;
    case 2:
        ship->DropHatch();
        break;
    default:
        break;
    }
}

/*
 * Runs a two-thread handshake from the main thread's side. Run starts the worker and then repeats
 * one pass: pump messages, wait out a texture build, ask whether the worker has ended, draw,
 * sleep. DrawPass checks the texture-creation flag again around its scene, because a build can
 * start at any moment, and it drops the in-scene flag on each way out once it has a graphics
 * layer. The key is polled only in passes that find the load finished.
 */
#include "game/manager/LoadingScreen.h"

#include "engine/app/ApplicationManager.h"
#include "engine/core/FloatToInt.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/input/InputLayer.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace
{
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;
constexpr int32_t kAlignRight = 1;

void Pause()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(CLoadingScreen::kPassMs));
}

// Keeps the keyboard quiet for the whole load, whichever way it ends.
class KeyboardMuted
{
public:
    KeyboardMuted() { Set(false); }
    // Also runs when the worker's failure is thrown out of the loop, so the keyboard does not stay
    // mute. It sets the flag to true whatever it was before.
    ~KeyboardMuted() { Set(true); }
    KeyboardMuted(const KeyboardMuted&) = delete;
    KeyboardMuted& operator=(const KeyboardMuted&) = delete;

private:
    static void Set(bool notify)
    {
        if (g_pInputLayer != nullptr)
            g_pInputLayer->m_keyboard.m_notify = notify;
    }
};
} // namespace

float CLoadingScreen::s_angle = 0.0f;

void CLoadingScreen::Run(LoadingCallback callback, void* argument, const Pictures& pictures, bool waitForKey)
{
    StartLoadingThread(kLoadingOnce, callback, argument);
    KeyboardMuted muted;
    bool released = false;
    for (;;)
    {
        if (g_pApplication != nullptr)
            g_pApplication->ProcessMessages();
        while (g_textureCreationFlag.load() != 0)
            Pause();
        // Raises the worker's failure, once it has ended.
        const bool finished = IsLoadingThreadFinished();
        // Drawn before the loop can end, so even a load without a key wait shows one finished
        // pass.
        DrawPass(pictures, finished);
        Pause();
        if (!finished)
            continue;
        if (!waitForKey || (g_pApplication != nullptr && g_pApplication->m_quit))
            break;
        if (KeyPressed(released))
            break;
    }
}

void CLoadingScreen::DrawPass(const Pictures& pictures, bool finished)
{
    // One angle drives both the spinner and the prompt's pulse, and it advances even when nothing
    // can be drawn. A full turn takes about 25 passes, a pulse about 126.
    if (finished)
        s_angle += kPulseStep;
    else
        s_angle += kSpinnerStep;
    CGraphicsLayer* graphics = g_pGraphicsLayer;
    if (graphics == nullptr)
        return;
    const bool begun = graphics->BeginScene();
    // A build that raised its flag while the scene began: give the scene up undrawn. A
    // device that is lost must not leave the flag up for the next build to wait on.
    if (!begun || g_textureCreationFlag.load() != 0)
    {
        graphics->m_inScene.store(0);
        return;
    }
    graphics->Clear(true, false, kBlack, 1.0f);
    if (pictures.splash != nullptr)
        if (CSprite* frame = pictures.splash->GetFrame(0))
            frame->DrawTinted(0, pictures.splashY, kWhite);
    if (!finished)
    {
        if (pictures.spinner != nullptr)
            if (CSprite* frame = pictures.spinner->GetFrame(0))
                frame->DrawOffsetRotated(kSpinnerX, kSpinnerY, s_angle, kWhite);
    }
    else if (pictures.promptFont != nullptr && pictures.promptFont->GetSprite()->m_frameCount > 0)
    {
        // The cosine's absolute value gives the prompt's opacity: 1 becomes 255, 0.5 becomes 127
        // and 0 is invisible. It is shifted into the top byte above plain white.
        const uint32_t alpha =
            static_cast<uint32_t>(TruncateToInt(std::fabs(std::cos(s_angle)) * 255.0)) & 0xFF;
        pictures.promptFont->DrawTextAligned(kPromptX, kPromptY, kPrompt, (alpha << 24) | 0x00FFFFFF,
                                             kAlignRight);
    }
    graphics->EndScene();
    // Presenting keeps builds off the device the way a scene does.
    graphics->m_inScene.store(1);
    // A build may have raised its flag between the end of the scene and the line above. This pass
    // then goes unpresented, and lowering the in-scene flag lets the build go on.
    if (g_textureCreationFlag.load() == 0)
        graphics->Present();
    graphics->m_inScene.store(0);
}

bool CLoadingScreen::KeyPressed(bool& released)
{
    // Without an input layer no key could ever arrive, so the wait ends at once.
    if (g_pInputLayer == nullptr)
        return true;
    g_pInputLayer->Update();
    const bool down = g_pInputLayer->m_keyboard.IsAnyKeyDown();
    // The caller keeps released between passes. A key held since the load gives false, letting go
    // sets released and still gives false, and the next press gives true.
    if (!down)
        released = true;
    return released && down;
}

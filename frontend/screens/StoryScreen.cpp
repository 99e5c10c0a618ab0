/*
 * Plays the intro as a small state machine over a slide, a line and the time into that line.
 * Update adds the frame time, steps to the next line or slide and starts the fades; Draw only
 * reads that state. Key presses never change the slide themselves: they push the line time to its
 * end or set m_ending, and Update does the rest. The graphics layer's fade flag holds back slide
 * changes, key skips and the done action.
 */
#include "frontend/screens/StoryScreen.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/input/InputLayer.h"
#include "frontend/screens/MenuScreen.h"

#include <cstdio>

namespace
{
constexpr uint32_t kBlack = 0xFF000000u;

bool KeyInRange(int key)
{
    return key >= 0 && key < 256;
}
} // namespace

const char* const CStoryScreen::kLines[kLineCount] = {
    // The peace after the great war.
    "Earth 3059 AD...", "Eighty years have passed since the last of the great wars.",
    "The nations of the world have laid down their arms,",
    "and the cities shine in a peace that nobody remembers earning.",
    // The attack from outer space.
    "Then the sky over the northern hemisphere caught fire.",
    "A fleet out of the dark between the stars fell upon the Earth.",
    // The alien leader's order.
    "From his flagship the warlord Z-Korvath gave a single order:", "\"Leave nothing standing.\"",
    // The surprise defeat.
    "Within a day the old defences were ash and the orbital stations had fallen.",
    // The counter-attack.
    "But the world's forces gathered what was left of their squadrons",
    "and struck back from hidden bases under the ice and the sea.",
    // The victory.
    "The invaders' mothership broke apart above the Pacific",
    "and the last of their fleet fled into deep space.",
    // The warriors sent after them.
    "Now a handful of pilots is sent through the gate after them,",
    "to find Z-Korvath on his own worlds and end the war for good."};

const char* CStoryScreen::LineText(int32_t slide, int32_t line)
{
    if (slide < 0 || slide >= kSlideCount || line < 0 || line >= kLinesPerSlide[slide])
        return nullptr;
    int32_t first = 0;
    for (int32_t s = 0; s < slide; ++s)
        first += kLinesPerSlide[s];
    return kLines[first + line];
}

// The factor 0.255 spreads 0 to 255 over the 1000 ms fade. At 500 ms the alpha is 127 (127.5 cut
// off), from 1000 to 7000 ms it is 255, and at 7500 ms it is 127 again. At 8200 ms the sum gives
// -51, which becomes 0.
int32_t CStoryScreen::CaptionAlpha(float lineTime)
{
    int32_t alpha = 255;
    if (lineTime < kCaptionFadeMs)
        alpha = TruncateToInt(lineTime * 0.255f);
    else if (lineTime > kLineMs - kCaptionFadeMs)
        alpha = TruncateToInt((kLineMs - lineTime) * 0.255f);
    // A line held past its end (while a picture still fades) stays dark, never wraps.
    if (alpha < 0)
        return 0;
    return alpha > 255 ? 255 : alpha;
}

bool CStoryScreen::IsFading()
{
    return g_pGraphicsLayer != nullptr && g_pGraphicsLayer->m_fadeRunning;
}

void CStoryScreen::Enter()
{
    StartMenuMusic(m_music);
    FrameClock().LeaveOutElapsed();
    Load();
    m_lastKey = 0;
    m_heldAtEnter.reset();
    // Remembers the keys that are already down, so that the key press that led here does not also
    // skip the first line. OnKeyUp clears each one.
    if (g_pInputLayer != nullptr)
        for (int key = 0; key < 256; ++key)
            if (g_pInputLayer->m_keyboard.IsKeyDown(key))
                m_heldAtEnter.set(static_cast<size_t>(key));
    if (g_pGraphicsLayer != nullptr)
        g_pGraphicsLayer->StartFade(true, kFirstFadeInMs, 0x000000);
}

void CStoryScreen::Load()
{
    m_slide = 0;
    m_line = 0;
    m_font.Load();
    for (int32_t i = 0; i < kSlideCount; ++i)
    {
        char name[8];
        // The picture names count from 1: slide 0 loads "Shot1" and slide 6 loads "Shot7".
        std::snprintf(name, sizeof name, "Shot%d", static_cast<int>(i + 1));
        m_slides[i].Load(name, 128, 128);
    }
    m_lineTime = 0.0f;
    m_ending = false;
}

void CStoryScreen::ReleaseSlides()
{
    for (CMVHugeSprite& slide : m_slides)
        slide.Release();
}

void CStoryScreen::Leave()
{
    ReleaseSlides();
    m_music.Stop();
    m_music.Release();
    m_font.GetSprite()->Release();
}

void CStoryScreen::Update()
{
    m_lineTime = static_cast<float>(m_lineTime + FrameClock().FrameTimeMs());
    // The slide test also guards kLinesPerSlide below, which has no entry for the end value
    // kSlideCount.
    if (m_lineTime > kLineMs && m_slide < kSlideCount)
    {
        ++m_line;
        m_lineTime = 0.0f;
        // A slide whose lines ran out while its picture still faded in moves on once
        // the fade is over.
        if (m_line >= kLinesPerSlide[m_slide] && !IsFading())
        {
            ++m_slide;
            m_line = 0;
            if (m_slide == kSlideCount)
            {
                if (g_pGraphicsLayer != nullptr)
                    g_pGraphicsLayer->StartFade(false, kEndFadeOutMs, 0x000000);
                m_ending = true;
            }
            else if (g_pGraphicsLayer != nullptr)
            {
                g_pGraphicsLayer->StartFade(true, kSlideFadeInMs, 0x000000);
            }
        }
    }
    // Reached after the last slide or after Escape, once the fade-out is over. Moving m_slide to
    // the end before the pictures are released keeps Draw from using them. m_ending stays set
    // until the next Load.
    if (m_ending && !IsFading())
    {
        m_slide = kSlideCount;
        ReleaseSlides();
        if (m_doneAction)
            m_doneAction();
    }
}

void CStoryScreen::Draw()
{
    CGraphicsLayer* graphics = g_pGraphicsLayer;
    if (graphics == nullptr)
        return;
    graphics->Clear(true, false, kBlack, 1.0f);
    if (!graphics->BeginScene())
        return;
    if (m_slide < kSlideCount)
    {
        m_slides[m_slide].Draw(0, kPictureY);
        if (const char* text = LineText(m_slide, m_line))
        {
            const auto alpha = static_cast<uint32_t>(CaptionAlpha(m_lineTime));
            m_font.DrawTextColored(kCaptionX, kCaptionY, text, (alpha << 24) | 0x00FFFFFFu);
        }
    }
    else if (IsFading())
    {
        m_slides[kSlideCount - 1].Draw(0, kPictureY);
    }
    graphics->EndScene();
    graphics->Present();
}

void CStoryScreen::OnKeyDown(int key)
{
    if (KeyInRange(key) && m_heldAtEnter.test(static_cast<size_t>(key)))
        return;
    // A held key can report key-down repeatedly; m_lastKey lets one press count once until its
    // key-up.
    if (key == m_lastKey)
        return;
    if (key == kKeyEscape)
    {
        m_ending = true;
        if (g_pGraphicsLayer != nullptr)
            g_pGraphicsLayer->StartFade(false, kEscapeFadeOutMs, 0x000000);
        m_lastKey = key;
        return;
    }
    m_lastKey = key;
    // Exactly kLineMs does not yet pass the strict test in Update; the next frame's time carries
    // it over, and the line changes there.
    if (!IsFading())
        m_lineTime = kLineMs;
}

void CStoryScreen::OnKeyUp(int key)
{
    if (KeyInRange(key))
        m_heldAtEnter.reset(static_cast<size_t>(key));
    if (key == m_lastKey)
        m_lastKey = 0;
}

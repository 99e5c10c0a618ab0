/*
 * Runs the level's exit from open to completed. While open, each update looks for the level's
 * hatch; one close enough sets the closed flag, which swaps the sprite and lets the countdown run.
 * That countdown both fades the vortex and, on reaching zero, completes the level. Only the flag
 * is stored in the level file, so a hole loaded as closed goes through the whole countdown that
 * Init sets.
 */
#include "game/objects/VortexHole.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameFile.h"
#include "engine/graphics/BlendMode.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioSource.h"
#include "game/hud/HUD.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/PlayerShipLink.h"
#include "game/objects/VortexHatch.h"
#include "game/objects/WorldObjectTypes.h"

#include <cmath>

namespace
{
constexpr const char* kSprites[] = {"Hole", "Vortex", "HoleClosed"};
constexpr size_t kHoleSprite = 0;
constexpr size_t kVortexSprite = 1;
constexpr size_t kClosedSprite = 2;
constexpr const char* kSounds[] = {"STAPLER.WAV"};

constexpr float kVortexTurnPerMs = 0.001f * 2.0f;
constexpr int32_t kVortexAbove = 35;
constexpr float kVortexAlpha = 240.0f;
// One over 3000, the closing time: it turns the countdown into a fraction from 1 down to 0.
constexpr float kPerClosingMs = 0.00033333333f;
} // namespace

CVortexHole::~CVortexHole()
{
    delete m_pClosingSound;
}

void CVortexHole::Init()
{
    CWorldObject::Init();
    m_health = -1;
    m_animation.SetSprite(&Resources().Sprite(kHoleSprite));
    m_vortexAngle = 0.0f;
    m_closingCountdown = kClosingMs;
    delete m_pClosingSound;
    m_pClosingSound = Resources().Sound(0).CreateSource();
}

int32_t CVortexHole::GetType()
{
    return kTypeVortexHole;
}

void CVortexHole::Reset()
{
    CWorldObject::Reset();
    // The base Load calls Reset before reading, so the flag starts open and is then overwritten by
    // the stored byte.
    m_closed = 0;
}

bool CVortexHole::Save(CGameFile* file)
{
    // The flag follows the common record, and Load reads in the same order. A failed base write
    // skips it.
    return CWorldObject::Save(file) && file->Write(&m_closed, 1);
}

bool CVortexHole::Load(CGameFile* file)
{
    return CWorldObject::Load(file) && file->Read(&m_closed, 1);
}

void CVortexHole::Update()
{
    const double dt = FrameClock().FrameTimeMs();
    m_animation.Update();
    m_vortexAngle = static_cast<float>(m_vortexAngle + dt * kVortexTurnPerMs);

    // The countdown must still be positive to enter, so the level is completed once and never
    // again until Init refills it.
    if (m_closed && m_closingCountdown > 0.0f)
    {
        m_closingCountdown = static_cast<float>(m_closingCountdown - dt);
        // Clamping makes the exact comparison below work: with 10 ms left, a 16 ms frame gives -6,
        // which becomes 0 and completes the level.
        if (m_closingCountdown < 0.0f)
            m_closingCountdown = 0.0f;
        if (m_closingCountdown == 0.0f && m_pLevel != nullptr)
            m_pLevel->SetCompleted();
    }
    // Comes after the countdown, so the frame that closes the hole takes nothing off the closing
    // time.
    if (!m_closed)
        CloseOnHatch();
}

void CVortexHole::CloseOnHatch()
{
    // A null level gives a null hatch, so past the next check the level pointer can be used
    // freely.
    CWorldObject* hatch = m_pLevel != nullptr ? m_pLevel->GetHatch() : nullptr;
    if (hatch == nullptr)
        return;
    const float dx = hatch->m_x - m_x;
    const float dy = hatch->m_y - m_y;
    // The limit itself is outside: offsets of 24 and 32 give exactly 40, and the hole stays open.
    if (std::sqrt(dx * dx + dy * dy) >= kClosingDistance)
        return;
    m_closed = 1;
    // Dropping clears the ship's pointer before the hatch is marked for removal. A hatch lying
    // free skips this step and is consumed all the same.
    if (auto* ship = m_pLevel->GetPlayerShipLink())
        if (CVortexHatch* carried = ship->GetCarriedHatch())
            carried->Drop();
    // The level removes the hatch on its next pass.
    hatch->m_health = 0;
    if (m_pClosingSound != nullptr)
    {
        m_pClosingSound->SetPosition(m_x, m_y, 0.0f);
        m_pClosingSound->Play();
    }
    if (CHUD* hud = m_pLevel->GetHud())
        hud->ShowMessage(kCompletedMessage);
}

void CVortexHole::Draw()
{
    if (m_pLevel == nullptr)
        return;
    const int32_t x = effects::ToScreen(m_x, m_pLevel->GetCameraX());
    const int32_t y = effects::ToScreen(m_y, m_pLevel->GetCameraY());
    CSprite* hole = m_closed ? Resources().Sprite(kClosedSprite).GetFrame(0) : m_animation.GetFrame();
    if (hole != nullptr)
        hole->DrawOffset(x, y, 0xFFFFFFFFu);
    // An open hole keeps its full countdown and so shows the vortex at full strength; after the
    // fade nothing more is drawn.
    if (m_closingCountdown <= 0.0f)
        return;
    if (CSprite* vortex = Resources().Sprite(kVortexSprite).GetFrame(0))
    {
        // The alpha falls in a straight line with the countdown: about 240 at 3000 ms, about 120
        // at 1500 ms. It fills the colour's top byte, leaving the other three at full.
        const uint32_t alpha =
            static_cast<uint32_t>(TruncateToInt(m_closingCountdown * kVortexAlpha * kPerClosingMs)) & 0xFFu;
        SetBlendMode(BlendMode::Additive);
        vortex->DrawOffsetRotated(x, y - kVortexAbove, m_vortexAngle, (alpha << 24) | 0x00FFFFFFu);
        // Back to normal, or whatever is drawn next would be blended additively too.
        SetBlendMode(BlendMode::Normal);
    }
}

bool CVortexHole::HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* /*other*/)
{
    return HitTestBox(CObjectRect{-kHalfWidth, 0, kHalfWidth, kHeight}, x, y, r, out);
}

CClassResources& CVortexHole::Resources()
{
    static CClassResources resources(kSprites, kSounds);
    return resources;
}

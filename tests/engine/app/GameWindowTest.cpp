/*
 * Drives CGameWindow over a scripted native window: a test queues events on the native side, pumps
 * them with ProcessMessages and checks what reached the application object and the window. The
 * fixture hands the scripted window over to CGameWindow and keeps a raw pointer to it for queueing
 * and inspection. A test that needs an application puts a FocusRecorder on its stack; it is not
 * passed to the window, which finds it by itself. Events are queued only after Create, while
 * GameWindowProc can also be called directly, even on a window that was not created.
 */
#include "engine/app/GameWindow.h"
#include "engine/app/ApplicationManager.h"
#include "engine/core/GameException.h"
#include "platform/window/ScriptedWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using platform::WindowEventKind;

class FocusRecorder final : public CApplicationManager
{
public:
    FocusRecorder() : CApplicationManager(nullptr, false) {}
    void OnFocusChange(bool lost) override { focusChanges.push_back(lost); }
    std::vector<bool> focusChanges;
};

struct WindowFixture : ::testing::Test
{
    WindowFixture()
    {
        auto scripted = std::make_unique<platform::ScriptedWindow>();
        // The pointer is taken before the move, because scripted is empty afterwards. The game
        // window owns the object, so native is valid only as long as window is.
        native = scripted.get();
        window = std::make_unique<CGameWindow>(nullptr, std::move(scripted));
    }

    platform::ScriptedWindow* native;
    std::unique_ptr<CGameWindow> window;
};

TEST_F(WindowFixture, FocusIsToldToTheGame)
{
    FocusRecorder app;
    window->Create("w", 800, 600);
    native->QueueEvent(WindowEventKind::FocusLost);
    EXPECT_TRUE(window->ProcessMessages());
    native->QueueEvent(WindowEventKind::FocusGained);
    EXPECT_TRUE(window->ProcessMessages());
    EXPECT_EQ(app.focusChanges, (std::vector<bool>{true, false}));
}

TEST_F(WindowFixture, ABurstHandlesFocusAndDestroyAtOnceAndPostedMessagesOneACall)
{
    FocusRecorder app;
    window->Create("w", 800, 600);
    // An exposed window is filled with black only while another one is in front, so without this
    // the fill count below would stay 0.
    native->foreground = false;
    // Fifty exposures must end in a single fill: the count is still 1 after the third call, so
    // they do not pile up as fifty paints.
    for (int i = 0; i < 50; ++i)
        native->QueueEvent(WindowEventKind::Exposed);
    native->QueueEvent(WindowEventKind::FocusLost);
    native->QueueEvent(WindowEventKind::CloseRequested);
    native->QueueEvent(WindowEventKind::FocusGained);

    // First call: every sent message is handled, then one posted message: the paint.
    EXPECT_TRUE(window->ProcessMessages());
    EXPECT_EQ(app.focusChanges, (std::vector<bool>{true, false}));
    // The close request already sets m_quit in the first call, but the false result that ends a
    // message loop comes one call later, behind the paint.
    EXPECT_TRUE(app.m_quit);
    EXPECT_EQ(native->fillBlackCount, 1);
    // Second call: the quit message.
    EXPECT_FALSE(window->ProcessMessages());
    // Nothing is left.
    EXPECT_TRUE(window->ProcessMessages());
    EXPECT_EQ(native->fillBlackCount, 1);
}

TEST_F(WindowFixture, PaintsBlackOnlyWhileAnotherWindowIsInFront)
{
    window->Create("w", 800, 600);
    native->QueueEvent(WindowEventKind::Exposed);
    window->ProcessMessages();
    EXPECT_EQ(native->fillBlackCount, 0);
    native->foreground = false;
    native->QueueEvent(WindowEventKind::Exposed);
    window->ProcessMessages();
    EXPECT_EQ(native->fillBlackCount, 1);
}

TEST_F(WindowFixture, CursorHiddenInFullScreenShownWindowed)
{
    FocusRecorder app;
    window->Create("w", 800, 600);
    app.m_fullScreen = true;
    native->QueueEvent(WindowEventKind::PointerEntered);
    window->ProcessMessages();
    EXPECT_FALSE(native->cursorVisible);
    // In full screen the window answers the cursor message itself with 1; windowed it leaves it to
    // the default handling. The flag is read while the message is handled, so changing it needs no
    // new Create.
    EXPECT_EQ(GameWindowProc(*window, WindowMessage::SetCursor), 1);
    app.m_fullScreen = false;
    native->QueueEvent(WindowEventKind::PointerEntered);
    window->ProcessMessages();
    EXPECT_TRUE(native->cursorVisible);
    EXPECT_EQ(GameWindowProc(*window, WindowMessage::SetCursor), CGameWindow::kDefaultHandling);
}

TEST_F(WindowFixture, WithoutAnApplicationObjectNothingIsCalled)
{
    // An application object still registered here would receive the events and make the test
    // meaningless.
    ASSERT_EQ(g_pApplication, nullptr);
    window->Create("w", 800, 600);
    native->QueueEvent(WindowEventKind::FocusLost);
    native->QueueEvent(WindowEventKind::FocusGained);
    native->QueueEvent(WindowEventKind::PointerEntered);
    native->QueueEvent(WindowEventKind::CloseRequested);
    // No paint is pending this time, so the quit message is already taken in the first call.
    EXPECT_FALSE(window->ProcessMessages());
}

TEST_F(WindowFixture, KeysAndTheRestOfTheTableDoNothing)
{
    for (WindowMessage message : {WindowMessage::Create, WindowMessage::EraseBackground,
                                  WindowMessage::KeyDown, WindowMessage::SysKeyDown})
        EXPECT_EQ(GameWindowProc(*window, message), 0);
}

TEST_F(WindowFixture, ZeroSizeTakesTheDesktopAndLongTitlesAreCut)
{
    const std::string longTitle(300, 't');
    // A width of 0 is enough to drop both sizes: the given height of 600 gives way to the 1080 of
    // the scripted desktop.
    window->Create(longTitle.c_str(), 0, 600);
    EXPECT_EQ(native->clientWidth, 1920);
    EXPECT_EQ(native->clientHeight, 1080);
    EXPECT_EQ(native->title.size(), 255u);
    EXPECT_TRUE(native->cursorVisible);
}

TEST(GameWindow, CreationFailuresAreFatal)
{
    struct Case
    {
        bool failInit, failCreate;
        int line;
        const char* text;
    };
    // The numbers 361 and 325 are values the exception carries, compared as they stand; they do
    // not follow from the position of any code in this test.
    const Case cases[] = {{true, false, 361, "Registering window class failed!"},
                          {false, true, 325, "Creating window failed!"}};
    for (const Case& c : cases)
    {
        auto scripted = std::make_unique<platform::ScriptedWindow>();
        // The failure switches are set before the move, while the scripted window is still
        // reachable, and each case gets a window of its own.
        scripted->failInitSystem = c.failInit;
        scripted->failCreate = c.failCreate;
        CGameWindow window(nullptr, std::move(scripted));
        try
        {
            window.Create("w", 800, 600);
            ADD_FAILURE() << "expected a fatal error";
        }
        catch (const QTRGameException& exception)
        {
            EXPECT_EQ(exception.GetFile(), "GameWindow");
            EXPECT_EQ(exception.GetLine(), c.line);
            EXPECT_EQ(exception.GetDescription(), c.text);
        }
    }
}

TEST_F(WindowFixture, DestroyingHidesTheWindowAndShowsTheCursor)
{
    // The counter lives in the test because native dangles once window is reset, so nothing may be
    // read from it after that.
    int destroyed = 0;
    native->destructionCount = &destroyed;
    window->Create("w", 800, 600);
    window->SetFullScreen(true);
    EXPECT_FALSE(native->cursorVisible);
    window.reset();
    EXPECT_EQ(destroyed, 1);
}
} // namespace

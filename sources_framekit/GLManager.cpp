/*
 * Turns window-system events and draw calls into shared input state, paced frames and DrawCommand
 * values handed to a DrawBackend. State sits in the unnamed namespace, so it is common to the
 * whole program rather than held per GLManager object. The callbacks write keys, buttons and
 * sizes, game code polls them while the display function runs, and onDisplay frames that run with
 * timing, the end of quick clicks, presentation and the pause. Drawing methods describe a shape
 * and pass it to backend(), which is OpenGL unless another one was chosen. Choose the backend
 * before init, since init opens the window on whichever is current, and call loop after it.
 */
#include "GLManager.hpp"

#include "Boxes.hpp"
#include "ErrorsManager.hpp"
#include "GLBackend.hpp"
#include "RecordingBackend.hpp"
#include "Utils.hpp"

#include <GL/freeglut.h> // key and button codes of the window system's events
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace
{
    // Built on first use, so a program that selects the recorder before anything reaches OpenGL
    // never constructs this object.
    GLBackend& getGLBackend()
    {
        static GLBackend instance;
        return instance;
    }

    RecordingBackend& getRecorder()
    {
        static RecordingBackend instance;
        return instance;
    }

    DrawBackend* chosenBackend = NULL; // NULL until chosen: OpenGL

    // Resolved anew at each call, so a change of backend takes effect from the very next call.
    // Nothing is carried over from the previous backend, including textures loaded through it.
    DrawBackend& backend()
    {
        return chosenBackend != NULL ? *chosenBackend : getGLBackend();
    }

    void (*displayFunction)() = NULL;
    void (*idleFunction)() = NULL;
    bool keyLeft = false, keyRight = false, keyUp = false, keyDown = false, keyPageUp = false, keyPageDown = false;
    bool keyCtrl = false;
    // Written once per frame by onDisplay and read by getLastFramePeriod, so it stays constant
    // while a frame is being computed.
    long long periodFrame = 0;   // microseconds, capped
    long long timeLastFrame = 0; // microseconds
    // Indexed by the character code as the window system reports it. Arrow and page keys are not
    // entered here by the callbacks; they live in the flags above.
    bool keys[256] = {};
    bool mouseButton[3] = {};
    // A press that came and went between two frames (a quick click): the button reads as pressed through the next
    // frame, so that whatever polls the button sees the click. Seen: a frame ended, or a poll read the button,
    // since its press.
    bool mouseClickPending[3] = {};
    // Cleared by a press and set by a poll or a frame end. The release reads it to decide whether
    // the click still has to be shown to a frame.
    bool mousePressSeen[3] = {};
    void (*keyEventFunction)(unsigned char) = NULL;
    void (*closeFunction)() = NULL;
    void (*mouseEventFunction)(int, int, int, int) = NULL;
    void (*mouseMotionFunction)(int, int, bool) = NULL;
    long long (*frameBeginFunction)(long long) = NULL;
    Int2 windowSize(0, 0);         // real pixels
    Int2 mousePosition(0, 0);      // logical coordinates
    bool isOrtho2DSameSizeWindow = true;
    Int2 sizeOrtho2DWindow(0, 0);  // logical 2D size
    // Logical units per real pixel, used only when the logical size is fixed. A logical width of
    // 800 in a window of 1600 pixels gives 0.5.
    Float2 ratioOrtho2DToWindowSize(1.0f, 1.0f);

    // With KELVA_FPS set in the environment, the frame rate is printed every five seconds (for measuring).
    GLManager::FrameRateReport frameRateReport = {false, true};
    bool isFrameRateWindowOpen = false;
    long long frameRateWindowStart = 0; // microseconds
    int framesInWindow = 0;
    long long workInWindow = 0;      // microseconds, summed over the window's frames
    long long worstWorkInWindow = 0; // microseconds
    // The same over the whole run, and the worst frame of its first second (a level opening).
    long long runStart = -1;          // microseconds
    long long framesInRun = 0;
    long long workInRun = 0;          // microseconds
    long long worstWorkInRun = 0;     // microseconds
    long long worstWorkFirstSecond = 0; // microseconds

    // Without this cap, game motion computed from the period would jump after a pause: a stall of
    // 3000000 is reported as 200000.
    const long long maxFramePeriod = 200000;           // microseconds: bounds motion after a stall
    const long long frameRateReportPeriod = 5000000;   // microseconds

    // Keys the application sees for the special keys it cares about.
    const unsigned char codeRight = 28, codeLeft = 29, codeUp = 30, codeDown = 31, codePageUp = 33, codePageDown = 34;

    // Keeps the logical size and the mouse ratio in step with the window. With an automatic size
    // the ratio is left alone because storeMousePosition does not read it in that mode. With a
    // fixed size, a window of zero width or height keeps the previous ratio, which avoids a
    // division by zero.
    void updateLogicalSize()
    {
        if (isOrtho2DSameSizeWindow)
            sizeOrtho2DWindow = windowSize;
        else if (windowSize.x() > 0 && windowSize.y() > 0)
            ratioOrtho2DToWindowSize = Float2(static_cast<float>(sizeOrtho2DWindow.x()) / windowSize.x(),
                                              static_cast<float>(sizeOrtho2DWindow.y()) / windowSize.y());
    }

    // The window system tells the modifiers only inside a key callback.
    void storeCtrlState()
    {
        keyCtrl = backend().isControlHeld();
    }

    // Converts real pixels to logical coordinates, dropping the fraction: at a ratio of 0.5, x =
    // 401 is stored as 200.
    void storeMousePosition(int x, int y)
    {
        if (isOrtho2DSameSizeWindow)
            mousePosition = Int2(x, y);
        else
            mousePosition = Int2(static_cast<int>(x * ratioOrtho2DToWindowSize.x()),
                                 static_cast<int>(y * ratioOrtho2DToWindowSize.y()));
    }

    // The window system reports a character with the modifiers of the moment, so one key can go down as 'h' and
    // come up as 'H' (Shift pressed meanwhile) or as 8 (Control: Ctrl+H). Releasing any form of a letter releases
    // all of its forms, or the first one would stay held for ever.
    void releaseKey(unsigned char parKey)
    {
        // Cleared first and for any code, so digits and punctuation, which have no other forms,
        // are already done when the function returns early below.
        keys[parKey] = false;
        unsigned char letter = 0;
        if (parKey >= 'a' && parKey <= 'z')
            letter = parKey;
        else if (parKey >= 'A' && parKey <= 'Z')
            letter = static_cast<unsigned char>(parKey - 'A' + 'a');
        else if (parKey >= 1 && parKey <= 26)
            letter = static_cast<unsigned char>(parKey - 1 + 'a');
        if (letter == 0)
            return;
        keys[letter] = false;
        // The three forms are derived from the lower-case letter: 'h' is 104, so 'H' is 104 - 97 +
        // 65 = 72 and Ctrl+H is 104 - 97 + 1 = 8.
        keys[letter - 'a' + 'A'] = false;
        keys[letter - 'a' + 1] = false;
    }

    // A frame run for a journal lasts what its frame-begin function asked (a replay shown at the recorded speed),
    // or else the usual period when frames are paced, on the real clock: the game's own clock does not sleep.
    void paceJournalFrame(long long parStart, long long parWishedDuration, bool parIsPaced)
    {
        // A duration asked by the journal wins even when frames are unpaced; only a frame with
        // neither a wish nor pacing skips the sleep.
        if (parWishedDuration <= 0 && !parIsPaced)
            return;
        const long long duration = parWishedDuration > 0 ? parWishedDuration : GLManager::framePeriodTarget;
        // The time already spent since the frame's start is taken off: a wish of 33000 with 12000
        // elapsed sleeps 21000 microseconds.
        Utils::sleepRealMicroseconds(duration - (Utils::getRealMicrosecondTime() - parStart));
    }

    // An axis-aligned rectangle's corners in the order of AdvancedBox: right-bottom, left-bottom, left-top,
    // right-top, where (x1, y1) is the first given corner and (x2, y2) the opposite one.
    void setRectangleCorners(DrawCommand& parCommand, int x1, int y1, int x2, int y2)
    {
        // For (10, 20) and (110, 70) the corners become (110, 70), (10, 70), (10, 20), (110, 20).
        // Texture coordinates and corner colours are matched to corners by index, so this order
        // has to agree with theirs.
        parCommand.corners[0] = Int2(x2, y2);
        parCommand.corners[1] = Int2(x1, y2);
        parCommand.corners[2] = Int2(x1, y1);
        parCommand.corners[3] = Int2(x2, y1);
    }

    void setBoxCorners(DrawCommand& parCommand, const AdvancedBox& parBox)
    {
        for (int i = 0; i < 4; i++)
            parCommand.corners[i] = parBox.data[i];
    }
}

void GLManager::useNullBackend(bool parIsNull)
{
    // The cast gives both branches a common pointer type. Passing false selects OpenGL explicitly,
    // which behaves the same as never having chosen.
    chosenBackend = parIsNull ? static_cast<DrawBackend*>(&getRecorder()) : &getGLBackend();
}

// Only the pointer is kept, so the caller owns the object and must keep it alive while it is
// selected. NULL goes back to OpenGL.
void GLManager::useBackend(DrawBackend* parBackend)
{
    chosenBackend = parBackend;
}

// Compares addresses, so a backend supplied through useBackend counts as not null, whatever it
// does.
bool GLManager::isNullBackend()
{
    return chosenBackend == &getRecorder();
}

// Reads the recorder whichever backend is active; the returned reference is to the recorder's own
// list, not a copy.
const std::vector<DrawRecord>& GLManager::getRecordedFrame()
{
    return getRecorder().getRecords();
}

const std::vector<Draw3DRecord>& GLManager::getRecorded3DFrame()
{
    return getRecorder().getRecords3D();
}

void GLManager::clearRecordedFrame()
{
    getRecorder().clearRecords();
}

std::size_t GLManager::getNbDroppedRecords()
{
    return getRecorder().getNbDroppedRecords();
}

void GLManager::init(int argc, char** argv, void (*displayFunction_)(), const char* windowTitle, int windowWidth,
                     int windowHeight, bool isFullScreenMode)
{
    // Forgets keys and buttons left from an earlier session in the same process.
    for (int i = 0; i < 256; i++)
        keys[i] = false;
    for (int i = 0; i < 3; i++)
    {
        mouseButton[i] = false;
        mouseClickPending[i] = false;
        mousePressSeen[i] = false;
    }
    displayFunction = displayFunction_;
    frameRateReport = readFrameRateSetting(std::getenv("KELVA_FPS"));
    // Sizes and the display function are stored before the window is opened, so that they are
    // ready for any callback that arrives from then on.
    windowSize = Int2(windowWidth, windowHeight);
    sizeOrtho2DWindow = Int2(windowWidth, windowHeight);
    backend().openWindow(argc, argv, windowTitle, windowWidth, windowHeight, isFullScreenMode);
}

int GLManager::loop(void (*idleFunction_)())
{
    idleFunction = idleFunction_;
    backend().runEventLoop();
    std::cerr << "Warning : program exited glutMainLoop" << std::endl;
    // Reached only if the event loop returns; the value 1 serves as the caller's exit status.
    return 1;
}

// With manual time the period is the configured step, not a measurement, so the motion computed
// from it does not depend on how fast the machine runs.
long long GLManager::getLastFramePeriod() const
{
    if (Utils::isManualTime())
        return Utils::getManualFramePeriod();
    return periodFrame;
}

bool GLManager::getKeyLeft() const { return keyLeft; }
bool GLManager::getKeyRight() const { return keyRight; }
bool GLManager::getKeyUp() const { return keyUp; }
bool GLManager::getKeyDown() const { return keyDown; }
bool GLManager::getKeyPageUp() const { return keyPageUp; }
bool GLManager::getKeyPageDown() const { return keyPageDown; }
bool GLManager::getKeyCtrl() const { return keyCtrl; }

bool GLManager::getKeyIsPressed(unsigned char ascii) const
{
    return keys[ascii];
}

bool GLManager::getKeyIsPressedNoCase(unsigned char ascii) const
{
    // The casts bring the int results of tolower and toupper back into the range of the table.
    // Characters without case are simply looked up twice.
    return keys[static_cast<unsigned char>(std::tolower(ascii))] || keys[static_cast<unsigned char>(std::toupper(ascii))];
}

// Affects the character table only; arrow, page and Control flags and the mouse buttons keep their
// state.
void GLManager::initKeysAsNotPressed()
{
    for (int i = 0; i < 256; i++)
        keys[i] = false;
}

// Snapshot for the frame. Control is not part of it, and reading it does not mark a press as seen,
// unlike getMouseButtonIsPressed.
InputState GLManager::getInputState()
{
    InputState state;
    for (int i = 0; i < 256; i++)
        state.keys[i] = keys[i];
    state.keyLeft = keyLeft;
    state.keyRight = keyRight;
    state.keyUp = keyUp;
    state.keyDown = keyDown;
    state.keyPageUp = keyPageUp;
    state.keyPageDown = keyPageDown;
    // A pending quick click is folded into the button, so a snapshot taken before endFrameInput
    // still contains a click that began and ended between two frames.
    for (int i = 0; i < 3; i++)
        state.mouseButtons[i] = mouseButton[i] || mouseClickPending[i];
    state.mouseX = mousePosition.x();
    state.mouseY = mousePosition.y();
    return state;
}

void GLManager::setInputState(const InputState& parState)
{
    for (int i = 0; i < 256; i++)
        keys[i] = parState.keys[i];
    keyLeft = parState.keyLeft;
    keyRight = parState.keyRight;
    keyUp = parState.keyUp;
    keyDown = parState.keyDown;
    keyPageUp = parState.keyPageUp;
    keyPageDown = parState.keyPageDown;
    for (int i = 0; i < 3; i++)
    {
        mouseButton[i] = parState.mouseButtons[i];
        // The snapshot's button already includes any pending click; leaving one from the live
        // mouse would keep the button pressed against the snapshot.
        mouseClickPending[i] = false;
    }
    mousePosition = Int2(parState.mouseX, parState.mouseY);
}

void GLManager::setFrameBeginFunction(long long (*parFunction)(long long parRealPeriod))
{
    frameBeginFunction = parFunction;
}

// Gives a reference to the shared position in logical coordinates, so writing through it moves the
// position for every reader until the next motion event or setInputState.
Int2& GLManager::getMousePosition()
{
    return mousePosition;
}

bool GLManager::getMouseButtonIsPressed(int button) const
{
    // The arrays hold the three buttons 0 to 2; any other number reads as not pressed.
    if (button < 0 || button > 2)
        return false;
    // Polling has an effect despite the const: once a held press has been seen, its release adds
    // no extra pressed frame.
    if (mouseButton[button])
        mousePressSeen[button] = true;
    return mouseButton[button] || mouseClickPending[button];
}

// Must run after the frame's polls. Press and release between frames leave the click pending, the
// next frame reads it as pressed, then this call ends it, so it lasts exactly one frame.
void GLManager::endFrameInput()
{
    for (int i = 0; i < 3; i++)
    {
        mouseClickPending[i] = false;
        // Held through a frame: its release is no quick click, whether the frame polled it or not.
        mousePressSeen[i] = mousePressSeen[i] || mouseButton[i];
    }
}

void GLManager::setMouseCursorVisible(bool parIsVisible)
{
    backend().setCursorVisible(parIsVisible);
}

void GLManager::setKeyPressedEventFunction(void (*parFunction)(unsigned char))
{
    keyEventFunction = parFunction;
}

void GLManager::setMousePressedEventFunction(void (*parFunction)(int, int, int, int))
{
    mouseEventFunction = parFunction;
}

void GLManager::setMouseMotionEventFunction(void (*parFunction)(int x, int y, bool isPressedButton))
{
    mouseMotionFunction = parFunction;
    backend().trackMouseMotion();
}

// These three give the logical size that 2D drawing uses; getWindowRealSize gives real pixels. The
// two differ once setOrtho2DSize has been called.
Int2& GLManager::getWindowSize() { return sizeOrtho2DWindow; }
int GLManager::getWindowWidth() const { return sizeOrtho2DWindow.x(); }
int GLManager::getWindowHeight() const { return sizeOrtho2DWindow.y(); }
Int2& GLManager::getWindowRealSize() { return windowSize; }

void GLManager::setOrtho2DSize(const Int2& parSize)
{
    isOrtho2DSameSizeWindow = false;
    sizeOrtho2DWindow = parSize;
    // Replays a reshape at the current window size, because both the mouse ratio and the backend's
    // projection depend on the new logical size. The flag and the size must be set first.
    onReshape(windowSize.x(), windowSize.y());
}

void GLManager::setOrtho2DAutoWindowSize()
{
    isOrtho2DSameSizeWindow = true;
    onReshape(windowSize.x(), windowSize.y());
}

void GLManager::set2DMode()
{
    updateLogicalSize();
    backend().set2DMode(sizeOrtho2DWindow);
}

void GLManager::setFullscreen(bool yesOrNo)
{
    backend().setFullscreen(yesOrNo);
}

void GLManager::setRenderingMode(bool trueForFillAndFalseForWireframe)
{
    backend().setRenderingMode(trueForFillAndFalseForWireframe);
}

void GLManager::set3DPerspective(float* outProjection, float* outModelview)
{
    // A window without area has no usable aspect ratio. The output arrays are then left as the
    // caller filled them.
    if (sizeOrtho2DWindow.x() <= 0 || sizeOrtho2DWindow.y() <= 0)
        return;
    backend().set3DPerspective(sizeOrtho2DWindow, outProjection, outModelview);
}

void GLManager::setLighting(bool parIsOn)
{
    backend().setLighting(parIsOn);
}

void GLManager::set3DMode(const float* parProjection, bool parIsLit)
{
    backend().set3DMode(parProjection, parIsLit);
}

void GLManager::draw3D(const Draw3DCommand& parCommand)
{
    backend().draw3D(parCommand);
}

// ---------------------------------------------------------------------------------------------------------------
// Window-system callbacks

void GLManager::setCloseFunction(void (*parFunction)())
{
    closeFunction = parFunction;
}

void GLManager::onClose()
{
    if (closeFunction != NULL)
        closeFunction();
}

void GLManager::onKeyDown(unsigned char parKey, int, int)
{
    // Stored before the handler so that the handler can ask getKeyCtrl. The flag is refreshed on
    // key presses only and keeps its value in between.
    storeCtrlState();
    if (keyEventFunction != NULL)
        keyEventFunction(parKey);
    // Set after the handler, so during a first press the handler still reads this key as up. It
    // also means that a handler which clears the table does not lose the key being pressed.
    keys[parKey] = true;
}

void GLManager::onKeyUp(unsigned char parKey, int, int)
{
    releaseKey(parKey);
}

// Each known key sets its flag before the handler is told, and the handler receives a one-byte
// code since its parameter cannot carry the window system's own numbers.
void GLManager::onSpecialKeyDown(int parKey, int, int)
{
    unsigned char code;
    switch (parKey)
    {
    case GLUT_KEY_LEFT: keyLeft = true; code = codeLeft; break;
    case GLUT_KEY_RIGHT: keyRight = true; code = codeRight; break;
    case GLUT_KEY_UP: keyUp = true; code = codeUp; break;
    case GLUT_KEY_DOWN: keyDown = true; code = codeDown; break;
    case GLUT_KEY_PAGE_UP: keyPageUp = true; code = codePageUp; break;
    case GLUT_KEY_PAGE_DOWN: keyPageDown = true; code = codePageDown; break;
    default: return; // function keys, Home, End, Insert...: ignored
    }
    storeCtrlState();
    if (keyEventFunction != NULL)
        keyEventFunction(code);
}

void GLManager::onSpecialKeyUp(int parKey, int, int)
{
    switch (parKey)
    {
    case GLUT_KEY_LEFT: keyLeft = false; break;
    case GLUT_KEY_RIGHT: keyRight = false; break;
    case GLUT_KEY_UP: keyUp = false; break;
    case GLUT_KEY_DOWN: keyDown = false; break;
    case GLUT_KEY_PAGE_UP:
        // Page keys notify the handler on release too, with the same code as on press. The flag
        // changes first, so the handler can tell the two apart through getKeyPageUp.
        keyPageUp = false;
        if (keyEventFunction != NULL)
            keyEventFunction(codePageUp);
        break;
    case GLUT_KEY_PAGE_DOWN:
        keyPageDown = false;
        if (keyEventFunction != NULL)
            keyEventFunction(codePageDown);
        break;
    default: break;
    }
}

void GLManager::onMouseButton(int button, int state, int x, int y)
{
    // The handler gets every button number, including those above 2, and the event's unscaled
    // coordinates. It runs before the stored state changes, so polling from inside it gives the
    // previous state.
    if (mouseEventFunction != NULL)
        mouseEventFunction(button, state, x, y);
    if (button < 0 || button > 2)
        return;
    mouseButton[button] = (state == GLUT_DOWN);
    // A new press starts unseen. If a poll or a frame end marks it before the release, the release
    // takes effect at once; otherwise the click is held for one frame.
    if (state == GLUT_DOWN)
        mousePressSeen[button] = false;
    else if (!mousePressSeen[button])
        mouseClickPending[button] = true; // released before any frame polled it
}

// The position is stored before the handler runs: a handler that asks where the mouse is (the menus' lists do)
// must get this event's position, not the one before it.
void GLManager::onMouseMotion(int x, int y)
{
    storeMousePosition(x, y);
    // The handler gets the event's coordinates unscaled; the logical ones are those just stored,
    // available from getMousePosition.
    if (mouseMotionFunction != NULL)
        mouseMotionFunction(x, y, true);
}

void GLManager::onMousePassiveMotion(int x, int y)
{
    storeMousePosition(x, y);
    if (mouseMotionFunction != NULL)
        mouseMotionFunction(x, y, false);
}

void GLManager::onReshape(int w, int h)
{
    // The order matters: the logical size is derived from the new window size, and the backend
    // needs both.
    windowSize = Int2(w, h);
    updateLogicalSize();
    backend().reshape(windowSize, sizeOrtho2DWindow);
}

long long GLManager::computeFramePeriod(long long parNow, long long parTimeLastFrame)
{
    // On the first frame the previous time is still 0, so the difference is the clock's whole
    // reading, limited by the cap. A negative difference passes through unchanged.
    const long long period = parNow - parTimeLastFrame;
    return period > maxFramePeriod ? maxFramePeriod : period;
}

long long GLManager::computeSleepAfterFrame(long long parElapsedMicroseconds)
{
    if (parElapsedMicroseconds >= framePeriodTarget)
        return 0;
    // A clock that stepped back gives a negative duration: sleep at most one whole frame, never more.
    if (parElapsedMicroseconds < 0)
        return framePeriodTarget;
    return framePeriodTarget - parElapsedMicroseconds;
}

GLManager::FrameRateReport GLManager::readFrameRateSetting(const char* parValue)
{
    FrameRateReport report;
    // An unset variable means hidden and paced, "unpaced" means shown and running at full speed,
    // and other values mean shown and paced.
    report.isShown = parValue != NULL;
    report.isPaced = parValue == NULL || std::strcmp(parValue, "unpaced") != 0;
    return report;
}

std::string GLManager::formatFrameRate(int parFrames, long long parWindowMicroseconds,
                                       long long parTotalWorkMicroseconds, long long parWorstWorkMicroseconds)
{
    std::ostringstream line;
    // The rate is written before std::fixed takes effect, so it has up to six significant digits
    // while the times have two decimals. With 300 frames in 5000000 microseconds and 900000 of
    // work, it gives 60 and a mean of 3.00 ms. Empty windows print zero instead of dividing by
    // zero.
    line << "frames per second: " << (parWindowMicroseconds > 0 ? parFrames * 1000000.0 / parWindowMicroseconds : 0.0)
         << std::fixed << std::setprecision(2) << " (work per frame: mean "
         << (parFrames > 0 ? parTotalWorkMicroseconds / 1000.0 / parFrames : 0.0) << " ms, worst "
         << parWorstWorkMicroseconds / 1000.0 << " ms)";
    return line.str();
}

void GLManager::onDisplay()
{
    // A frame-begin function means the game's clock is not the real one: measure and pace on the real clock.
    const long long t0 = frameBeginFunction != NULL ? Utils::getRealMicrosecondTime() : Utils::getMicrosecondTime();
    periodFrame = computeFramePeriod(t0, timeLastFrame);
    timeLastFrame = t0;
    // Runs before the display function, so input it installs with setInputState is what this frame
    // polls. It receives the capped real period and returns the wished duration, where zero or
    // less means no wish.
    const long long journalFrameDuration = frameBeginFunction != NULL ? frameBeginFunction(periodFrame) : 0;
    backend().beginFrame(windowSize);
    if (displayFunction != NULL)
        displayFunction();
    // Placed after the display function, which is where quick clicks are polled; earlier, they
    // would vanish unseen.
    endFrameInput();
    backend().finishFrame();
    // Shown before the pause: the copy to the screen is part of the frame's work (a large one under a virtual X
    // server), so the pause tops the whole frame up to its period instead of adding to it.
    backend().presentFrame();
    if (frameBeginFunction != NULL)
    {
        // Work is measured before the pause, so the report shows the cost of a frame and not the
        // period it was stretched to.
        const long long journalFrameWork = Utils::getRealMicrosecondTime() - t0;
        paceJournalFrame(t0, journalFrameDuration, frameRateReport.isPaced);
        if (frameRateReport.isShown)
            showFrameRate(t0, journalFrameWork);
        // The journal path has already paced the frame on the real clock; going on would pause and
        // count it a second time.
        return;
    }
    const long long work = Utils::getMicrosecondTime() - t0;
    if (frameRateReport.isPaced)
        Utils::sleepMicroseconds(computeSleepAfterFrame(work));
    if (frameRateReport.isShown)
        showFrameRate(t0, work);
}

void GLManager::showFrameRate(long long parNow, long long parWorkMicroseconds)
{
    std::string line;
    if (addFrameToReport(parNow, parWorkMicroseconds, line))
        std::cout << line << std::endl;
}

// Returns true, with outLine filled, when this frame closes a window; otherwise outLine is
// untouched. With frames at 0, 1, 2, 3, 4 and 5 seconds, the one at 5 reports five frames over
// five seconds and becomes the first of the next window.
bool GLManager::addFrameToReport(long long parNow, long long parWorkMicroseconds, std::string& outLine)
{
    bool isLineReady = false;
    if (!isFrameRateWindowOpen || parNow - frameRateWindowStart >= frameRateReportPeriod)
    {
        if (isFrameRateWindowOpen)
        {
            // Uses the real length of the window, which can exceed five seconds because it closes
            // only when a frame starts.
            outLine = formatFrameRate(framesInWindow, parNow - frameRateWindowStart, workInWindow, worstWorkInWindow);
            isLineReady = true;
        }
        isFrameRateWindowOpen = true;
        frameRateWindowStart = parNow;
        framesInWindow = 0;
        workInWindow = 0;
        worstWorkInWindow = 0;
    }
    // A negative start marks a run that has not begun; the first frame counted after a reset sets
    // it.
    if (runStart < 0)
        runStart = parNow;
    framesInRun++;
    workInRun += parWorkMicroseconds;
    worstWorkInRun = std::max(worstWorkInRun, parWorkMicroseconds);
    // Decided by when the frame starts, so a long frame that begins within the first second counts
    // in full.
    if (parNow - runStart < 1000000)
        worstWorkFirstSecond = std::max(worstWorkFirstSecond, parWorkMicroseconds);
    // The frame starting at parNow belongs to the window it starts in.
    framesInWindow++;
    workInWindow += parWorkMicroseconds;
    if (parWorkMicroseconds > worstWorkInWindow)
        worstWorkInWindow = parWorkMicroseconds;
    return isLineReady;
}

void GLManager::resetFrameRateReport()
{
    // Closing the window is enough: the next frame opens a new one and zeroes its counters, and
    // the partial window is dropped without a line. Whole-run totals are kept.
    isFrameRateWindowOpen = false;
}

void GLManager::resetWholeRunWork()
{
    runStart = -1;
    framesInRun = 0;
    workInRun = 0;
    worstWorkInRun = 0;
    worstWorkFirstSecond = 0;
}

// Only reads the totals, so it may be called repeatedly during a run; with no frame counted the
// mean is 0.00.
std::string GLManager::formatWholeRunWork()
{
    std::ostringstream line;
    line << std::fixed << std::setprecision(2) << "work per frame over " << framesInRun << " frames: mean "
         << (framesInRun > 0 ? workInRun / 1000.0 / framesInRun : 0.0) << " ms, worst " << worstWorkInRun / 1000.0
         << " ms, worst of the first second " << worstWorkFirstSecond / 1000.0 << " ms";
    return line.str();
}

void GLManager::onIdle()
{
    if (idleFunction != NULL)
        idleFunction();
    // Asking for a new display after each idle pass is what keeps frames coming without any input;
    // the pause in onDisplay limits their rate.
    backend().requestRedisplay();
}

// ---------------------------------------------------------------------------------------------------------------
// 2D drawing

int GLManager::loadTexture(int width, int height, const unsigned char* data, bool isAlpha, const char* parName)
{
    ASSERT(data != NULL, NULL);
    return backend().loadTexture(width, height, data, isAlpha, parName);
}

void GLManager::unloadTexture(int id)
{
    backend().unloadTexture(id);
}

void GLManager::drawTexture(int id, int pixelPosX, int pixelPosY, int width, int height)
{
    // The whole texture is the fragment from (0, 0) to (1, 1).
    drawFragmentOfTexture(id, pixelPosX, pixelPosY, 0.0f, 0.0f, 1.0f, 1.0f, width, height);
}

void GLManager::drawFragmentOfTexture(int id, int pixelPosX, int pixelPosY, float x1, float y1, float x2, float y2,
                                      int width, int height)
{
    DrawCommand command;
    command.textureId = id;
    setRectangleCorners(command, pixelPosX, pixelPosY, pixelPosX + width, pixelPosY + height);
    // Same corner order as setRectangleCorners, so (x1, y1) lands on the first corner given and
    // (x2, y2) on the opposite one. Swapping x1 and x2 mirrors the image.
    command.texCoords[0] = Float2(x2, y2);
    command.texCoords[1] = Float2(x1, y2);
    command.texCoords[2] = Float2(x1, y1);
    command.texCoords[3] = Float2(x2, y1);
    command.position = Int2(pixelPosX, pixelPosY);
    command.size = Int2(width, height);
    backend().draw(command);
}

void GLManager::drawTextureRotated(unsigned int id, int pixelPosX, int pixelPosY, int width, int height,
                                   float angleDegree, int rotationCenterX, int rotationCenterY, bool mirrorAxisX,
                                   bool mirrorAxisY)
{
    AdvancedBox box;
    // The angle is applied here, when the corners are computed. The position, size and angle put
    // in the command afterwards describe the rectangle as the caller asked for it.
    box.calculate(Int2(pixelPosX, pixelPosY), Int2(width, height), Int2(rotationCenterX, rotationCenterY),
                  angleDegree, 0, 0);
    DrawCommand command = describeTexturedBox(id, box, mirrorAxisX, mirrorAxisY);
    command.position = Int2(pixelPosX, pixelPosY);
    command.size = Int2(width, height);
    command.angle = angleDegree;
    backend().draw(command);
}

void GLManager::drawTextureRotated(unsigned int id, const AdvancedBox& boundingBox, bool mirrorAxisX, bool mirrorAxisY)
{
    DrawCommand command = describeTexturedBox(id, boundingBox, mirrorAxisX, mirrorAxisY);
    // Corner 2 is the left-top one before rotation. The size and angle cannot be read directly
    // from a finished box, so they stay at the command's defaults.
    command.position = boundingBox.data[2];
    backend().draw(command);
}

DrawCommand GLManager::describeTexturedBox(unsigned int id, const AdvancedBox& boundingBox, bool mirrorAxisX,
                                           bool mirrorAxisY)
{
    // Texture coordinates of corners 0..3 before mirroring: (1,1), (0,1), (0,0), (1,0).
    static const float u[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    static const float v[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    DrawCommand command;
    command.textureId = static_cast<int>(id);
    setBoxCorners(command, boundingBox);
    // Mirroring changes the texture coordinates and leaves the corners in place: with mirrorAxisX,
    // corner 0 takes (0, 1) instead of (1, 1), which swaps left and right.
    for (int i = 0; i < 4; i++)
        command.texCoords[i] = Float2(mirrorAxisX ? 1.0f - u[i] : u[i], mirrorAxisY ? 1.0f - v[i] : v[i]);
    command.mirrorX = mirrorAxisX;
    command.mirrorY = mirrorAxisY;
    return command;
}

void GLManager::drawLine(const Int2& pos1, const Int2& pos2)
{
    DrawCommand command;
    command.kind = DrawKind::line;
    // A line fills just the first two corners.
    command.corners[0] = pos1;
    command.corners[1] = pos2;
    backend().draw(command);
}

void GLManager::drawLineTwoColors(const Int2& pos1, const Int2& pos2, const UnsignedChar4& col1,
                                  const UnsignedChar4& col2)
{
    DrawCommand command;
    command.kind = DrawKind::line;
    command.corners[0] = pos1;
    command.corners[1] = pos2;
    // The flag tells that the command brings its own colours; they are given in the order of the
    // end points.
    command.hasCornerColors = true;
    command.cornerColors[0] = col1;
    command.cornerColors[1] = col2;
    backend().draw(command);
}

void GLManager::drawRectangle(const Int2& pos1, const Int2& pos2, bool isFilled)
{
    DrawCommand command;
    command.kind = isFilled ? DrawKind::filledRectangle : DrawKind::rectangle;
    setRectangleCorners(command, pos1.x(), pos1.y(), pos2.x(), pos2.y());
    backend().draw(command);
}

void GLManager::drawBoundingBox(const AdvancedBox& boundingBox)
{
    DrawCommand command;
    command.kind = DrawKind::polygon;
    setBoxCorners(command, boundingBox);
    backend().draw(command);
}

void GLManager::drawBoundingBoxWithBlurredBorder(const AdvancedBox& boundingBox, float coeffBorder,
                                                 const UnsignedChar4& col)
{
    DrawCommand command;
    command.kind = DrawKind::blurredBorder;
    setBoxCorners(command, boundingBox);
    command.hasCornerColors = true;
    // The single colour is repeated for the four corners, as corner colours are given per corner.
    for (int i = 0; i < 4; i++)
        command.cornerColors[i] = col;
    command.borderCoefficient = coeffBorder;
    backend().draw(command);
}

void GLManager::drawGradingSquare(int posXLeft, int posYTop, int posXRight, int posYBottom,
                                  const UnsignedChar4& topLeft, const UnsignedChar4& topRight,
                                  const UnsignedChar4& bottomLeft, const UnsignedChar4& bottomRight)
{
    DrawCommand command;
    command.kind = DrawKind::gradient;
    setRectangleCorners(command, posXLeft, posYTop, posXRight, posYBottom);
    command.hasCornerColors = true;
    // The parameters come in reading order but the corners start at right-bottom, so the colours
    // are rearranged to match setRectangleCorners.
    command.cornerColors[0] = bottomRight;
    command.cornerColors[1] = bottomLeft;
    command.cornerColors[2] = topLeft;
    command.cornerColors[3] = topRight;
    backend().draw(command);
}

void GLManager::drawString(int x, int y, void* font, const char* string)
{
    // A missing string draws nothing, and strlen below must not be given NULL.
    if (string == NULL)
        return;
    DrawCommand command;
    command.kind = DrawKind::bitmapText;
    command.position = Int2(x, y);
    command.text = string;
    command.textLength = static_cast<int>(std::strlen(string));
    command.bitmapFont = font;
    backend().draw(command);
}

void GLManager::draw(const DrawCommand& parCommand)
{
    backend().draw(parCommand);
}

void GLManager::setColor(unsigned char a, unsigned char r, unsigned char g, unsigned char b)
{
    // Alpha comes first in this method's parameters but last in Color, hence the reordering.
    backend().setColor(Color(r, g, b, a));
}

void GLManager::setColor(const UnsignedChar4& color)
{
    backend().setColor(color);
}

void GLManager::clearBackground(float r, float g, float b)
{
    backend().clearBackground(r, g, b);
}

void GLManager::clearDepthBuffer()
{
    backend().clearDepthBuffer();
}

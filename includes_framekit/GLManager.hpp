// The window, the polled keyboard and mouse state, the frame loop and the 2D drawing calls.
// There is one window per process: all state lives in process-wide variables of GLManager.cpp, so every
// GLManager (in practice the one DeviceManager) sees the same state.
// Every window and drawing call goes to one DrawBackend chosen before the window opens: OpenGL, or (useNullBackend)
// a recorder that runs without a window and keeps what each frame drew, so game logic and its drawing can be
// tested and replayed headless.
#ifndef INCLUDES_FRAMEKIT_GLMANAGER_HPP
#define INCLUDES_FRAMEKIT_GLMANAGER_HPP

#include "Core.hpp"
#include "DrawBackend.hpp"
#include "InputState.hpp"

#include <cstddef>
#include <string>
#include <vector>

class AdvancedBox;

class GLManager
{
public:
    virtual ~GLManager() {}

    // Call before constructing the DeviceManager: true selects the recording backend (no window: tests, replays,
    // tools), false the OpenGL one (the default).
    static void useNullBackend(bool parIsNull);
    static bool isNullBackend();
    // Call before constructing the DeviceManager: the caller's own backend (a tool painting frames in memory), not
    // owned, alive as long as anything draws or holds a texture; NULL goes back to OpenGL.
    static void useBackend(DrawBackend* parBackend);

    // What the recording backend kept since the current frame began (onDisplay) or since the last clear, in
    // drawing order; always empty with OpenGL. The list holds at most RecordingBackend::maxRecords calls.
    static const std::vector<DrawRecord>& getRecordedFrame();
    static void clearRecordedFrame();
    static std::size_t getNbDroppedRecords(); // calls past the limit since the frame began

    // Stores the idle function and enters the window system's loop; returns 1 only if that loop returns.
    int loop(void (*idleFunction_)());
    long long getLastFramePeriod() const; // microseconds, capped at 200000

    // Keyboard, polled.
    bool getKeyLeft() const;
    bool getKeyRight() const;
    bool getKeyUp() const;
    bool getKeyDown() const;
    bool getKeyPageUp() const;
    bool getKeyPageDown() const;
    bool getKeyCtrl() const; // Ctrl was held at the last key press (never on the null backend)
    bool getKeyIsPressed(unsigned char ascii) const;
    bool getKeyIsPressedNoCase(unsigned char ascii) const;
    void initKeysAsNotPressed();

    // The whole polled state at once, for journals: read it each frame when recording, set it when replaying.
    static InputState getInputState();
    static void setInputState(const InputState& parState);

    // Mouse, polled. The position is in logical 2D coordinates.
    Int2& getMousePosition();
    // 0 left, 1 middle, 2 right; anything else is false. A press released before any frame polled it (a quick
    // click between two frames) still reads as pressed until the end of the next frame.
    bool getMouseButtonIsPressed(int button) const;
    // Called by the frame loop after each frame (and by tests that run frames themselves): quick clicks seen.
    static void endFrameInput();
    void setMouseCursorVisible(bool parIsVisible);

    void setKeyPressedEventFunction(void (*parFunction)(unsigned char));
    void setMousePressedEventFunction(void (*parFunction)(int, int, int, int));
    // Mouse motion is tracked only from this call on.
    void setMouseMotionEventFunction(void (*parFunction)(int x, int y, bool isPressedButton));
    // Called when the user closes the window; without one, closing the window makes loop() return.
    void setCloseFunction(void (*parFunction)());

    // Logical 2D size (what layout code uses) and real window size.
    Int2& getWindowSize();
    int getWindowWidth() const;
    int getWindowHeight() const;
    Int2& getWindowRealSize();
    void setOrtho2DSize(const Int2& parSize);
    void setOrtho2DAutoWindowSize();
    void set2DMode();
    void setFullscreen(bool yesOrNo);
    void setRenderingMode(bool trueForFillAndFalseForWireframe);
    // The 3D projection over the logical size; fills both 4x4 matrices (column-major) when a window computes them.
    void set3DPerspective(float* outProjection, float* outModelview);
    void setLighting(bool parIsOn);
    // The 3D look (Scene3D): entered with its projection, left by set2DMode.
    void set3DMode(const float* parProjection, bool parIsLit);
    void draw3D(const Draw3DCommand& parCommand);
    // What the recording backend kept of the 3D calls since the frame began; always empty with OpenGL.
    static const std::vector<Draw3DRecord>& getRecorded3DFrame();

    // 2D drawing, in the current colour, origin top-left, y downwards.
    // parName (may be NULL) is the picture's file name, for what the recording backend keeps.
    int loadTexture(int width, int height, const unsigned char* data, bool isAlpha, const char* parName = NULL);
    void unloadTexture(int id);
    void drawTexture(int id, int pixelPosX, int pixelPosY, int width, int height);
    void drawFragmentOfTexture(int id, int pixelPosX, int pixelPosY, float x1, float y1, float x2, float y2,
                               int width, int height);
    void drawTextureRotated(unsigned int id, int pixelPosX, int pixelPosY, int width, int height, float angleDegree,
                            int rotationCenterX, int rotationCenterY, bool mirrorAxisX, bool mirrorAxisY);
    void drawTextureRotated(unsigned int id, const AdvancedBox& boundingBox, bool mirrorAxisX, bool mirrorAxisY);
    void drawLine(const Int2& pos1, const Int2& pos2);
    void drawLineTwoColors(const Int2& pos1, const Int2& pos2, const UnsignedChar4& col1, const UnsignedChar4& col2);
    void drawRectangle(const Int2& pos1, const Int2& pos2, bool isFilled);
    void drawBoundingBox(const AdvancedBox& boundingBox);
    void drawBoundingBoxWithBlurredBorder(const AdvancedBox& boundingBox, float coeffBorder, const UnsignedChar4& col);
    void drawGradingSquare(int posXLeft, int posYTop, int posXRight, int posYBottom, const UnsignedChar4& topLeft,
                           const UnsignedChar4& topRight, const UnsignedChar4& bottomLeft,
                           const UnsignedChar4& bottomRight);
    void drawString(int x, int y, void* font, const char* string); // font: one of the window system's bitmap fonts
    // Any drawing call, described whole (sprites and fonts say what they show through it).
    void draw(const DrawCommand& parCommand);
    // A picture filling the box (its top-left on corner 2, AdvancedBox order), mirrored as asked; the caller may
    // add what it knows of the picture before drawing it.
    static DrawCommand describeTexturedBox(unsigned int id, const AdvancedBox& boundingBox, bool mirrorAxisX,
                                           bool mirrorAxisY);
    void setColor(unsigned char a, unsigned char r, unsigned char g, unsigned char b); // alpha first
    void setColor(const UnsignedChar4& color);
    void clearBackground(float r, float g, float b);
    void clearDepthBuffer();

    // Event entry points of the window system, public so tests can feed synthetic events.
    static void onKeyDown(unsigned char parKey, int x, int y);
    static void onKeyUp(unsigned char parKey, int x, int y);
    static void onSpecialKeyDown(int parKey, int x, int y);
    static void onSpecialKeyUp(int parKey, int x, int y);
    static void onMouseButton(int button, int state, int x, int y);
    static void onMouseMotion(int x, int y);
    static void onMousePassiveMotion(int x, int y);
    static void onReshape(int w, int h);
    static void onDisplay();
    static void onIdle();
    static void onClose();

    // With a frame-begin function set, frames are measured and paced on the real clock whatever Utils' clock is,
    // and the function is called at the start of each frame, before the display function, with the frame's real
    // period (microseconds, capped). It returns how long the frame should last in real microseconds, or 0 for the
    // usual framePeriodTarget. A journal uses it to give the game a recorded clock, or to feed a recorded frame.
    static void setFrameBeginFunction(long long (*parFunction)(long long parRealPeriod));

    // One frame's timing: the period since the previous frame (capped) and how long to sleep after the work so
    // that the frame lasts framePeriodTarget.
    static constexpr long long framePeriodTarget = 10000;                              // microseconds
    static long long computeFramePeriod(long long parNow, long long parTimeLastFrame); // microseconds
    static long long computeSleepAfterFrame(long long parElapsedMicroseconds);         // microseconds

    // The frame-rate report of KELVA_FPS: "1" (or anything else) paced as usual, "unpaced" without the sleep.
    struct FrameRateReport
    {
        bool isShown;
        bool isPaced;
    };
    static FrameRateReport readFrameRateSetting(const char* parValue); // parValue may be NULL (variable unset)
    // One line over a window of frames: the rate and the work per frame before the sleep.
    static std::string formatFrameRate(int parFrames, long long parWindowMicroseconds,
                                       long long parTotalWorkMicroseconds, long long parWorstWorkMicroseconds);
    // Counts the frame that started at parNow and took parWorkMicroseconds before its pause. The first frame opens a
    // window of five seconds; the first frame past it closes that window: true, with its line in outLine.
    static bool addFrameToReport(long long parNow, long long parWorkMicroseconds, std::string& outLine);
    static void resetFrameRateReport(); // the next frame opens a new window
    // The work of every frame counted since the first: "work per frame over N frames: mean M ms, worst W ms, worst
    // of the first second F ms" (a replay prints it at its end, for comparing levels and builds).
    static std::string formatWholeRunWork();
    static void resetWholeRunWork(); // the next frame counted starts a new run

protected:
    static void showFrameRate(long long parNow, long long parWorkMicroseconds);
    void init(int argc, char** argv, void (*displayFunction_)(), const char* windowTitle, int windowWidth,
              int windowHeight, bool isFullScreenMode);
};

#endif

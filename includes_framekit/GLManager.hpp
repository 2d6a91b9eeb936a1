// The window, its OpenGL context, the polled keyboard and mouse state, the frame loop and the 2D drawing calls.
// There is one window per process: all state lives in process-wide variables of GLManager.cpp, so every
// GLManager (in practice the one DeviceManager) sees the same state.
// A null backend (useNullBackend) runs everything without a window: drawing does nothing and textures are
// plain numbers, so game logic can be tested and replayed headless.
#ifndef INCLUDES_FRAMEKIT_GLMANAGER_HPP
#define INCLUDES_FRAMEKIT_GLMANAGER_HPP

#include "Core.hpp"
#include "InputState.hpp"

class AdvancedBox;

class GLManager
{
public:
    virtual ~GLManager() {}

    // Call before constructing the DeviceManager to run without a window (tests, replays).
    static void useNullBackend(bool parIsNull);
    static bool isNullBackend();

    // Stores the idle function and enters the window system's loop; returns 1 only if that loop returns.
    int loop(void* idleFunction_);
    long long getLastFramePeriod() const; // microseconds, capped at 200000

    // Keyboard, polled.
    bool getKeyLeft() const;
    bool getKeyRight() const;
    bool getKeyUp() const;
    bool getKeyDown() const;
    bool getKeyPageUp() const;
    bool getKeyPageDown() const;
    bool getKeyIsPressed(unsigned char ascii) const;
    bool getKeyIsPressedNoCase(unsigned char ascii) const;
    void initKeysAsNotPressed();

    // The whole polled state at once, for journals: read it each frame when recording, set it when replaying.
    static InputState getInputState();
    static void setInputState(const InputState& parState);

    // Mouse, polled. The position is in logical 2D coordinates.
    Int2& getMousePosition();
    bool getMouseButtonIsPressed(int button) const; // 0 left, 1 middle, 2 right; anything else is false
    void setMouseCursorVisible(bool parIsVisible);

    void setKeyPressedEventFunction(void (*parFunction)(unsigned char));
    void setMousePressedEventFunction(void (*parFunction)(int, int, int, int));
    // Mouse motion is tracked only from this call on.
    void setMouseMotionEventFunction(void (*parFunction)(int x, int y, bool isPressedButton));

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

    // 2D drawing, in the current colour, origin top-left, y downwards.
    int loadTexture(int width, int height, unsigned char* data, bool isAlpha);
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
    void drawString(int x, int y, void* font, const char* string);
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

    // With a frame-begin function set, frames are measured and paced on the real clock whatever Utils' clock is,
    // and the function is called at the start of each frame, before the display function, with the frame's real
    // period (microseconds, capped). It returns how long the frame should last in real microseconds, or 0 for the
    // usual 10 ms pacing. A journal uses it to give the game a recorded clock, or to feed a recorded frame.
    static void setFrameBeginFunction(long long (*parFunction)(long long parRealPeriod));

    // One frame's timing: the period since the previous frame (capped) and how long to sleep after the work.
    static long long computeFramePeriod(long long parNow, long long parTimeLastFrame); // microseconds
    static unsigned int computeSleepAfterFrame(long long parElapsedMicroseconds);      // milliseconds

protected:
    static void showFrameRate(long long parNow);
    void init(int argc, char** argv, void (*displayFunction_)(), const char* windowTitle, int windowWidth,
              int windowHeight, bool isFullScreenMode);
};

#endif

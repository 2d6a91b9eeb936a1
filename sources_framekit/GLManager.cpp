#include "GLManager.hpp"

#include "Boxes.hpp"
#include "ErrorsManager.hpp"
#include "Utils.hpp"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glu.h>
#include <cctype>
#include <cstdlib>
#include <iostream>

namespace
{
    bool isNull = false;
    int nextNullTextureId = 1; // texture names handed out by the null backend

    void (*displayFunction)() = NULL;
    void (*idleFunction)() = NULL;
    bool keyLeft = false, keyRight = false, keyUp = false, keyDown = false, keyPageUp = false, keyPageDown = false;
    long long periodFrame = 0;   // microseconds, capped
    long long timeLastFrame = 0; // microseconds
    bool keys[256] = {};
    bool mouseButton[3] = {};
    void (*keyEventFunction)(unsigned char) = NULL;
    void (*mouseEventFunction)(int, int, int, int) = NULL;
    void (*mouseMotionFunction)(int, int, bool) = NULL;
    long long (*frameBeginFunction)(long long) = NULL;
    Int2 windowSize(0, 0);         // real pixels
    Int2 mousePosition(0, 0);      // logical coordinates
    bool isOrtho2DSameSizeWindow = true;
    Int2 sizeOrtho2DWindow(0, 0);  // logical 2D size
    Float2 ratioOrtho2DToWindowSize(1.0f, 1.0f);

    // With KELVA_FPS set in the environment, the frame rate is printed every five seconds (for measuring).
    bool isFrameRateShown = false;
    long long frameRateWindowStart = 0; // microseconds
    int framesInWindow = 0;

    const long long maxFramePeriod = 200000; // microseconds: bounds motion after a stall
    const long long minFrameTime = 9999;     // microseconds of work below which the frame sleeps

    // Keys the application sees for the special keys it cares about.
    const unsigned char codeRight = 28, codeLeft = 29, codeUp = 30, codeDown = 31, codePageUp = 33, codePageDown = 34;

    void updateLogicalSize()
    {
        if (isOrtho2DSameSizeWindow)
            sizeOrtho2DWindow = windowSize;
        else if (windowSize.x() > 0 && windowSize.y() > 0)
            ratioOrtho2DToWindowSize = Float2(static_cast<float>(sizeOrtho2DWindow.x()) / windowSize.x(),
                                              static_cast<float>(sizeOrtho2DWindow.y()) / windowSize.y());
    }

    void setOrthoProjection()
    {
        gluOrtho2D(0, sizeOrtho2DWindow.x(), sizeOrtho2DWindow.y(), 0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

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
        keys[letter - 'a' + 'A'] = false;
        keys[letter - 'a' + 1] = false;
    }

    // A frame run for a journal lasts what its frame-begin function asked (a replay shown at the recorded speed),
    // or at least the usual 10 ms, on the real clock: the game's own clock does not sleep.
    void paceJournalFrame(long long parStart, long long parWishedDuration)
    {
        const long long minimumDuration = 10000; // microseconds
        const long long duration = parWishedDuration > 0 ? parWishedDuration : minimumDuration;
        Utils::sleepRealMicroseconds(duration - (Utils::getRealMicrosecondTime() - parStart));
    }

    void beginTextured(int id)
    {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(id));
        glMatrixMode(GL_MODELVIEW);
    }

    void beginUntextured()
    {
        glDisable(GL_TEXTURE_2D);
        glMatrixMode(GL_MODELVIEW);
    }
}

void GLManager::useNullBackend(bool parIsNull)
{
    isNull = parIsNull;
}

bool GLManager::isNullBackend()
{
    return isNull;
}

void GLManager::init(int argc, char** argv, void (*displayFunction_)(), const char* windowTitle, int windowWidth,
                     int windowHeight, bool isFullScreenMode)
{
    for (int i = 0; i < 256; i++)
        keys[i] = false;
    for (int i = 0; i < 3; i++)
        mouseButton[i] = false;
    displayFunction = displayFunction_;
    isFrameRateShown = std::getenv("KELVA_FPS") != NULL;
    windowSize = Int2(windowWidth, windowHeight);
    sizeOrtho2DWindow = Int2(windowWidth, windowHeight);
    if (isNull)
        return;

    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_ALPHA | GLUT_DEPTH);
    glutInitWindowSize(windowWidth, windowHeight);
    // Without a window manager the window would land at (-1, -1): ask for a place.
    glutInitWindowPosition(0, 0);
    glutCreateWindow(windowTitle);

    glutDisplayFunc(onDisplay);
    glutReshapeFunc(onReshape);
    glutKeyboardFunc(onKeyDown);
    glutKeyboardUpFunc(onKeyUp);
    glutSpecialFunc(onSpecialKeyDown);
    glutSpecialUpFunc(onSpecialKeyUp);
    glutMouseFunc(onMouseButton);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LIGHT0);
    glDisable(GL_FOG);
    glAlphaFunc(GL_GREATER, 0.1f);
    glPolygonMode(GL_BACK, GL_POINT);

    glutReshapeWindow(windowWidth, windowHeight);
    if (isFullScreenMode)
        glutFullScreen();
}

int GLManager::loop(void* idleFunction_)
{
    idleFunction = reinterpret_cast<void (*)()>(idleFunction_);
    if (!isNull)
    {
        glutIdleFunc(onIdle);
        glutMainLoop();
    }
    std::cerr << "Warning : program exited glutMainLoop" << std::endl;
    return 1;
}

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

bool GLManager::getKeyIsPressed(unsigned char ascii) const
{
    return keys[ascii];
}

bool GLManager::getKeyIsPressedNoCase(unsigned char ascii) const
{
    return keys[static_cast<unsigned char>(std::tolower(ascii))] || keys[static_cast<unsigned char>(std::toupper(ascii))];
}

void GLManager::initKeysAsNotPressed()
{
    for (int i = 0; i < 256; i++)
        keys[i] = false;
}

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
    for (int i = 0; i < 3; i++)
        state.mouseButtons[i] = mouseButton[i];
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
        mouseButton[i] = parState.mouseButtons[i];
    mousePosition = Int2(parState.mouseX, parState.mouseY);
}

void GLManager::setFrameBeginFunction(long long (*parFunction)(long long parRealPeriod))
{
    frameBeginFunction = parFunction;
}

Int2& GLManager::getMousePosition()
{
    return mousePosition;
}

bool GLManager::getMouseButtonIsPressed(int button) const
{
    return button >= 0 && button <= 2 && mouseButton[button];
}

void GLManager::setMouseCursorVisible(bool parIsVisible)
{
    if (!isNull)
        glutSetCursor(parIsVisible ? GLUT_CURSOR_LEFT_ARROW : GLUT_CURSOR_NONE);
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
    if (!isNull)
    {
        glutMotionFunc(onMouseMotion);
        glutPassiveMotionFunc(onMousePassiveMotion);
    }
}

Int2& GLManager::getWindowSize() { return sizeOrtho2DWindow; }
int GLManager::getWindowWidth() const { return sizeOrtho2DWindow.x(); }
int GLManager::getWindowHeight() const { return sizeOrtho2DWindow.y(); }
Int2& GLManager::getWindowRealSize() { return windowSize; }

void GLManager::setOrtho2DSize(const Int2& parSize)
{
    isOrtho2DSameSizeWindow = false;
    sizeOrtho2DWindow = parSize;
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
    if (isNull)
        return;
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    setOrthoProjection();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void GLManager::setFullscreen(bool yesOrNo)
{
    if (isNull)
        return;
    if (yesOrNo)
        glutFullScreen();
    else
    {
        glutPositionWindow(10, 10);
        glutReshapeWindow(1024, 768);
    }
}

void GLManager::setRenderingMode(bool trueForFillAndFalseForWireframe)
{
    if (!isNull)
        glPolygonMode(GL_FRONT, trueForFillAndFalseForWireframe ? GL_FILL : GL_LINE);
}

// ---------------------------------------------------------------------------------------------------------------
// Window-system callbacks

void GLManager::onKeyDown(unsigned char parKey, int, int)
{
    if (keyEventFunction != NULL)
        keyEventFunction(parKey);
    keys[parKey] = true;
}

void GLManager::onKeyUp(unsigned char parKey, int, int)
{
    releaseKey(parKey);
}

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
    if (mouseEventFunction != NULL)
        mouseEventFunction(button, state, x, y);
    if (button >= 0 && button <= 2)
        mouseButton[button] = (state == GLUT_DOWN);
}

void GLManager::onMouseMotion(int x, int y)
{
    if (mouseMotionFunction != NULL)
        mouseMotionFunction(x, y, true);
    storeMousePosition(x, y);
}

void GLManager::onMousePassiveMotion(int x, int y)
{
    if (mouseMotionFunction != NULL)
        mouseMotionFunction(x, y, false);
    storeMousePosition(x, y);
}

void GLManager::onReshape(int w, int h)
{
    windowSize = Int2(w, h);
    updateLogicalSize();
    if (isNull)
        return;
    glViewport(0, 0, w, h);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    setOrthoProjection();
    glClear(GL_COLOR_BUFFER_BIT);
    glFlush();
    glutPostRedisplay();
}

long long GLManager::computeFramePeriod(long long parNow, long long parTimeLastFrame)
{
    const long long period = parNow - parTimeLastFrame;
    return period > maxFramePeriod ? maxFramePeriod : period;
}

unsigned int GLManager::computeSleepAfterFrame(long long parElapsedMicroseconds)
{
    if (parElapsedMicroseconds > minFrameTime)
        return 0;
    return static_cast<unsigned int>(10 - parElapsedMicroseconds / 1000);
}

void GLManager::onDisplay()
{
    // A frame-begin function means the game's clock is not the real one: measure and pace on the real clock.
    const long long t0 = frameBeginFunction != NULL ? Utils::getRealMicrosecondTime() : Utils::getMicrosecondTime();
    periodFrame = computeFramePeriod(t0, timeLastFrame);
    timeLastFrame = t0;
    const long long journalFrameDuration = frameBeginFunction != NULL ? frameBeginFunction(periodFrame) : 0;
    if (!isNull)
    {
        glColor4ub(255, 255, 255, 255);
        glRasterPos2i(0, windowSize.y());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    if (displayFunction != NULL)
        displayFunction();
    // A software renderer draws when asked to finish, not when called: count that drawing as the frame's work,
    // so the pause tops the frame up to 10 ms instead of adding 10 ms to it.
    if (!isNull)
        glFinish();
    if (frameBeginFunction != NULL)
        paceJournalFrame(t0, journalFrameDuration);
    else
    {
        const unsigned int sleep = computeSleepAfterFrame(Utils::getMicrosecondTime() - t0);
        if (sleep > 0)
            Utils::sleepMs(sleep);
    }
    if (!isNull)
        glutSwapBuffers();
    if (isFrameRateShown)
        showFrameRate(t0);
}

void GLManager::showFrameRate(long long parNow)
{
    framesInWindow++;
    if (parNow - frameRateWindowStart >= 5000000)
    {
        if (frameRateWindowStart != 0)
            std::cout << "frames per second: " << framesInWindow * 1000000.0 / (parNow - frameRateWindowStart)
                      << std::endl;
        frameRateWindowStart = parNow;
        framesInWindow = 0;
    }
}

void GLManager::onIdle()
{
    if (idleFunction != NULL)
        idleFunction();
    if (!isNull)
        glutPostRedisplay();
}

// ---------------------------------------------------------------------------------------------------------------
// 2D drawing

int GLManager::loadTexture(int width, int height, unsigned char* data, bool isAlpha)
{
    ASSERT(data != NULL, NULL);
    if (isNull)
        return nextNullTextureId++;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    const GLenum format = isAlpha ? GL_RGBA : GL_RGB;
    // Rows are packed: an RGB row of an odd width is not a multiple of 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, GL_UNSIGNED_BYTE, data);
    return static_cast<int>(id);
}

void GLManager::unloadTexture(int id)
{
    if (isNull)
        return;
    const GLuint name = static_cast<GLuint>(id);
    glDeleteTextures(1, &name);
}

void GLManager::drawTexture(int id, int pixelPosX, int pixelPosY, int width, int height)
{
    drawFragmentOfTexture(id, pixelPosX, pixelPosY, 0.0f, 0.0f, 1.0f, 1.0f, width, height);
}

void GLManager::drawFragmentOfTexture(int id, int pixelPosX, int pixelPosY, float x1, float y1, float x2, float y2,
                                      int width, int height)
{
    if (isNull)
        return;
    beginTextured(id);
    glBegin(GL_POLYGON);
    glTexCoord2f(x2, y2);
    glVertex2i(pixelPosX + width, pixelPosY + height);
    glTexCoord2f(x1, y2);
    glVertex2i(pixelPosX, pixelPosY + height);
    glTexCoord2f(x1, y1);
    glVertex2i(pixelPosX, pixelPosY);
    glTexCoord2f(x2, y1);
    glVertex2i(pixelPosX + width, pixelPosY);
    glEnd();
}

void GLManager::drawTextureRotated(unsigned int id, int pixelPosX, int pixelPosY, int width, int height,
                                   float angleDegree, int rotationCenterX, int rotationCenterY, bool mirrorAxisX,
                                   bool mirrorAxisY)
{
    AdvancedBox box;
    box.calculate(Int2(pixelPosX, pixelPosY), Int2(width, height), Int2(rotationCenterX, rotationCenterY),
                  angleDegree, 0, 0);
    drawTextureRotated(id, box, mirrorAxisX, mirrorAxisY);
}

void GLManager::drawTextureRotated(unsigned int id, const AdvancedBox& boundingBox, bool mirrorAxisX, bool mirrorAxisY)
{
    if (isNull)
        return;
    // Texture coordinates of corners 0..3 before mirroring: (1,1), (0,1), (0,0), (1,0).
    static const float u[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    static const float v[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    beginTextured(static_cast<int>(id));
    glBegin(GL_POLYGON);
    for (int i = 0; i < 4; i++)
    {
        glTexCoord2f(mirrorAxisX ? 1.0f - u[i] : u[i], mirrorAxisY ? 1.0f - v[i] : v[i]);
        glVertex2i(boundingBox.data[i].x(), boundingBox.data[i].y());
    }
    glEnd();
}

void GLManager::drawLine(const Int2& pos1, const Int2& pos2)
{
    if (isNull)
        return;
    beginUntextured();
    glBegin(GL_LINES);
    glVertex2i(pos1.x(), pos1.y());
    glVertex2i(pos2.x(), pos2.y());
    glEnd();
}

void GLManager::drawLineTwoColors(const Int2& pos1, const Int2& pos2, const UnsignedChar4& col1,
                                  const UnsignedChar4& col2)
{
    if (isNull)
        return;
    beginUntextured();
    glBegin(GL_LINES);
    glColor4ub(col1.r(), col1.g(), col1.b(), col1.a());
    glVertex2i(pos1.x(), pos1.y());
    glColor4ub(col2.r(), col2.g(), col2.b(), col2.a());
    glVertex2i(pos2.x(), pos2.y());
    glEnd();
}

void GLManager::drawRectangle(const Int2& pos1, const Int2& pos2, bool isFilled)
{
    if (isNull)
        return;
    beginUntextured();
    glBegin(isFilled ? GL_QUADS : GL_LINE_LOOP);
    glVertex2i(pos1.x(), pos1.y());
    glVertex2i(pos2.x(), pos1.y());
    glVertex2i(pos2.x(), pos2.y());
    glVertex2i(pos1.x(), pos2.y());
    glEnd();
}

void GLManager::drawBoundingBox(const AdvancedBox& boundingBox)
{
    if (isNull)
        return;
    beginUntextured();
    glBegin(GL_POLYGON);
    for (int i = 0; i < 4; i++)
        glVertex2i(boundingBox.data[i].x(), boundingBox.data[i].y());
    glEnd();
}

void GLManager::drawBoundingBoxWithBlurredBorder(const AdvancedBox& boundingBox, float coeffBorder,
                                                 const UnsignedChar4& col)
{
    if (isNull)
        return;
    const Int2 centre = (boundingBox.data[0] + boundingBox.data[1] + boundingBox.data[2] + boundingBox.data[3]) / 4;
    Int2 outer[4];
    for (int i = 0; i < 4; i++)
        outer[i] = boundingBox.data[i] + (boundingBox.data[i] - centre) * coeffBorder;
    beginUntextured();
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; i++)
    {
        const int j = (i + 1) % 4;
        glColor4ub(col.r(), col.g(), col.b(), col.a());
        glVertex2i(boundingBox.data[i].x(), boundingBox.data[i].y());
        glVertex2i(boundingBox.data[j].x(), boundingBox.data[j].y());
        glColor4ub(col.r(), col.g(), col.b(), 0);
        glVertex2i(outer[j].x(), outer[j].y());
        glVertex2i(outer[i].x(), outer[i].y());
    }
    glColor4ub(col.r(), col.g(), col.b(), col.a());
    for (int i = 0; i < 4; i++)
        glVertex2i(boundingBox.data[i].x(), boundingBox.data[i].y());
    glEnd();
}

void GLManager::drawGradingSquare(int posXLeft, int posYTop, int posXRight, int posYBottom,
                                  const UnsignedChar4& topLeft, const UnsignedChar4& topRight,
                                  const UnsignedChar4& bottomLeft, const UnsignedChar4& bottomRight)
{
    if (isNull)
        return;
    beginUntextured();
    glBegin(GL_QUADS);
    glColor4ub(topLeft.r(), topLeft.g(), topLeft.b(), topLeft.a());
    glVertex2i(posXLeft, posYTop);
    glColor4ub(topRight.r(), topRight.g(), topRight.b(), topRight.a());
    glVertex2i(posXRight, posYTop);
    glColor4ub(bottomRight.r(), bottomRight.g(), bottomRight.b(), bottomRight.a());
    glVertex2i(posXRight, posYBottom);
    glColor4ub(bottomLeft.r(), bottomLeft.g(), bottomLeft.b(), bottomLeft.a());
    glVertex2i(posXLeft, posYBottom);
    glEnd();
}

void GLManager::drawString(int x, int y, void* font, const char* string)
{
    if (isNull || string == NULL)
        return;
    beginUntextured();
    glRasterPos2i(x, y);
    for (const char* c = string; *c != '\0'; c++)
        glutBitmapCharacter(font, static_cast<unsigned char>(*c));
}

void GLManager::setColor(unsigned char a, unsigned char r, unsigned char g, unsigned char b)
{
    if (!isNull)
        glColor4ub(r, g, b, a);
}

void GLManager::setColor(const UnsignedChar4& color)
{
    if (!isNull)
        glColor4ub(color.r(), color.g(), color.b(), color.a());
}

void GLManager::clearBackground(float r, float g, float b)
{
    if (isNull)
        return;
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GLManager::clearDepthBuffer()
{
    if (!isNull)
        glClear(GL_DEPTH_BUFFER_BIT);
}

// The drawing backend of the real game: a GLUT window and OpenGL 1 immediate-mode drawing. The only framekit class
// that calls OpenGL, GLU and GLUT for drawing; GLManager holds the one instance.
#ifndef INCLUDES_FRAMEKIT_GLBACKEND_HPP
#define INCLUDES_FRAMEKIT_GLBACKEND_HPP

#include "DrawBackend.hpp"

class GLUquadric;

class GLBackend : public DrawBackend
{
public:
    void openWindow(int argc, char** argv, const char* title, int width, int height, bool isFullScreen) override;
    void runEventLoop() override;
    bool isControlHeld() override;
    void trackMouseMotion() override;
    void setCursorVisible(bool parIsVisible) override;
    void setFullscreen(bool parIsFullscreen) override;
    void requestRedisplay() override;

    void reshape(const Int2& parRealSize, const Int2& parLogicalSize) override;
    void set2DMode(const Int2& parLogicalSize) override;
    void set3DPerspective(const Int2& parLogicalSize, float* outProjection, float* outModelview) override;
    void setLighting(bool parIsOn) override;
    void setRenderingMode(bool parIsFilled) override;
    void set3DMode(const float* parProjection, bool parIsLit) override;
    void draw3D(const Draw3DCommand& parCommand) override;

    void beginFrame(const Int2& parRealSize) override;
    void finishFrame() override;
    void presentFrame() override;

    int loadTexture(int parWidth, int parHeight, const unsigned char* parData, bool parIsAlpha,
                    const char* parName) override;
    void unloadTexture(int parId) override;

    void setColor(const Color& parColor) override;
    void clearBackground(float r, float g, float b) override;
    void clearDepthBuffer() override;
    void draw(const DrawCommand& parCommand) override;

    // Light 0 of the 3D look: a directional light (w = 0) and its spot direction.
    static constexpr float lightPosition[4] = {0.70710677f, -0.70710677f, 110.0f, 0.0f};
    static constexpr float lightDirection[3] = {-0.70710677f, 0.70710677f, 0.0f};

private:
    static GLUquadric* quadric();
    static void setUpLight();
};

#endif

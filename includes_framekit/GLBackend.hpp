// The drawing backend of the real game: a GLUT window and OpenGL 1 immediate-mode drawing. The only framekit class
// that calls OpenGL, GLU and GLUT for drawing; GLManager holds the one instance.
#ifndef INCLUDES_FRAMEKIT_GLBACKEND_HPP
#define INCLUDES_FRAMEKIT_GLBACKEND_HPP

#include "DrawBackend.hpp"

#include <unordered_set>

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

    // Whether a draw in this colour over this texture (0: none) covers what lies under it completely.
    bool isOpaque(int parTextureId, unsigned char parAlpha) const;
    // Whether a flat draw lies wholly outside a window of that logical size (texts and blurred borders, which reach
    // past their corners, never do).
    static bool isOutsideFlatWindow(const DrawCommand& parCommand, const Int2& parLogicalSize);

private:
    static GLUquadric* quadric();
    static void setUpLight();

    // On a software renderer every blended pixel reads the one under it, and a blended tile never replaces the
    // work drawn there before: a draw that covers what lies under it is drawn without blending, which gives the
    // same pixels.
    void setBlending(bool parIsOn);
    // Outside the logical window nothing is seen: such a flat draw is not sent at all.
    bool isOutsideWindow(const DrawCommand& parCommand) const;
    bool isOutsideView(const Draw3DCommand& parCommand) const;

    void applyMode();
    void apply2DMode(const Int2& parLogicalSize);
    void apply3DMode(const float* parProjection, bool parIsLit);
    void setAlphaTest(bool parIsOn);

    enum class ViewMode
    {
        unknown, // set by some other call
        flat,
        deep
    };

    std::unordered_set<int> opaqueTextures; // textures with no pixel that lets anything through
    unsigned char colorAlpha = 255;         // alpha of the current colour
    bool isBlendOn = true;
    bool isAlphaTestOn = false;
    // The mode last asked for, and what the next draw needs set.
    ViewMode viewMode = ViewMode::unknown;
    bool isModeWanted = false;
    Int2 logicalSize = Int2(0, 0);
    float projection3D[16] = {};
    bool isLitWanted = false;
    // The mode the GL state is in.
    ViewMode appliedMode = ViewMode::unknown;
    Int2 appliedSize = Int2(0, 0);
    float appliedProjection[16] = {};
    bool isAppliedLit = false;
};

#endif

// The one seam between the framekit and the screen: the window, textures and every drawing call go through a
// DrawBackend chosen once at start-up (OpenGL, or a recorder of each frame for tests). GLManager owns the choice.
#ifndef INCLUDES_FRAMEKIT_DRAWBACKEND_HPP
#define INCLUDES_FRAMEKIT_DRAWBACKEND_HPP

#include "Core.hpp"

#include <string>
#include <vector>

// What one drawing call draws.
enum class DrawKind
{
    picture,         // a textured quadrilateral showing a picture (sprites, drawTexture...)
    glyph,           // one character of a bitmap font: a textured fragment of the font's picture
    text,            // a whole text drawn with a font (its glyphs follow as their own calls)
    bitmapText,      // a text in one of the window system's own bitmap fonts
    line,            // from corner 0 to corner 1, coloured at each end
    rectangle,       // axis-aligned outline, corners 0..3
    filledRectangle, // axis-aligned, corners 0..3
    polygon,         // filled quadrilateral, corners 0..3
    blurredBorder,   // filled quadrilateral, corners 0..3, with a border fading out to alpha 0
    gradient         // axis-aligned quadrilateral, each corner its own colour
};

// A drawing call as the drawing code hands it over; it points into the caller's data, valid for the call only.
// Corners go round the shape: for a quadrilateral 0 right-bottom, 1 left-bottom, 2 left-top, 3 right-top, as in
// AdvancedBox, with texCoords[i] the picture's point shown at corners[i].
struct DrawCommand
{
    DrawKind kind = DrawKind::picture;
    int textureId = 0;
    const char* picture = NULL; // file name of the picture shown, NULL when the caller does not know it
    unsigned int frame = 0;     // animation frame of a sprite
    Int2 corners[4] = {Int2(0, 0), Int2(0, 0), Int2(0, 0), Int2(0, 0)}; // pixels
    Float2 texCoords[4] = {Float2(0.0f, 0.0f), Float2(0.0f, 0.0f), Float2(0.0f, 0.0f), Float2(0.0f, 0.0f)};
    bool hasCornerColors = false; // false: the shape is drawn in the current colour
    Color cornerColors[4] = {Color(255, 255, 255, 255), Color(255, 255, 255, 255), Color(255, 255, 255, 255),
                            Color(255, 255, 255, 255)};
    Int2 position = Int2(0, 0); // pixels: a sprite's hot spot, a picture's or a text's top-left corner
    Int2 size = Int2(0, 0);     // pixels, as drawn
    float angle = 0.0f;         // degrees, clockwise on screen
    bool mirrorX = false;
    bool mirrorY = false;
    float borderCoefficient = 0.0f; // blurred border: how far the fade reaches, as a share of centre-to-corner
    const char* text = NULL;        // text and bitmapText
    int textLength = 0;             // characters of text drawn
    void* bitmapFont = NULL;        // bitmapText: the window system's font
};

// One drawing call as the recording backend keeps it, with the colour current when it was drawn.
struct DrawRecord
{
    DrawKind kind;
    int textureId;
    std::string picture; // empty when unknown
    unsigned int frame;
    Int2 corners[4];
    Float2 texCoords[4];
    bool hasCornerColors;
    Color cornerColors[4];
    Int2 position;
    Int2 size;
    float angle;
    bool mirrorX;
    bool mirrorY;
    float borderCoefficient;
    std::string text;
    Color color; // the current colour at the call
};

// One corner of a 3D quadrilateral: x and y in window pixels, z in window depth (positive toward the viewer), and
// the picture's point (u, v) shown there.
struct Vertex3D
{
    float x;
    float y;
    float z;
    float u;
    float v;
};

// A textured quadrilateral of the 3D look, vertices in drawing order. The normal matters only when lit.
struct Quad3D
{
    int textureId = 0;
    float normal[3] = {0.0f, 0.0f, 1.0f};
    Vertex3D vertices[4] = {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}};
};

enum class Shape3D
{
    face,    // one quad, always unlit
    box,     // five quads (no back face)
    cylinder // a textured tube standing upright on screen
};

// A 3D drawing call, in the coordinates the model-view maps from window pixels. Points into the caller's data.
struct Draw3DCommand
{
    Shape3D shape = Shape3D::face;
    const float* modelview = NULL; // 16 floats, column-major
    bool isLit = false;
    float lightPosition[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // lit box and cylinder: light 0 is placed again
    const Quad3D* quads = NULL;                       // face and box
    int nbQuads = 0;
    // Cylinder: its texture, centre in window pixels, turn about its own axis (degrees), radius and height in
    // window units, slices and stacks.
    int textureId = 0;
    Int2 position = Int2(0, 0);
    float rotationAngle = 0.0f;
    float radius = 0.0f;
    float height = 0.0f;
    int slices = 0;
    int stacks = 0;
};

// A 3D drawing call as the recording backend keeps it.
struct Draw3DRecord
{
    Shape3D shape;
    bool isLit;
    std::vector<Quad3D> quads;
    int textureId;
    Int2 position;
    float rotationAngle;
    float radius;
    float height;
    int slices;
    int stacks;
    Color color; // the current colour at the call
};

class DrawBackend
{
public:
    virtual ~DrawBackend() {}

    // The window and its event loop. runEventLoop returns only if the window system's loop does.
    virtual void openWindow(int argc, char** argv, const char* title, int width, int height, bool isFullScreen) = 0;
    virtual void runEventLoop() = 0;
    virtual bool isControlHeld() = 0; // Ctrl held, asked inside a key callback
    virtual void trackMouseMotion() = 0;
    virtual void setCursorVisible(bool parIsVisible) = 0;
    virtual void setFullscreen(bool parIsFullscreen) = 0;
    virtual void requestRedisplay() = 0;

    // Projections. The logical size is what layout code sees; the real size is the window's, in pixels.
    virtual void reshape(const Int2& parRealSize, const Int2& parLogicalSize) = 0;
    virtual void set2DMode(const Int2& parLogicalSize) = 0;
    // The 3D projection over the logical size; fills both 4x4 matrices (column-major) when it computes them.
    virtual void set3DPerspective(const Int2& parLogicalSize, float* outProjection, float* outModelview) = 0;
    virtual void setLighting(bool parIsOn) = 0;
    virtual void setRenderingMode(bool parIsFilled) = 0;
    // Enters the 3D look: lighting as asked, depth test, back faces as points, the given projection.
    virtual void set3DMode(const float* parProjection, bool parIsLit) = 0;
    virtual void draw3D(const Draw3DCommand& parCommand) = 0;

    // A frame: begun before the game draws, finished once all its drawing is done (counted as the frame's work),
    // then shown.
    virtual void beginFrame(const Int2& parRealSize) = 0;
    virtual void finishFrame() = 0;
    virtual void presentFrame() = 0;

    // A texture from width x height pixels (RGBA when isAlpha, else RGB, rows packed); parName may be NULL.
    virtual int loadTexture(int parWidth, int parHeight, const unsigned char* parData, bool parIsAlpha,
                            const char* parName) = 0;
    virtual void unloadTexture(int parId) = 0;

    virtual void setColor(const Color& parColor) = 0;
    virtual void clearBackground(float r, float g, float b) = 0;
    virtual void clearDepthBuffer() = 0;
    virtual void draw(const DrawCommand& parCommand) = 0;
};

#endif

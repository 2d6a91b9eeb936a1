// A drawing backend without a window that paints what the game draws into a picture in memory, with Cairo: textured
// quadrilaterals (turned, mirrored, tinted by the current colour, blended by their alpha), lines, rectangles,
// gradients and blurred borders, as the OpenGL backend shows them. The picture has the real window size; drawing
// coordinates are the logical ones, so a logical window larger than the real one paints a scaled-down picture.
// The 3D look and the window system's bitmap fonts are not painted.
#ifndef TOOLS_LEVELPICTURES_SOFTWAREBACKEND_HPP
#define TOOLS_LEVELPICTURES_SOFTWAREBACKEND_HPP

#include "DrawBackend.hpp"

#include <map>
#include <string>
#include <utility>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

class SoftwareBackend : public DrawBackend
{
public:
    SoftwareBackend();
    ~SoftwareBackend() override;
    SoftwareBackend(const SoftwareBackend&) = delete;
    SoftwareBackend& operator=(const SoftwareBackend&) = delete;

    void openWindow(int argc, char** argv, const char* title, int width, int height, bool isFullScreen) override;
    void runEventLoop() override {}
    bool isControlHeld() override { return false; }
    void trackMouseMotion() override {}
    void setCursorVisible(bool) override {}
    void setFullscreen(bool) override {}
    void requestRedisplay() override {}

    // A new real size makes a new, transparent picture; the logical size sets the scale from drawing to picture.
    void reshape(const Int2& parRealSize, const Int2& parLogicalSize) override;
    void set2DMode(const Int2& parLogicalSize) override;
    void set3DPerspective(const Int2&, float*, float*) override {}
    void setLighting(bool) override {}
    void setRenderingMode(bool) override {}
    void set3DMode(const float*, bool) override {}
    void draw3D(const Draw3DCommand&) override {}

    // A frame starts in opaque white, as the GL frame does; the picture keeps what earlier frames painted.
    void beginFrame(const Int2& parRealSize) override;
    void finishFrame() override;
    void presentFrame() override {}

    int loadTexture(int parWidth, int parHeight, const unsigned char* parData, bool parIsAlpha,
                    const char* parName) override;
    void unloadTexture(int parId) override;

    void setColor(const Color& parColor) override { currentColor = parColor; }
    void clearBackground(float r, float g, float b) override;
    void clearDepthBuffer() override {}
    void draw(const DrawCommand& parCommand) override;

    // The painted picture (Cairo ARGB32, premultiplied), null before the first reshape; owned by the backend.
    cairo_surface_t* getPicture() const { return picture; }
    // One pixel of the picture as straight RGBA; transparent black outside it.
    Color getPixel(int parX, int parY) const;
    // Paints only the pictures whose file name begins with parPrefix, until set back to empty (everything): how a
    // level picture keeps the heroine's body and leaves out the counters she draws over the screen.
    void setPictureFilter(const std::string& parPrefix) { pictureFilter = parPrefix; }
    const Color& getCurrentColor() const { return currentColor; }
    int getNbTextures() const { return static_cast<int>(textures.size()); }

private:
    void paintTexturedQuad(const DrawCommand& parCommand);
    // The texture as the current colour tints it (the same picture when the colour is opaque white).
    cairo_surface_t* getTintedTexture(int parId);
    void paintShape(const DrawCommand& parCommand, int parNbCorners, bool parIsFilled);
    void paintGradient(const DrawCommand& parCommand);
    void paintBlurredBorder(const DrawCommand& parCommand);
    void setSourceColor(const Color& parColor);

    cairo_surface_t* picture;
    cairo_t* context; // on the picture, scaled from logical to real pixels
    Int2 realSize;
    Int2 logicalSize;
    Color currentColor;
    std::string pictureFilter;
    int nextTextureId; // from 1 (0 means no texture)
    std::map<int, cairo_surface_t*> textures;
    std::map<std::pair<int, unsigned int>, cairo_surface_t*> tintedTextures; // by texture and packed colour
};

#endif

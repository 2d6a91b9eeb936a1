// One decoded picture: its pixel buffer (kept until freeUselessMemory) and the texture made from it.
// An image owns both; the sprite manager's cache owns the images and shares them between sprites.
#ifndef INCLUDES_FRAMEKIT_IMAGE_HPP
#define INCLUDES_FRAMEKIT_IMAGE_HPP

#include "Core.hpp"

#include <iosfwd>
#include <string>

class DeviceManager;
class GLManager;

class Image
{
public:
    // Decodes the file (data pack or loose file, see ImageLoader) and uploads it as a texture. The manager may be
    // null: every GLManager shares the same process-wide state, so the texture calls do not need the window's.
    Image(DeviceManager* parDeviceManagerCanBeNull, const char* fileName, bool verbose);
    // A zeroed picture of the given size, already uploaded.
    Image(int parWidth, int parHeight, bool parIsAlpha);
    ~Image();

    // An image owns a buffer and a texture name: copies would free them twice.
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int getWidth() const { return size.width(); }
    int getHeight() const { return size.height(); }
    const Int2& getSize() const { return size; }
    bool getIsAlpha() const { return isAlpha; }
    unsigned char* getDataPixels() { return data; } // rows top first, 3 or 4 bytes a pixel; null once freed
    const unsigned char* getDataPixels() const { return data; }
    int getIdTexture() const { return idTextureImage; }
    const std::string& getFileName() const { return fileName; } // empty for a picture made in memory

    void generateTexture();
    // Safe to call twice: the name is forgotten once freed, so a later free cannot hit another image's texture.
    void freeTexture();
    // Drops the pixel buffer once the texture holds the picture; the texture stays.
    void freeUselessMemory();

    // Alpha 0 where each of r, g, b lies within [key - tolerance, key + tolerance], 255 elsewhere (any earlier alpha
    // is overwritten); an RGB image becomes RGBA. The texture is uploaded again.
    void setTransparentColor(unsigned char r, unsigned char g, unsigned char b, int tolerance, bool verbose);

private:
    GLManager* getGLManager() const;

    std::string fileName;
    unsigned char* data; // height rows of width pixels, R G B (A)
    Int2 size;           // pixels
    bool isAlpha;
    int idTextureImage; // 0 while no texture exists
    DeviceManager* deviceManager;
};

// "Image (width=W;height=H)"
std::ostream& operator<<(std::ostream& parStream, const Image& parImage);

#endif

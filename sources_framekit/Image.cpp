/*
 * Keeps a picture both as pixels in main memory and as a GL texture. Both constructors fill the
 * pixel buffer first and upload it last, because the upload reads the size, the alpha flag and the
 * pixels from the object. The pixels can be dropped once uploaded, while the texture stays until
 * it is freed or the object dies. Recolouring works on the pixels, so it must come before they are
 * dropped, and it swaps the texture for a new one.
 */
#include "Image.hpp"

#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "ImageLoader.hpp"

#include <cstdlib>
#include <iostream>

Image::Image(DeviceManager* parDeviceManagerCanBeNull, const char* parFileName, bool verbose)
    : fileName(parFileName != NULL ? parFileName : ""), data(NULL), size(0, 0), isAlpha(false), idTextureImage(0),
      deviceManager(parDeviceManagerCanBeNull)
{
    int width = 0;
    int height = 0;
    data = ImageLoader::loadImage(parFileName, width, height, isAlpha, verbose);
    // This is the size after the loader's stretch, not the file's own: a 300x200 file gives
    // 512x256 here.
    size = Int2(width, height);
    generateTexture();
}

Image::Image(int parWidth, int parHeight, bool parIsAlpha)
    : data(NULL), size(parWidth, parHeight), isAlpha(parIsAlpha), idTextureImage(0), deviceManager(NULL)
{
    ASSERT(ImageLoader::isAcceptableSize(parWidth, parHeight), "Image: sides out of range");
    // Zeroed rather than left as it comes: the buffer is uploaded at once.
    data = new unsigned char[static_cast<std::size_t>(parWidth) * parHeight * (parIsAlpha ? 4 : 3)]();
    generateTexture();
}

Image::~Image()
{
    freeUselessMemory();
    freeTexture();
}

GLManager* Image::getGLManager() const
{
    if (deviceManager != NULL)
        return deviceManager;
    static GLManager windowState; // stateless itself: it reaches the same process-wide GL state
    return &windowState;
}

// Overwrites the texture id without releasing the old one, so an object that already has a texture
// must go through freeTexture first.
void Image::generateTexture()
{
    idTextureImage = getGLManager()->loadTexture(size.width(), size.height(), data, isAlpha,
                                                 fileName.empty() ? NULL : fileName.c_str());
}

void Image::freeTexture()
{
    if (idTextureImage == 0)
        return;
    getGLManager()->unloadTexture(idTextureImage);
    idTextureImage = 0;
}

void Image::freeUselessMemory()
{
    delete[] data;
    data = NULL;
}

void Image::setTransparentColor(unsigned char r, unsigned char g, unsigned char b, int tolerance, bool verbose)
{
    ASSERT(data != NULL, "Image::setTransparentColor: data == NULL\n(Do you have called freeUselessMemory before "
                         "calling this function?)");
    if (verbose)
        std::cout << "Setting transparent color (" << static_cast<int>(r) << " " << static_cast<int>(g) << " "
                  << static_cast<int>(b) << ") with tolerance " << tolerance << std::flush;

    const std::size_t pixelCount = static_cast<std::size_t>(size.width()) * size.height();
    // An RGBA picture is rewritten in place. An RGB one needs a new buffer, as writing 4 bytes for
    // every 3 read would overrun pixels not yet read.
    unsigned char* result = data;
    if (!isAlpha)
    {
        if (verbose)
            std::cout << " (converting to RGBA) " << std::flush;
        result = new unsigned char[pixelCount * 4];
    }
    const int stride = isAlpha ? 4 : 3;
    const int key[3] = {r, g, b};
    for (std::size_t i = 0; i < pixelCount; i++)
    {
        const unsigned char* in = data + i * stride;
        unsigned char* out = result + i * 4;
        bool isKeyColor = true;
        for (int c = 0; c < 3; c++)
        {
            out[c] = in[c];
            // Bounds are included and each channel must match: with key 100 and tolerance 10,
            // values 90 to 110 pass.
            isKeyColor = isKeyColor && std::abs(in[c] - key[c]) <= tolerance;
        }
        // Alpha the picture already had is replaced, not combined.
        out[3] = isKeyColor ? 0 : 255;
    }
    if (!isAlpha)
    {
        delete[] data;
        data = result;
        isAlpha = true;
    }
    freeTexture();
    generateTexture();
    if (verbose)
        std::cout << " ... done." << std::endl;
}

std::ostream& operator<<(std::ostream& parStream, const Image& parImage)
{
    return parStream << "Image (width=" << parImage.getWidth() << ";height=" << parImage.getHeight() << ")";
}

// What the entry point and the TGA, PNG and JPEG decoders of ImageLoader share, private to the library: the
// decoders themselves are declared in ImageLoader.hpp, where the tests and the fuzz targets reach them.
#ifndef SOURCES_FRAMEKIT_IMAGELOADERFORMATS_HPP
#define SOURCES_FRAMEKIT_IMAGELOADERFORMATS_HPP

#include <string>

namespace imageloading
{
    // The report's line for a picture whose size ImageLoader::isAcceptableSize refuses, naming the file.
    std::string sizeRefusal(const char* parName, long long parWidth, long long parHeight);
}

#endif

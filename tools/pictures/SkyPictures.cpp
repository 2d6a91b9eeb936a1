#include "Pictures.hpp"
void addSkyPictures(PictureBook&) {}

#include "Pictures.hpp"
void addCreaturePictures(PictureBook&) {}

#include "Pictures.hpp"
void addInterfacePictures(PictureBook&) {}

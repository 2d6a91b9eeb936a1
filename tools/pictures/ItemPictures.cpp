#include "Pictures.hpp"
void addItemPictures(PictureBook&) {}

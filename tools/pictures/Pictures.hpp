// The picture groups of the game, each adding its pictures (name, size, reason and
// drawing) to the book; one source file per theme.
#ifndef TOOLS_PICTURES_PICTURES_HPP
#define TOOLS_PICTURES_PICTURES_HPP

class PictureBook;

void addFontPictures(PictureBook& parBook);
void addDecorPictures(PictureBook& parBook);
void addHeroinePictures(PictureBook& parBook);
void addCreaturePictures(PictureBook& parBook);
void addItemPictures(PictureBook& parBook);
void addSkyPictures(PictureBook& parBook);
void addInterfacePictures(PictureBook& parBook);

#endif

// lu_osgsim_freeglut: the image generator in a freeglut window.
#include "FreeglutMain.h"

int main(int argc, char** argv) { return freeglutMain(argc, argv); }

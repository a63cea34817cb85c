// lu_osgsim_diguy: the freeglut image generator with animated characters.
#include "DiguyMain.h"

int main(int argc, char** argv) { return diguyMain(argc, argv); }

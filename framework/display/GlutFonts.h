#pragma once
// The GLUT font handles behind the font indexes of the label styles.

class LabelStyle;

// Bitmap fonts 0..6 and stroke fonts 0..1; an index outside the table takes its nearest
// end.
void* bitmapFont(int index);
void* strokeFont(int index);
// The style's handle: bitmap for kind 0, stroke for kind 1, null for any other kind.
void* glutFont(const LabelStyle& style);

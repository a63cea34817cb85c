#include "dbmodel/LabelStyle.h"

#include <cstdlib>

#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/StringCopy.h"

namespace {

const char* const kBitmapNames[LabelStyle::kBitmapFonts] = {
    "GLUT_BITMAP_9_BY_15",      "GLUT_BITMAP_8_BY_13",      "GLUT_BITMAP_TIMES_ROMAN_10", "GLUT_BITMAP_TIMES_ROMAN_24",
    "GLUT_BITMAP_HELVETICA_10", "GLUT_BITMAP_HELVETICA_12", "GLUT_BITMAP_HELVETICA_18"};
const char* const kStrokeNames[LabelStyle::kStrokeFonts] = {"GLUT_STROKE_ROMAN", "GLUT_STROKE_MONO_ROMAN"};

int clampIndex(int index, int count) { return index < 0 ? 0 : (index >= count ? count - 1 : index); }

FontRef* newFontRef(const char* file, std::int32_t size)
{
    auto* ref = new FontRef;
    ref->fontFile = strDup(file);
    ref->pixelSize = size;
    return ref;
}

}  // namespace

const char* LabelStyle::bitmapFontName(int index) { return kBitmapNames[clampIndex(index, kBitmapFonts)]; }
const char* LabelStyle::strokeFontName(int index) { return kStrokeNames[clampIndex(index, kStrokeFonts)]; }

void LabelStyle::releaseFont()
{
    if (!fontRef)
        return;
    free(fontRef->fontFile);
    delete fontRef;
    fontRef = nullptr;
}

void LabelStyle::resetValues()
{
    releaseFont();
    option0 = 0;
    option1 = 1;
    fontKind = kBitmapFont;
    fontIndex = 4;
    option2 = 1;
    option3 = 0;
    option4 = 0;
    strokeScale = 1.0f;
    lineWidth = 1.2f;
    spareScale = 0.0f;
    option5 = 0;
    color = 0xFFFFFF;
}

void LabelStyle::setFontFile(const char* file, std::int32_t size)
{
    resetValues();
    fontRef = newFontRef(file, size);
    fontKind = kFontFile;
}

int LabelStyle::setFont(std::int32_t kind, std::int16_t index)
{
    resetValues();
    fontKind = kind;
    fontIndex = index;
    return 1;
}

void LabelStyle::write(FILE* file) const
{
    dbWriteNumbers(file, {option0, option1, fontKind, fontIndex});
    fprintf(file, "%f\t%f\t%f\n", strokeScale, lineWidth, spareScale);
    dbWriteNumbers(file, {option5, color});
    // The small options go out last field first; read puts each back in its field.
    dbWriteNumbers(file, {option4, option3, option2});
    dbWriteNumbers(file, {fontRef ? 1 : 0});
    if (fontRef) {
        dbWriteToken(file, fontRef->fontFile);
        dbWriteNumbers(file, {fontRef->pixelSize});
    }
}

void LabelStyle::read(FILE* file, int)
{
    releaseFont();
    if (dbScan(file, "%d\t%d\t%d\t%hd\n", &option0, &option1, &fontKind, &fontIndex) != 4)
        return;
    if (dbScan(file, "%f\t%f\t%f\n", &strokeScale, &lineWidth, &spareScale) != 3)
        return;
    if (dbScan(file, "%d\t%d\n", &option5, &color) != 2)
        return;
    if (dbScan(file, "%hd\t%hd\t%hd\n", &option4, &option3, &option2) != 3)
        return;
    int hasFont = 0;
    if (dbScan(file, "%d\n", &hasFont) != 1 || !hasFont)
        return;
    fontRef = newFontRef(dbReadToken(file), 0);
    if (dbScan(file, "%d\n", &fontRef->pixelSize) != 1)
        fontRef->pixelSize = 0;
}

void LabelStyle::copyTo(LabelStyle* target) const
{
    if (!target || target == this)
        return;
    target->releaseFont();
    target->option0 = option0;
    target->option1 = option1;
    target->fontKind = fontKind;
    target->fontIndex = fontIndex;
    target->option2 = option2;
    target->option3 = option3;
    target->option4 = option4;
    target->strokeScale = strokeScale;
    target->lineWidth = lineWidth;
    target->spareScale = spareScale;
    target->option5 = option5;
    target->color = color;
    if (fontRef)
        target->fontRef = newFontRef(fontRef->fontFile, fontRef->pixelSize);
}

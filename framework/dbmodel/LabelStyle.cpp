#include "dbmodel/LabelStyle.h"

#include <cstdlib>

#include "foundation/DbTextCodec.h"
#include "foundation/StringCopy.h"

void LabelStyle::releaseText()
{
    free(fontFile);
    fontFile = nullptr;
}

void LabelStyle::write(FILE* file) const
{
    fprintf(file, "%d\t%d\t%d\t%d\n", option0, option1, fontKind, fontIndex);
    fprintf(file, "%f\t%f\t%f\n", strokeScale, lineWidth, spareScale);
    fprintf(file, "%d\t%d\n", option5, color);
    fprintf(file, "%d\t%d\t%d\n", option4, option3, option2);
    fprintf(file, "%d\n", fontFile ? 1 : 0);
    if (fontFile) {
        dbWriteToken(file, fontFile);
        fprintf(file, "%d\n", pixelSize);
    }
}

void LabelStyle::read(FILE* file, int)
{
    releaseText();
    if (fscanf(file, "%d\t%d\t%d\t%hd\n", &option0, &option1, &fontKind, &fontIndex) != 4)
        return;
    if (fscanf(file, "%f\t%f\t%f\n", &strokeScale, &lineWidth, &spareScale) != 3)
        return;
    if (fscanf(file, "%d\t%d\n", &option5, &color) != 2)
        return;
    if (fscanf(file, "%hd\t%hd\t%hd\n", &option4, &option3, &option2) != 3)
        return;
    int hasFont = 0;
    if (fscanf(file, "%d\n", &hasFont) != 1 || !hasFont)
        return;
    fontFile = strDup(dbReadToken(file));
    if (fscanf(file, "%d\n", &pixelSize) != 1)
        pixelSize = 0;
}

void LabelStyle::copyTo(LabelStyle* target) const
{
    if (!target || target == this)
        return;
    target->releaseText();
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
    target->fontFile = fontFile ? strDup(fontFile) : nullptr;
    target->pixelSize = pixelSize;
}

/*
 * Names the frame and hides it explicitly, so showing its parent does not reveal it.
 */
#include "forms/PropFrame.h"

TPropFrame::TPropFrame(QWidget* owner, const char* name) : QFrame(owner)
{
    setObjectName(name);
    hide();
}

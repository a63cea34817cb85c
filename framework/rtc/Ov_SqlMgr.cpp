/*
 * Keeps just the newest notification code, overwriting the one before.
 */
#include "rtc/Ov_SqlMgr.h"

void Ov_SqlMgr::notify(int code) { lastCode = code; }

// The freeglut image generator beside the DIS test sender, both with their defaults: the
// sender's tank and helicopters are drawn in the first frames, and the helicopters fly.

#include <gtest/gtest.h>

#include "SenderLook.h"

TEST(SenderLook, ModelsDrawnAndHelicoptersFly)
{
    firstlook::SenderLook look;
    ASSERT_NO_FATAL_FAILURE(firstlook::lookAtSender(look));
    firstlook::expectModelsAndFlight(look);
}

#pragma once
// The scenario's built-in reactions to the GUI's named commands ("_NewEnt", "_CloneEnt",
// "_RemoveEnt", "_UnitCtrl", "_RequestUpd" ...). The scenario runs it first for every
// event it delivers on its own route; a name it does not know passes without effect.
#include <cstddef>

class Ov_Event;
class Ov_Scenario;

// Payload offsets of the command records.
namespace guicmd {
// Entity commands.
inline constexpr std::size_t kId = 0, kCode = 4, kName = 8, kNameSize = 80, kText = 88, kTextSize = 128,
                             kArgument = 216;
// Entity creation.
inline constexpr std::size_t kNewName = 12, kCatalogue = 92, kClass = 124, kShortSize = 32, kX = 156, kY = 160;
// Feature commands.
inline constexpr std::size_t kFeatureKind = 4, kFeatureName = 20, kFeatureNameSize = 80;
}  // namespace guicmd

static_assert(guicmd::kName + guicmd::kNameSize == guicmd::kText);
static_assert(guicmd::kText + guicmd::kTextSize == guicmd::kArgument);
static_assert(guicmd::kNewName + guicmd::kNameSize == guicmd::kCatalogue);
static_assert(guicmd::kCatalogue + guicmd::kShortSize == guicmd::kClass);
static_assert(guicmd::kClass + guicmd::kShortSize == guicmd::kX && guicmd::kX + 4 == guicmd::kY);

class GuiCommandDispatcher {
public:
    // Hands the event to the recorder while recording, then runs the first command whose
    // name equals the event's exactly.
    static void dispatch(Ov_Scenario& scn, Ov_Event* event);
    // The number of a decimal text (sign and digits only); 0 when it is none.
    static int parseNumber(const char* text, int* out);
};

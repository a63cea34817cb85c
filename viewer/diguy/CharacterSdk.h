#pragma once
// The character SDK's life in the image generator: started after "Running..." and
// before the window callbacks, ended at exit after the closing line. Its scenario is
// the one process-wide handle beside the application.

class diguyScenario;
class rtOsg;

diguyScenario*& theDiguyScenario();

// Logs, the viewer handed to the scene-graph layer, the eight factories, defaults and
// initialisation, the scenario attached under the terrain switch, detail switching and
// no culling. 0 after logging the failure when the SDK does not start.
int initCharacterSdk(rtOsg& scene);

// The scenario destroyed, then the SDK de-initialised.
void shutdownCharacterSdk();

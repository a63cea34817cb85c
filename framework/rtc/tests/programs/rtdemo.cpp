// The test runtime: the hooks a generated database supplies, one scenario
// class, and the program entry around the controller.

#include "DemoModels.h"
#include "os/ConsoleSignals.h"
#include "rtc/Ov_RTC.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

const RtScenarioClass kScenarioClasses[] = {{1, 1, "Scenario"}, {0, 0, ""}};

bool sameNoCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
  return *a == *b;
}

void startup(Ov_RTC& rtc, int argc, char** argv) {
  osInstallConsoleSignals(Ov_RTC::consoleHandler);
  rtc.rtc().setBatchMode(0);
  if (argc > 2 && (sameNoCase(argv[1], "/s") || sameNoCase(argv[1], "-s")))
    rtc.selectScenario(argv[2]);
  else if (argc > 1 && std::isalpha(static_cast<unsigned char>(argv[1][0])))
    rtc.selectScenario(argv[1]);
}

const char* runtimeDir() {
  const char* dir = std::getenv("ORVIST_RT_DIR");
  return dir && *dir ? dir : RTDEMO_DB_DIR;
}

int poolSize() { return 500; }
int channelSize(const char* name) {
  if (!name) return 0;
  if (std::strcmp(name, "sim") == 0) return 50;
  if (std::strcmp(name, "gui") == 0) return 10;
  return 0;
}
void defaultRate(Ov_RTC& rtc) {
  rtc.baseFrequency = 30;
  rtc.timeStep = 1.0 / 30.0;
  rtc.threshold = 1.0 / 60.0;
  rtc.rtc().setCyclesLastSecond(30);
}
void userNotify(int) {}
int userQuery(int) { return 0; }
int autoStart() { return 1; }
RtScenario* newScenario(int, ScnRep* definition) { return new RtScenario(17, definition); }

}  // namespace

int main(int argc, char** argv) {
  RtHooks hooks;
  hooks.startup = startup;
  hooks.getRuntimeDir = runtimeDir;
  hooks.getEntityPoolSize = poolSize;
  hooks.getChannelSizes = channelSize;
  hooks.setDefaultRate = defaultRate;
  hooks.userNotify = userNotify;
  hooks.userQuery = userQuery;
  hooks.autoStart = autoStart;
  hooks.dbName = "rtdemo";
  hooks.newScenario = newScenario;
  hooks.scenarioClasses = kScenarioClasses;
  RtSystem system;
  installDemoModels();
  auto* rtc = new Ov_RTC(hooks, system);
  hooks.startup(*rtc, argc, argv);
  rtc->run();
  if (Ov_RTC::global()) rtc->close();
  delete rtc;
  return 0;
}

/*
 * Hands the command line to RunApp and returns its exit code.
 */
#include "app/App.h"
#include "startup/DebugTool.h"

int main(int argc, char** argv) {
#ifdef BOUQUET_DEVELOPER_PANEL
  // Set before RunApp, so the whole run sees it.
  DebugTool::inBuild = true;
#endif
  return bouquet::RunApp(argc, argv);
}

// Placeholder entry until the main window exists.
#include <cstdio>

#include "DbaseSimpleAccess.h"

int main() {
  TSimpleDBase engine;
  int32_t rc = engine.DBnewTable(1252);
  std::printf("Orvella: engine built (new table: %d). The main window is not built yet.\n", rc);
  return rc == 0 ? 0 : 1;
}

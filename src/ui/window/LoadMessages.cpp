#include "LoadMessages.h"

QString LoadFailureReason(int32_t Code) {
  switch (Code) {
    case 2:
      return QStringLiteral("file not found");
    case 3:
      return QStringLiteral("path not found");
    case 5:
      return QStringLiteral("access denied");
    default:
      return QStringLiteral("IO error code ") + QString::number(Code);
  }
}

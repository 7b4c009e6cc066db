// Build-time tool: writes the program icon into a hicolor theme tree,
// <folder>/<n>x<n>/apps/orvella.png for each usual size.
#include <QDir>
#include <QGuiApplication>
#include <QString>
#include <cstdio>

#include "AppIcon.h"

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const QString root = QString::fromLocal8Bit(argv[1]);
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
    if (!QDir().mkpath(folder) || !DrawAppIcon(size).save(folder + QStringLiteral("/orvella.png"))) {
      std::fprintf(stderr, "cannot write the %dx%d icon into %s\n", size, size, qPrintable(folder));
      return 1;
    }
  }
  return 0;
}

// Program entry: the application object, the real prompter and the one
// main window; the program ends when that window has closed.
#include <QIcon>
#include <QPixmap>

#include "AppIcon.h"
#include "OrvellaApplication.h"
#include "OrvellaForm.h"
#include "QtPrompter.h"

int main(int argc, char** argv) {
  // Forms follow the screen's density; Qt scales by the exact factor rather
  // than a rounded one.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  OrvellaApplication application(argc, argv);
  application.setApplicationName(QStringLiteral("Orvella"));
  application.setOrganizationName(QStringLiteral("Orvella"));
  // Ties the window to the installed desktop entry (task bars, Wayland).
  application.setDesktopFileName(QStringLiteral("orvella"));
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addPixmap(QPixmap::fromImage(DrawAppIcon(size)));
  application.setWindowIcon(icon);
  QtPrompter prompter;
  TOrvellaForm OrvellaForm(prompter);
  prompter.SetOwner(&OrvellaForm);
  OrvellaForm.show();
  // "orvella kunden.dbf", as a file manager starts it for a double-clicked
  // table: the first argument names the table to open.
  const QStringList arguments = application.arguments();
  if (arguments.size() > 1) OrvellaForm.OpenTableFile(arguments.at(1));
  return application.exec();
}

// Program entry: the application object, the real prompter and the one
// main window; the program ends when that window has closed.
#include "OrvellaForm.h"
#include "OrvellaApplication.h"
#include "QtPrompter.h"

int main(int argc, char** argv) {
  // Forms follow the screen's density; Qt scales by the exact factor rather
  // than a rounded one.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  OrvellaApplication application(argc, argv);
  application.setApplicationName(QStringLiteral("Orvella"));
  QtPrompter prompter;
  TOrvellaForm OrvellaForm(prompter);
  prompter.SetOwner(&OrvellaForm);
  OrvellaForm.show();
  return application.exec();
}

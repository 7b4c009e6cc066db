// Small Qt pieces every room of the window layer may use: the engine's
// UTF-8 strings to and from Qt's, a widget's base colour, the hour-glass.
// They sit here, at the bottom, so that an editor or a dialog need not
// reach up into the main window for them.
#pragma once

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>
#include <string>

namespace QtSupport {

inline const QColor kWhite{0xFF, 0xFF, 0xFF};

inline std::string Utf8(const QString& Text) {
  return Text.toUtf8().toStdString();
}
inline QString FromUtf8(const std::string& Text) {
  return QString::fromUtf8(Text.data(), static_cast<int>(Text.size()));
}

inline void SetColour(QWidget* Widget, const QColor& Colour) {
  QPalette colours = Widget->palette();
  colours.setColor(QPalette::Base, Colour);
  Widget->setPalette(colours);
}

// The hour-glass for as long as the object lives, also when a handler is
// abandoned through an exception.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { Release(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  void Release() {
    if (Active) QApplication::restoreOverrideCursor();
    Active = false;
  }

 private:
  bool Active = true;
};

}  // namespace QtSupport

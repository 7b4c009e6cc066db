// Small pieces the files of TOrvellaForm share: text conversions, the
// hour-glass, the input box's length limit and the window's fixed colours
// and file filters. Internal to the window; nothing outside includes it.
#pragma once

#include <QApplication>
#include <QColor>
#include <QString>
#include <QValidator>
#include <string>

namespace OrvellaFormSupport {

inline const QString kExceptionTitle = QStringLiteral("ooops ...!  Anwendungsfehler!");
inline const QString kOpenFilter = QStringLiteral("Dbase File (*.dbf)");
inline const QString kSaveFilter = QStringLiteral("DBF (*.dbf)");
inline const QString kSaveSuffix = QStringLiteral("dbf");
inline const QColor kWhite{0xFF, 0xFF, 0xFF};
// The deletion marks' column, as wide as the window shows it first.
constexpr int kMarksWidth = 40;
// The grid's alternate row colour, $F5FDFF as blue-green-red.
inline const QColor kAlternateRow{0xFF, 0xFD, 0xF5};
// Marks a box whose key releases run EditKeyUpInput; kept on the box itself
// so it lives exactly as long as the box.
inline const char* const kKeyUpSource = "orvellaKeyUpSource";

inline std::string Utf8(const QString& Text) {
  return Text.toUtf8().toStdString();
}
inline QString FromUtf8(const std::string& Text) {
  return QString::fromUtf8(Text.data(), static_cast<int>(Text.size()));
}

inline QString WithDelimiter(const QString& Directory) {
  return Directory.endsWith(QLatin1Char('/')) ? Directory : Directory + QLatin1Char('/');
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

// The input box's length limit. A validator limits what the user types but,
// unlike QLineEdit::setMaxLength, never cuts a text the window puts into the
// box, so a limit left from an earlier edit cannot shorten the next value.
class LengthLimit : public QValidator {
 public:
  explicit LengthLimit(QObject* Parent) : QValidator(Parent) {}
  int Limit = 32767;
  State validate(QString& Input, int&) const override { return Input.size() > Limit ? Invalid : Acceptable; }
};

}  // namespace OrvellaFormSupport

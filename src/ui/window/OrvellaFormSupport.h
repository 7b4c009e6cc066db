// Small pieces the window room's files (the main window's and the table
// page's) share: their fixed texts, colours and file filters, and (through
// QtSupport.h, which the rooms below use as well) the text conversions, the
// hour-glass and the base colour. Internal to the window layer.
#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QString>

#include "QtSupport.h"

namespace OrvellaFormSupport {

// The window's files name these without a prefix, as they did when they
// were defined here.
using namespace QtSupport;

// Functions rather than constants: the translator is installed after
// static initialisation.
inline QString ExceptionTitle() {
  return QCoreApplication::translate("OrvellaFormSupport", "ooops ...!  Anwendungsfehler!");
}
inline QString OpenFilter() {
  return QCoreApplication::translate("OrvellaFormSupport", "Dbase File (*.dbf)");
}
inline const QString kSaveFilter = QStringLiteral("DBF (*.dbf)");
inline const QString kSaveSuffix = QStringLiteral("dbf");
// The deletion marks' column, as wide as the window shows it first.
constexpr int kMarksWidth = 40;
// The grid's alternate row colour, $F5FDFF as blue-green-red.
inline const QColor kAlternateRow{0xFF, 0xFD, 0xF5};

inline QString WithDelimiter(const QString& Directory) {
  return Directory.endsWith(QLatin1Char('/')) ? Directory : Directory + QLatin1Char('/');
}

}  // namespace OrvellaFormSupport

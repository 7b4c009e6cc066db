// The choices of a CSV import (separator, the file's encoding, the new
// table's code page) with what they give: the fields found, the first rows
// and every bad line. OK stays disabled while there is a bad line.
#pragma once

#include <QDialog>
#include <QString>

#include "CsvImport.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class CsvImportDialog : public QDialog {
  Q_OBJECT

 public:
  // Reads the file at Path at once: its encoding is guessed (UTF-8 when it
  // has a byte-order mark or is well-formed UTF-8, else 1252), its
  // separator detected, the table's page 1252.
  explicit CsvImportDialog(const QString& Path, QWidget* Parent = nullptr);

  CsvImportOptions Options() const;
  // Takes the choices and reads the file again with them.
  void SetOptions(const CsvImportOptions& Chosen);
  const CsvAnalysis& Analysis() const { return Result; }
  bool CanImport() const;

  // The choices offered: separators (0 for "detect"), the file's encodings
  // and the table's code pages.
  static const std::vector<char>& Separators();
  static const std::vector<uint16_t>& SourceCodePages();
  static const std::vector<uint16_t>& TargetCodePages();

 private:
  void Analyse();
  void ShowFields();
  void ShowPreview();

  QString FilePath;
  CsvAnalysis Result;
  QComboBox* SeparatorBox;
  QComboBox* EncodingBox;
  QComboBox* TargetBox;
  QTableWidget* FieldTable;
  QTableWidget* PreviewTable;
  QLabel* Summary;
  QPlainTextEdit* ErrorList;
  QPushButton* OkButton;
};

// TOrvellaForm's handlers for the add-field dialog, the file information and
// About boxes, the dataset page and the text export. They live apart from
// main.cpp because they are built together with those dialogs.
#include "main.h"

void TOrvellaForm::EditAddFieldActionExecute(QObject*) {}

void TOrvellaForm::FileInfoActionExecute(QObject*) {}

void TOrvellaForm::MenuItem_FileInfo_Click(QObject*) {}

void TOrvellaForm::HelpInfoActionExecute(QObject*) {}

void TOrvellaForm::MenuItem_ExportAsTextClick(QObject*) {}

void TOrvellaForm::ToolButtonOpen2Click(QObject*) {}

void TOrvellaForm::ExtendedNotebook1Change(QObject*) {}

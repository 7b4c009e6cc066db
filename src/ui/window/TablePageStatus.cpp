// TablePage, the status bar and the code page: the file name and its
// unsaved-changes mark, the current record, the field facts, the code page
// with where it came from, the filter bar's count; the code-page chooser and
// the question whether to record a chosen page when the table is saved.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <algorithm>

#include "CodePageDialog.h"
#include "OrvellaFormSupport.h"
#include "SearchBars.h"
#include "TableDocument.h"
#include "TableModel.h"
#include "TablePage.h"

using namespace OrvellaFormSupport;

namespace {

bool PageHasHeaderByte(uint16_t Page) {
  for (int i = 0; i < LanguageDriverCount; ++i)
    if (i != NoCodePageRow && LanguageDriverTable[i].CodePage == Page) return true;
  return false;
}

}  // namespace

void TablePage::SetStatusPanel(int Panel, const QString& Text) {
  StatusPanels[Panel]->setText(Text);
  // A narrow window cuts panels off; the tool tip still holds the text.
  // Panel 0's tool tip is the whole path (ShowFileState).
  if (Panel != 0) StatusPanels[Panel]->setToolTip(Text);
  // The file name and the record position are as wide as their whole text,
  // never cut; the field facts keep room for theirs and take what is left.
  const int width = StatusPanels[Panel]->fontMetrics().horizontalAdvance(Text) + 12;
  if (Panel == 0 || Panel == 1) {
    StatusPanels[Panel]->setMinimumWidth(width);
    StatusPanels[Panel]->setMaximumWidth(width);
  } else if (Panel == 2) {
    StatusPanels[Panel]->setMinimumWidth(std::min(260, width));
  }
}

QString TablePage::PanelText(int Panel) const {
  return Panel >= 0 && Panel < 4 ? StatusPanels[Panel]->text() : QString();
}

void TablePage::ShowFileName() {
  SetStatusPanel(0, Table->FileName());
}

void TablePage::ShowFileState() {
  const bool modified = Table->IsModified();
  StatusModified->setText(modified ? tr("geändert") : QString());
  // Shown whole while there are changes, and taking no room otherwise.
  StatusModified->setMinimumWidth(
      modified ? StatusModified->fontMetrics().horizontalAdvance(StatusModified->text()) + 10 : 1);
  StatusModified->setToolTip(modified ? tr("Die Tabelle hat ungespeicherte Änderungen.")
                                      : tr("Keine ungespeicherten Änderungen."));
  StatusPanels[0]->setToolTip(QDir::toNativeSeparators(Table->FilePath()));
}

QString TablePage::FileStateText() const {
  return StatusModified->text();
}

bool TablePage::DiskNoteShown() const {
  return StatusDiskNote->isVisible();
}

void TablePage::ShowRecordPosition() {
  const int count = static_cast<int>(Model->TableRecordCount());
  const int row = GridRow();
  QString text = count == 0 ? tr("Keine Datensätze")
                 : row < 1  ? tr("%1 Datensätze").arg(count)
                            : tr("Datensatz %1 von %2").arg(RecordOfRow(row)).arg(count);
  // The real record number stays; how many are in view follows.
  if (Model->ShowsSome()) text += tr(" (%1 gezeigt)").arg(Model->RecordCount());
  SetStatusPanel(1, text);
}

void TablePage::ShowFilterCount() {
  if (Bars->FilterActive())
    Bars->SetFilterNote(tr("%1 von %2 Datensätzen").arg(Model->RecordCount()).arg(Model->TableRecordCount()));
}

// ------------------------------------------------------------- code page

void TablePage::ShowCodePage() {
  const DBFile& table = Engine()->Table;
  EditCodePage->setText(FromUtf8(table.CodePageText));
  // In a narrow window the box shows the text's start: the page number.
  EditCodePage->setCursorPosition(0);
  const QString source = CodePageSourceText(table.CodePageSource);
  const QString text = tr("Codepage ") + QString::number(table.CodePage) +
                       (source.isEmpty() ? QString() : QStringLiteral(" (") + source + QStringLiteral(")"));
  SetStatusPanel(3, text);
  // No wider than its text; in a narrow window the field facts beside it
  // come first and this panel gives way (its tool tip keeps the text).
  StatusPanels[3]->setMaximumWidth(StatusPanels[3]->fontMetrics().horizontalAdvance(text) + 12);
}

void TablePage::ChooseCodePage() {
  CodePageDialog dialog(window());
  dialog.SetCodePage(Engine()->Table.CodePage);
  if (Prompts.RunDialog(dialog) != QDialog::Accepted) return;
  // The document tells the page, which shows every text anew.
  Table->ChooseCodePage(dialog.CodePage());
}

void TablePage::OfferToRecordCodePage() {
  const DBFile& table = Engine()->Table;
  // Saving names the page in a .cpg file anyway when text beyond ASCII
  // would be read in it; the header is the other place, where the page
  // has a byte there.
  const bool kept = Engine()->GuessedPageKept();
  if (kept && !PageHasHeaderByte(table.CodePage)) return;
  if (!Table->TakeCodePageQuestion()) return;
  const QString where = PageHasHeaderByte(table.CodePage) ? tr("im Tabellenkopf (Sprachtreiber-Byte)")
                                                          : tr("in einer .cpg-Datei neben der Tabelle");
  const QString question =
      tr("Die Tabelle nennt keine Codepage; ") +
      (Table->CodePageWasChosen() ? tr("gewählt ist ") : tr("gelesen wird sie in ")) +
      FromUtf8(table.CodePageText) + tr(".\r\nSoll diese Codepage ") + where +
      tr(" vermerkt werden, damit andere Programme den Text ebenso lesen?") +
      (kept ? tr("\r\nSonst wird sie in einer .cpg-Datei neben der Tabelle vermerkt, damit "
                 "der Text beim nächsten Öffnen ebenso gelesen wird.")
            : QString());
  if (Prompts.AskQuestion(Prompter::Kind::Confirmation, question, Prompter::Buttons::YesNo) !=
      Prompter::Button::Yes)
    return;
  Table->RecordChosenCodePage();
  ShowCodePage();
}

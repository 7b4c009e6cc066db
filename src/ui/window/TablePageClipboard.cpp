// TablePage, copy and paste: the selected cells go to the clipboard as
// other programs read them, and a block from the clipboard goes into the
// table from the current cell on, by the rules typing follows, as one undo
// step that stores either every value or none.
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QStatusBar>
#include <QTableView>
#include <algorithm>

#include "ClipboardText.h"
#include "OrvellaFormSupport.h"
#include "TableDocument.h"
#include "TableModel.h"
#include "TablePage.h"

using namespace OrvellaFormSupport;

namespace {

// Above this many cells the clipboard gets the text alone: an HTML table of
// a whole large table would only cost time.
constexpr qint64 kHtmlCellLimit = 200000;
// A refused paste lists at most this many values.
constexpr int kListedRefusals = 20;

}  // namespace

void TablePage::CopyRows(int Top, int Left, int Bottom, int Right) {
  WaitCursor wait;
  const uint64_t cells = static_cast<uint64_t>(Bottom - Top + 1) * static_cast<uint64_t>(Right - Left + 1);
  std::vector<uint32_t> records;
  records.reserve(static_cast<std::size_t>(Bottom - Top + 1));
  for (int row = Top; row <= Bottom; ++row)
    records.push_back(RecordOfRow(row));
  const QString plain =
      CopiedText(*Engine(), records, static_cast<uint32_t>(Left), static_cast<uint32_t>(Right));
  auto* mime = new QMimeData;
  mime->setText(plain);
  if (static_cast<qint64>(cells) <= kHtmlCellLimit) mime->setHtml(HtmlTable(ParseTabSeparated(plain)));
  QApplication::clipboard()->setMimeData(mime);
  StatusBarOrvella->showMessage(tr("%1 × %2 Zellen kopiert").arg(Bottom - Top + 1).arg(Right - Left + 1),
                                4000);
}

void TablePage::CopyCells() {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (Model->FieldCount() == 0 || Model->RecordCount() == 0 || !SelectedBlock(top, left, bottom, right))
    return;
  CopyRows(top, left, bottom, right);
}

void TablePage::PasteCells() {
  const QList<QStringList> rows = ParseTabSeparated(QApplication::clipboard()->text());
  int top = 0, left = 0, bottom = 0, right = 0;
  if (rows.isEmpty() || Model->FieldCount() == 0 || !SelectedBlock(top, left, bottom, right)) return;
  if (Model->RecordCount() == 0) top = 1;
  const int fields = Model->FieldCount();
  const int inView = Model->RecordCount() - top + 1;
  int count = static_cast<int>(rows.size());
  if (count > inView) {
    const QString question = tr("Die eingefügten Zeilen reichen über den letzten Datensatz hinaus.\r\n"
                                "%1 neue Datensätze am Ende anhängen?")
                                 .arg(count - inView);
    const Prompter::Button answer =
        Prompts.AskQuestion(Prompter::Kind::Confirmation, question, Prompter::Buttons::YesNoCancel);
    if (answer == Prompter::Button::Cancel) return;
    // No: only the rows that have a record to go to.
    if (answer == Prompter::Button::No) count = std::max(0, inView);
  }
  NoteIndexOnce();
  std::vector<uint32_t> records;
  for (int row = top; row < top + std::min(count, inView); ++row)
    records.push_back(RecordOfRow(row));
  // The values go in as typed: the document's input rule decides for each,
  // as it does for a value typed into its cell.
  std::vector<std::vector<std::string>> values(static_cast<std::size_t>(count));
  bool cut = false;
  for (int r = 0; r < count; ++r) {
    const QStringList& cells = rows.at(r);
    cut = cut || left + cells.size() - 1 > fields;
    for (int c = 0; c < cells.size() && left + c <= fields; ++c)
      values[static_cast<std::size_t>(r)].push_back(Utf8(cells.at(c)));
  }
  std::vector<TableDocument::Refusal> refused;
  int64_t appended = -1;
  {
    WaitCursor wait;
    appended = Table->PasteCells(records, static_cast<uint32_t>(left), values, false, refused);
  }
  const auto place = [this](const TableDocument::Refusal& Why) {
    return tr("%1, Feld %2")
        .arg(Why.Record ? tr("Datensatz %1").arg(Why.Record) : tr("Neuer Datensatz"))
        .arg(Cells(static_cast<int>(Why.Field), 0).trimmed());
  };
  const bool onlyTooLong = std::all_of(refused.begin(), refused.end(),
                                       [](const TableDocument::Refusal& Why) { return Why.TooLong; });
  if (appended < 0 && !refused.empty() && onlyTooLong) {
    // Too long and nothing else: one question for the whole block, with
    // what each value would become.
    QStringList lines;
    for (const TableDocument::Refusal& why : refused) {
      if (lines.size() == kListedRefusals) {
        lines << tr("… und %1 weitere").arg(refused.size() - kListedRefusals);
        break;
      }
      lines << tr("%1: „%2“ würde zu „%3“").arg(place(why), FromUtf8(why.Typed).trimmed(), FromUtf8(why.Cut));
    }
    const QString question =
        tr("Diese Werte sind zu lang für ihr Feld:\r\n") +
        lines.join(QStringLiteral("\r\n")) + tr("\r\n\r\nGekürzt einfügen?");
    if (Prompts.AskQuestion(Prompter::Kind::Warning, question, Prompter::Buttons::YesNo) !=
        Prompter::Button::Yes)
      return;
    WaitCursor wait;
    appended = Table->PasteCells(records, static_cast<uint32_t>(left), values, true, refused);
  }
  if (appended < 0) {
    QStringList lines;
    for (const TableDocument::Refusal& why : refused) {
      if (lines.size() == kListedRefusals) {
        lines << tr("… und %1 weitere").arg(refused.size() - kListedRefusals);
        break;
      }
      lines << tr("%1: %2").arg(place(why), FromUtf8(why.Reason));
    }
    Prompts.ShowMessage(tr("Nichts wurde eingefügt; diese Werte passen nicht:\r\n") +
                        lines.join(QStringLiteral("\r\n")));
    return;
  }
  // The grid follows the document; the block pasted into gives way to the
  // current cell, which shows its value as stored.
  MoveCurrentCell(GridCol(), GridRow());
  if (Model->ShowsSome()) ShowRecordSelection();
  if (cut) StatusBarOrvella->showMessage(tr("Spalten hinter dem letzten Feld wurden nicht eingefügt."), 6000);
}

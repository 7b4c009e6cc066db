// TOrvellaForm, binary memo values (OLE objects, pictures, bytes in a
// memo): saved to a file as they are and replaced by a file's bytes, the
// replacement one undo step that keeps the whole record.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMenu>
#include <QSaveFile>
#include <QStatusBar>
#include <QTableView>

#include "OrvellaForm.h"
#include "TableDocument.h"
#include "TableModel.h"

namespace {

// Files are read whole into memory; the engine takes no larger value.
constexpr qint64 kMostBytes = 256ll * 1024 * 1024;

QString AnyFile() { return QCoreApplication::translate("TOrvellaForm", "Alle Dateien (*)"); }

}  // namespace

void TOrvellaForm::BuildBinaryCommands() {
  QAction* save = NewAction(ActionList1, "EditSaveBinaryAction", tr("Binärwert speichern …"),
                            &TOrvellaForm::EditSaveBinaryActionExecute);
  QAction* replace =
      NewAction(ActionList1, "EditReplaceBinaryAction", tr("Binärwert aus Datei ersetzen …"),
                &TOrvellaForm::EditReplaceBinaryActionExecute);
  QMenu* EditItem = MenuNamed("EditItem");
  // Beside "Auf NULL setzen": the commands on the current value.
  EditItem->insertActions(Act("EditStructureAction"), {save, replace});
  PopupMenuOrvella->addActions({save, replace});

  auto follow = [this, save, replace] {
    const int col = GridCol();
    const int row = GridRow();
    const TSimpleDBase* engine = Engine();
    const bool cell = engine && row > 0 && col > 0;
    const auto field = static_cast<uint32_t>(col);
    const uint32_t record = cell ? RecordOfRow(row) : 0;
    save->setEnabled(cell && engine->BinaryMemoReadable(field, record));
    replace->setEnabled(cell && engine->BinaryMemoWritable(field, record));
  };
  FollowCurrentValue(follow);
}

void TOrvellaForm::EditSaveBinaryActionExecute(QObject*) {
  const int col = GridCol();
  const int row = GridRow();
  if (col < 1 || row < 1) return;
  const auto field = static_cast<uint32_t>(col);
  const uint32_t record = RecordOfRow(row);
  if (!Engine()->BinaryMemoReadable(field, record)) return;
  std::string bytes;
  const int32_t result = Engine()->DBreadMemoBytes(field, record, bytes);
  if (result != 0) {
    ReportFailure(result, "EditSaveBinaryActionExecute", "DBreadMemoBytes");
    return;
  }
  const QString path = Prompts.ChooseSavePath(FileDir(), QString(), AnyFile());
  if (path.isEmpty()) return;
  if (QFileInfo::exists(path) &&
      Prompts.SystemBox(tr("Binärwert speichern"),
                        tr("Datei existiert bereits. Möchten Sie die Datei überschreiben ?"),
                        Prompter::Buttons::YesNo, Prompter::Kind::Warning) != Prompter::Button::Yes)
    return;
  // QSaveFile leaves a file that is there as it was when writing fails.
  QSaveFile file(path);
  const bool written =
      file.open(QIODevice::WriteOnly) &&
      file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
      file.commit();
  if (!written) {
    Prompts.ShowMessage(tr("Die Datei %1 konnte nicht geschrieben werden: %2")
                            .arg(QDir::toNativeSeparators(path), file.errorString()));
    return;
  }
  StatusBarOrvella->showMessage(
      QStringLiteral("%1 Bytes gespeichert in %2").arg(bytes.size()).arg(QFileInfo(path).fileName()), 6000);
}

void TOrvellaForm::EditReplaceBinaryActionExecute(QObject*) {
  const int col = GridCol();
  const int row = GridRow();
  if (col < 1 || row < 1) return;
  const auto field = static_cast<uint32_t>(col);
  const uint32_t record = RecordOfRow(row);
  if (!Engine()->BinaryMemoWritable(field, record)) return;
  const QString path = Prompts.ChooseOpenPath(AnyFile());
  if (path.isEmpty()) return;
  const QString shown = QDir::toNativeSeparators(path);
  if (QFileInfo(path).size() > kMostBytes) {
    Prompts.ShowMessage(tr("Die Datei %1 ist größer als 256 MB; so große Binärwerte nimmt "
                                       "Orvella nicht auf. Der Wert bleibt, wie er ist.")
                            .arg(shown));
    return;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    Prompts.ShowMessage(
        tr("Die Datei %1 konnte nicht gelesen werden: %2").arg(shown, file.errorString()));
    return;
  }
  // Read to one byte past the limit: a file grown since it was measured is
  // refused all the same.
  const QByteArray read = file.read(kMostBytes + 1);
  if (read.size() > kMostBytes || file.error() != QFileDevice::NoError) {
    Prompts.ShowMessage(
        tr("Die Datei %1 konnte nicht gelesen werden: %2").arg(shown, file.errorString()));
    return;
  }
  const std::string bytes(read.constData(), static_cast<std::size_t>(read.size()));
  NoteIndexOnce();
  const int32_t result =
      Table->Run(UndoHistory::WholeRecord(*Engine(), record, "Binärwert ersetzen"),
                 [&](TSimpleDBase& Changed) { return Changed.DBwriteMemoBytes(field, record, bytes); });
  if (result != 0) ReportFailure(result, "EditReplaceBinaryActionExecute", "DBwriteMemoBytes");
  Model->ReloadRecord(*Engine(), record);
  ArmCurrentCell();
}

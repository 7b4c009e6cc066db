// The columns of the grid as the user arranges them: their widths, which of
// them show, their order on screen and how many of the first stay in view
// while the others scroll. It attaches to the view and its TableModel and
// leaves the table alone: the file's field order stays, and a column is
// still known by its logical index (the field's number - 1).
//
// Widths follow a rule until the user sets one: number, date, logical and
// the binary number types get room for the widest value their field can
// hold, text and memo columns for a sample of their values up to a cap, and
// every title fits. Columns are laid out when a table is shown and when its
// fields change, never while its values are being edited, so a click lands
// where the user saw the column. What the user arranges is remembered per
// table in the settings (a group keyed by a hash of the table's absolute
// path) and restored when that table is shown again; a table that was never
// saved remembers nothing.
#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

class QMenu;
class QTableView;
class TableModel;

class ColumnLayout : public QObject {
  Q_OBJECT
 public:
  // TablePath names the table shown (folder and file name); it is asked
  // whenever the model was reset and whenever a change is remembered.
  ColumnLayout(QTableView* View, TableModel* Model, std::function<QString()> TablePath);

  // What the rule gives column Section (a logical index).
  int RuleWidth(int Section) const;
  // The width a double-click on the column's right border gives: the rule
  // for fixed-width types; for text the widest of a sample and the rows in
  // view, up to kFitChars characters.
  int FitWidth(int Section) const;
  void FitColumn(int Section);

  void SetColumnShown(int Section, bool Shown);
  void ShowAllColumns();
  // The columns up to Section's place on screen stay in view.
  void FreezeThrough(int Section);
  void Unfreeze();
  int FrozenCount() const { return Frozen; }
  // The view over the frozen columns; hidden while none is frozen.
  QTableView* FrozenView() const { return Overlay; }
  // Back to the rule, every column shown in the file's order, nothing
  // frozen, and nothing remembered for the table.
  void Reset();

  // The header's context menu for the column under the pointer (-1: none).
  void OpenHeaderMenu(int Section, const QPoint& Global);
  QMenu* HeaderMenu() const { return Menu; }

  // Text columns are made at most this many average characters wide, a
  // double-click on a border fits them up to kFitChars.
  static constexpr int kCapChars = 40;
  static constexpr int kFitChars = 100;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  struct Arrangement {
    QHash<QString, int> Widths;  // by field name, only widths the user set
    QStringList Hidden;
    QStringList Order;  // field names in screen order; empty: the file's order
    int Frozen = 0;
  };

  void ModelWasReset();
  void Apply();
  void Remember();
  void Store() const;
  Arrangement Load(const QString& Path) const;
  QString StoredPath() const;
  QString Name(int Section) const;
  QString Signature() const;
  int SampledWidth(int Section, bool WithRowsInView, int Cap) const;
  int TitleWidth(int Section) const;
  int FrozenWidth() const;
  void SyncOverlay();
  void PlaceOverlay();
  void KeepCurrentClearOfOverlay();

  QTableView* View;
  TableModel* Model;
  std::function<QString()> TablePath;
  QTableView* Overlay = nullptr;
  QMenu* Menu = nullptr;
  Arrangement Layout;
  QString LaidOutPath;
  QString LaidOutSignature;
  int Frozen = 0;
  bool Applying = false;
};

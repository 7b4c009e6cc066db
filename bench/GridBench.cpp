// Times the window's grid fill on a generated table: the model's copy of
// the record block, the view's reset and the sizing of every data column
// from a sample of rows, plus the fixed pause with the hour-glass that every
// fill has. Usage: orvella_grid_bench [records] [directory]
#include <QApplication>
#include <QTableView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "BenchTiming.h"
#include "GenerateTable.h"
#include "OrvellaForm.h"
#include "Prompter.h"
#include "TableModel.h"

namespace {

// The window asks nothing during a fill; any prompt here is a fault.
class NoPrompts : public Prompter {
 public:
  void ShowMessage(const QString& Text) override { Fail(Text); }
  Button AskQuestion(Kind, const QString& Text, Buttons) override { return Fail(Text); }
  Button SystemBox(const QString&, const QString& Text, Buttons, Kind) override { return Fail(Text); }
  QString ChooseOpenPath(const QString&) override { return Path; }
  QString ChooseSavePath(const QString&, const QString&, const QString&) override { return QString(); }
  int RunDialog(QDialog&) override { return 0; }
  QString Path;

 private:
  static Button Fail(const QString& Text) {
    std::fprintf(stderr, "unexpected box: %s\n", qPrintable(Text));
    std::abort();
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const uint32_t records = argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 1000000;
  const std::string dir = argc > 2 ? argv[2] : ".";
  const std::string path = dir + "/orvella-grid-bench.dbf";
  if (!GenerateTable(path, records)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }

  NoPrompts prompts;
  TOrvellaForm form(prompts);
  form.show();
  prompts.Path = QString::fromStdString(path);
  const double open = Time(1, [&] { form.FileOpenActionExecute(nullptr); });
  std::printf("table: %u records of %u bytes, %u fields\n", form.Engine()->Table.RecordCount,
              form.Engine()->Table.RecordLength, form.Engine()->Table.FieldCount);
  std::printf("%-40s %8.3f s\n", "open command (load, fill, sizing)", open);

  {
    // A model's first fill copies into fresh memory; later fills reuse it.
    TableModel bare;
    const double first = Time(1, [&] { bare.Fill(*form.Engine()); });
    std::printf("%-40s %8.3f s\n", "TableModel::Fill, first (fresh memory)", first);
    const double again = Time(3, [&] { bare.Fill(*form.Engine()); });
    std::printf("%-40s %8.3f s\n", "TableModel::Fill, again", again);
  }
  const double fill = Time(3, [&] { form.FillGrid(); });
  std::printf("%-40s %8.3f s  (includes the 0.020 s pause)\n", "FillGrid (model, view, column sizing)", fill);
  // The window's grid, found by the name the window gives it.
  auto* grid = form.findChild<QTableView*>(QStringLiteral("StringGrid1"));
  const double scroll = Time(3, [&] {
    // Draw the window at the top, the middle and the end of the table.
    for (int row : {0, static_cast<int>(records / 2), static_cast<int>(records) - 1}) {
      grid->scrollTo(grid->model()->index(row, 0));
      grid->viewport()->grab();
    }
  });
  std::printf("%-40s %8.3f s\n", "three scroll-and-draw steps", scroll);
  std::remove(path.c_str());
  return 0;
}

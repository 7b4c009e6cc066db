// Times the window on a generated table against a plain read of the same
// file into a reused buffer (the warm read): opening it until the grid is drawn, the memory it then holds,
// the model's fill, a refill with the sizing of every data column from a sample of rows (plus the fixed pause
// with the hour-glass), scrolling and the jumps to the first and last record. Usage: orvella_grid_bench
// [records] [directory]
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QScrollBar>
#include <QStringList>
#include <QTableView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "BenchTiming.h"
#include "GenerateTable.h"
#include "OrvellaForm.h"
#include "Prompter.h"
#include "TableModel.h"
#include "TablePage.h"

namespace {

// The window asks nothing during a fill; any prompt here is a fault.
class NoPrompts : public Prompter {
 public:
  void ShowMessage(const QString& Text) override { Fail(Text); }
  Button AskQuestion(Kind, const QString& Text, Buttons) override { return Fail(Text); }
  int AskChoice(Kind, const QString& Text, const QStringList&, int) override {
    Fail(Text);
    return 0;
  }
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

// The process's resident memory, from the kernel's own count.
double ResidentMegabytes() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return 0;
  char line[256];
  double kilobytes = 0;
  while (std::fgets(line, sizeof line, status))
    if (std::sscanf(line, "VmRSS: %lf kB", &kilobytes) == 1) break;
  std::fclose(status);
  return kilobytes / 1024.0;
}

constexpr uint32_t kLargestCopied = 2000000;

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  BenchTable bench;
  if (!MakeBenchTable(argc, argv, "orvella-grid-bench.dbf", bench)) return 1;
  const uint32_t records = bench.Records;
  const std::string& path = bench.Path;
  const std::size_t fileSize = bench.Bytes;
  const double plain = WarmReadSeconds(bench);
  std::printf("%-40s %8.3f s\n", "plain read into a reused buffer", plain);

  NoPrompts prompts;
  TOrvellaForm form(prompts);
  form.show();
  QApplication::processEvents();
  const double before = ResidentMegabytes();
  prompts.Path = QString::fromStdString(path);
  auto* grid = form.findChild<QTableView*>(QStringLiteral("StringGrid1"));
  // Commands run as a user chooses them.
  auto trigger = [&](const char* Action) { form.findChild<QAction*>(QLatin1String(Action))->trigger(); };
  TablePage& page = form.Table();
  // Until the first paint: the open command and the drawing of the grid.
  const double open = Time(1, [&] {
    trigger("FileOpenAction");
    grid->viewport()->grab();
  });
  const double held = ResidentMegabytes() - before;
  const double fileMegabytes = static_cast<double>(fileSize) / (1024.0 * 1024.0);
  std::printf("table: %u records of %u bytes, %u fields\n", page.Engine()->Table.RecordCount,
              page.Engine()->Table.RecordLength, page.Engine()->Table.FieldCount);
  // Three seconds for ten million records, in proportion for more or fewer,
  // never under 0.3 s.
  const double openGoal = std::max(0.3, 3.0 * records / 1e7);
  std::printf("%-40s %8.3f s  (%5.2f x warm read, goal < %.2g s, %s)\n", "open to first paint", open,
              open / plain, openGoal, open < openGoal ? "met" : "MISSED");
  std::printf("%-40s %8.1f MB (%5.2f x the file, goal 1.3 x, %s)\n", "memory held after opening", held,
              held / fileMegabytes, held <= 1.3 * fileMegabytes ? "met" : "MISSED");

  {
    // The model shares the engine's records: a fill copies none of them.
    TableModel bare;
    const double fillModel = Time(3, [&] { bare.Fill(*page.Engine()); });
    std::printf("%-40s %8.3f s\n", "TableModel::Fill", fillModel);
  }
  const double fill = Time(3, [&] { page.FillGrid(); });
  std::printf("%-40s %8.3f s  (includes the 0.020 s pause)\n", "FillGrid (model, view, column sizing)", fill);
  const double scroll = Time(3, [&] {
    // Draw the window at the top, the middle and the end of the table.
    for (int row : {0, static_cast<int>(records / 2), static_cast<int>(records) - 1}) {
      grid->scrollTo(grid->model()->index(row, 0));
      grid->viewport()->grab();
    }
  });
  std::printf("%-40s %8.3f s\n", "three scroll-and-draw steps", scroll);
  // The jumps a user makes with the keys, each with the repaint it causes.
  auto jump = [&](const char* Action) {
    auto* action = form.findChild<QAction*>(QLatin1String(Action));
    return Time(3, [&] {
      action->trigger();
      grid->viewport()->grab();
    });
  };
  const double dragToEnd = Time(3, [&] {
    grid->verticalScrollBar()->setValue(0);
    grid->viewport()->grab();
    // The scroll bar dragged to its end, as the mouse leaves it there.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    grid->viewport()->grab();
  });
  std::printf("%-40s %8.3f s  (goal < 0.1 s, %s)\n", "scroll bar to the end with repaint", dragToEnd,
              dragToEnd < 0.1 ? "met" : "MISSED");
  const double toEnd = jump("LastRecordAction");
  const double toStart = jump("FirstRecordAction");
  std::printf("%-40s %8.3f s  (goal < 0.1 s, %s)\n", "Ctrl+End with repaint", toEnd,
              toEnd < 0.1 ? "met" : "MISSED");
  std::printf("%-40s %8.3f s  (goal < 0.1 s, %s)\n", "Ctrl+Home with repaint", toStart,
              toStart < 0.1 ? "met" : "MISSED");

  // The grid as people use other tables: everything copied, 10,000 rows
  // pasted back, a click on a title. Goals: "without waiting", a second
  // for a whole table and a paste of that size. Beyond two million records
  // the clipboard text alone would need gigabytes: the copy is left out.
  if (records > kLargestCopied) {
    std::printf("%-40s (left out above %u records)\n", "copy every cell", kLargestCopied);
    std::remove(path.c_str());
    return 0;
  }
  const double copyAll = Time(1, [&] {
    grid->selectAll();
    trigger("EditCopyItem");
  });
  std::printf("%-40s %8.3f s  (%5.2f x warm read, goal < 1 s, %s)\n", "copy every cell", copyAll,
              copyAll / plain, copyAll < 1.0 ? "met" : "MISSED");
  {
    QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n')).mid(0, 10000);
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
    grid->clearSelection();
    page.FocusCell(1, 1);
    const double paste = Time(1, [&] { trigger("EditPasteItem"); });
    std::printf("%-40s %8.3f s  (goal < 1 s, %s)\n", "paste 10,000 rows", paste,
                paste < 1.0 ? "met" : "MISSED");
  }
  // Names repeat as real columns do; the notes are all different, the
  // hardest case for a collation.
  const std::pair<int, const char*> titles[] = {
      {1, "title click, repeated names"}, {2, "title click, second field"}, {7, "title click, distinct notes"}};
  for (const auto& title : titles) {
    const double sort = Time(1, [&] { emit grid->horizontalHeader()->sectionClicked(title.first - 1); });
    std::printf("%-40s %8.3f s  (%5.2f x warm read, goal < 1 s, %s)\n", title.second, sort, sort / plain,
                sort < 1.0 ? "met" : "MISSED");
  }
  std::remove(path.c_str());
  return 0;
}

// Pieces the CSV analysis and the storing passes share: the feed that
// reads rows ahead in a thread of its own, and how a row of another number
// of values is brought to the columns. Internal to the CSV library.
#pragma once

#include <QIODevice>
#include <QString>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include "CsvImport.h"
#include "CsvReader.h"

namespace CsvImportParts {

// Rows between two reports of how far a pass is.
constexpr uint64_t kProgressStep = 4096;

// Reads rows ahead in a thread of its own while the caller works on the
// rows before them, so that reading the file and checking or storing its
// values overlap. Work, when given, runs on each row in that thread too; its
// result comes with the row. The reader belongs to the feed from its
// construction to Stop(); where no thread can be started, the caller's
// thread reads.
template <typename Result>
class RowFeed {
 public:
  using RowWork = std::function<Result(CsvRecord&)>;
  explicit RowFeed(CsvReader& From, RowWork Work = nullptr) : Reader(From), Prepare(std::move(Work)) {
    for (Batch& batch : Batches)
      Free.push_back(&batch);
    try {
      Worker = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
      Inline = true;
    }
  }
  ~RowFeed() { Stop(); }
  RowFeed(const RowFeed&) = delete;
  RowFeed& operator=(const RowFeed&) = delete;

  // The next row (the caller may take its values), or nullptr after the last.
  CsvRecord* Next() {
    if (Inline) {
      if (Done || !Reader.Next(Single)) {
        Done = true;
        return nullptr;
      }
      ConsumedBytes = Reader.Consumed();
      Checked = Prepare ? Prepare(Single) : Result();
      return &Single;
    }
    while (!Current || Taken == Current->Count) {
      if (Done) return nullptr;
      std::unique_lock<std::mutex> lock(Guard);
      if (Current) {
        Done = Current->Last;
        Free.push_back(std::exchange(Current, nullptr));
        Changed.notify_all();
        if (Done) return nullptr;
      }
      Changed.wait(lock, [&] { return !Filled.empty(); });
      Current = Filled.front();
      Filled.pop_front();
      Taken = 0;
      if (Current->Failure) std::rethrow_exception(Current->Failure);
    }
    ConsumedBytes = Current->Ends[Taken];
    Checked = std::move(Current->Results[Taken]);
    return &Current->Rows[Taken++];
  }
  // What Work gave for the row last handed out.
  const Result& Check() const { return Checked; }
  // Bytes of the file consumed up to the end of the row last handed out.
  qint64 Consumed() const { return ConsumedBytes; }
  // Ends the reading: afterwards the reader is the caller's again.
  void Stop() {
    if (!Worker.joinable()) return;
    {
      std::lock_guard<std::mutex> lock(Guard);
      Stopping = true;
    }
    Changed.notify_all();
    Worker.join();
  }

 private:
  static constexpr std::size_t kRows = 4096;
  struct Batch {
    std::vector<CsvRecord> Rows = std::vector<CsvRecord>(kRows);
    std::vector<Result> Results = std::vector<Result>(kRows);
    std::vector<qint64> Ends = std::vector<qint64>(kRows);
    std::size_t Count = 0;
    bool Last = false;
    std::exception_ptr Failure;
  };

  void Run() {
    for (;;) {
      Batch* batch = nullptr;
      {
        std::unique_lock<std::mutex> lock(Guard);
        Changed.wait(lock, [&] { return Stopping || !Free.empty(); });
        if (Stopping) return;
        batch = Free.front();
        Free.pop_front();
      }
      batch->Count = 0;
      batch->Last = false;
      try {
        while (batch->Count < kRows && !batch->Last) {
          CsvRecord& row = batch->Rows[batch->Count];
          if (!Reader.Next(row)) {
            batch->Last = true;
            break;
          }
          batch->Ends[batch->Count] = Reader.Consumed();
          batch->Results[batch->Count] = Prepare ? Prepare(row) : Result();
          ++batch->Count;
        }
      } catch (...) {
        batch->Failure = std::current_exception();
        batch->Last = true;
      }
      {
        std::lock_guard<std::mutex> lock(Guard);
        Filled.push_back(batch);
      }
      Changed.notify_all();
      if (batch->Last) return;
    }
  }

  CsvReader& Reader;
  RowWork Prepare;
  Batch Batches[3];
  std::mutex Guard;
  std::condition_variable Changed;
  std::deque<Batch*> Free, Filled;  // under Guard
  bool Stopping = false;            // under Guard
  std::thread Worker;
  // The caller's side.
  Batch* Current = nullptr;
  std::size_t Taken = 0;
  qint64 ConsumedBytes = 0;
  Result Checked{};
  bool Inline = false;
  bool Done = false;
  CsvRecord Single;
};

enum class RowFate { Keep, Padded, Skip, Bad };

// Row brought to Columns values as Ragged says: filled up, cut by empty
// values, left out, or bad (Why says why).
RowFate FitRagged(CsvRecord& Row, std::size_t Columns, CsvRagged Ragged, QString& Why);
// How the reader reads the file Options describe, ragged rows included.
CsvReader::Options ReaderOptionsFor(const CsvImportOptions& Options);

}  // namespace CsvImportParts

// Loads arbitrary bytes as a table, then runs the engine operations the
// input chooses. Every step must end in a result code, a loaded table or an
// EDBreadError; the table's invariants must hold after every operation; a
// saved table must load again as the same table.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "DbaseCheck.h"
#include "DbaseMarks.h"
#include "DbaseSimpleAccess.h"
#include "FakeEngineDialogs.h"
#include "FuzzOps.h"

namespace {

struct Input {
  const uint8_t* Data;
  size_t Size;
  size_t Pos = 0;
  bool More() const { return Pos < Size; }
  uint8_t Byte() { return Pos < Size ? Data[Pos++] : 0; }
  uint16_t Word() { return static_cast<uint16_t>(Byte() | (Byte() << 8)); }
  std::string Bytes(size_t N) {
    N = N < Size - Pos ? N : Size - Pos;
    std::string s(reinterpret_cast<const char*>(Data + Pos), N);
    Pos += N;
    return s;
  }
};

const std::string& WorkDir() {
  static std::string dir = [] {
    // Memory-backed when possible: saving forces data to the disk.
    for (const char* base : {"/dev/shm", "/tmp"}) {
      std::string pattern = std::string(base) + "/orvella-fuzz-XXXXXX";
      if (mkdtemp(pattern.data())) {
        static std::string made = pattern;
        std::atexit([] {
          std::error_code ignored;
          std::filesystem::remove_all(made, ignored);
        });
        return pattern;
      }
    }
    std::abort();
  }();
  return dir;
}

void Check(bool Condition, const char* What) {
  if (!Condition) {
    std::fprintf(stderr, "invariant broken: %s\n", What);
    std::abort();
  }
}

void CheckInvariants(const TSimpleDBase& Db) {
  const DBFile& t = Db.Table;
  if (t.Version == 0) return;
  Check(t.Fields.size() == t.FieldCount, "one descriptor per field");
  Check(t.RecordDataSize == static_cast<uint64_t>(t.RecordLength) * t.RecordCount, "block size");
  Check((t.RecordData != nullptr) == (t.RecordDataSize > 0), "block present exactly when it has bytes");
  uint32_t used = 1;
  for (uint32_t f = 1; f <= t.Fields.size(); ++f)
    used += Db.FieldWidth(f);
  Check(t.FieldCount == 0 || used <= t.RecordLength, "fields inside the record");
  Check(t.HeaderLength ==
            Db.DescriptorAreaStart() + Db.DescriptorSize() * t.FieldCount + 1 + t.HeaderExtra.size(),
        "header length follows the field count and the bytes kept behind the terminator");
}

void SaveAndReload(TSimpleDBase& Db) {
  const std::string path = WorkDir() + "/t.dbf";
  int32_t rc = Db.DBwriteFile(path, true);
  if (Db.Table.Version == 0) {
    Check(rc == DBResult::NoTable, "no table, no save");
    return;
  }
  Check(rc == 0, "saving into a writable directory succeeds");
  Check(!Db.Table.Modified, "a save clears Modified");
  // The new file went into place; nothing else is left beside the tables.
  for (const auto& entry : std::filesystem::directory_iterator(WorkDir()))
    Check(entry.path().filename().string()[0] != '.', "no new file left behind by a save");
  TSimpleDBase again;
  rc = again.DBreadFile(path);
  Check(rc == 0, "a saved table loads, also one without fields");
  const DBFile& a = Db.Table;
  const DBFile& b = again.Table;
  Check(a.Version == b.Version && a.RecordCount == b.RecordCount && a.HeaderLength == b.HeaderLength &&
            a.RecordLength == b.RecordLength && a.LanguageDriver == b.LanguageDriver &&
            std::memcmp(a.LastUpdate, b.LastUpdate, 3) == 0 &&
            std::memcmp(a.HeaderReserved1, b.HeaderReserved1, 17) == 0 &&
            std::memcmp(a.HeaderReserved2, b.HeaderReserved2, 2) == 0 && a.HeaderExtra == b.HeaderExtra,
        "same header");
  // A table without fields has no descriptor array to compare.
  Check(a.FieldCount == b.FieldCount &&
            (a.FieldCount == 0 || std::memcmp(a.Fields.data(), b.Fields.data(), 32u * a.FieldCount) == 0),
        "same descriptors");
  Check(a.RecordDataSize == b.RecordDataSize &&
            (a.RecordDataSize == 0 ||
             std::memcmp(a.RecordData.get(), b.RecordData.get(), a.RecordDataSize) == 0),
        "same records");
  // The memo file came along, byte for byte.
  Check(
      a.MemoState != MemoStatus::Loaded || (b.MemoState == MemoStatus::Loaded && a.MemoBytes == b.MemoBytes),
      "same memo file");
}

// Every value of the first records reads as text, without trouble.
void ReadAllTexts(const TSimpleDBase& Db) {
  if (Db.Table.Version == 0 || !Db.Table.RecordData) return;
  for (uint32_t r = 1; r <= Db.Table.RecordCount && r <= 64; ++r)
    for (uint32_t f = 0; f <= Db.Table.FieldCount; ++f) {
      std::string text;
      Db.DBreadText(f, r, text);
      // The raw bytes of a memo, binary ones too; a value is never longer
      // than the file it lies in.
      std::string bytes;
      if (Db.DBreadMemoBytes(f, r, bytes) == 0)
        Check(bytes.size() <= Db.Table.MemoBytes.size(), "memo bytes lie inside the memo file");
      (void)Db.BinaryMemoReadable(f, r);
      (void)Db.FieldIsNull(f,
                           Db.Table.RecordData.get() + static_cast<uint64_t>(r - 1) * Db.Table.RecordLength);
    }
  (void)Db.MemoFileProblem();
}

std::string Block(const TSimpleDBase& Db) {
  if (!Db.Table.RecordData) return std::string();
  return std::string(reinterpret_cast<const char*>(Db.Table.RecordData.get()), Db.Table.RecordDataSize);
}

void WriteFile(const std::string& Path, const std::string& Bytes) {
  if (std::FILE* f = std::fopen(Path.c_str(), "wb")) {
    std::fwrite(Bytes.data(), 1, Bytes.size(), f);
    std::fclose(f);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  Input in{Data, Size};
  size_t tableSize = in.Word();
  std::string table = in.Bytes(tableSize);

  const std::string path = WorkDir() + "/in.dbf";
  WriteFile(path, table);
  // No memo file from an earlier input.
  std::remove((WorkDir() + "/in.dbt").c_str());
  std::remove((WorkDir() + "/in.fpt").c_str());
  TSimpleDBase db;
  FakeEngineDialogs dialogs;
  db.Dialogs = &dialogs;
  int32_t rc = db.DBreadFile(path);
  // What orvella-tool check reads of the file, loaded or refused.
  TableFileFacts facts;
  const bool factsRead = ReadTableFileFacts(db, path, facts) == 0;
  if (rc != 0) {
    // A refused file still leaves a table whose parts may be read safely.
    std::string v;
    try {
      db.DBreadData(1, 1, v);
    } catch (const EDBreadError&) {
    }
    return 0;
  }
  if (factsRead) TableProblems(db, facts);
  CheckInvariants(db);

  std::string value;
  for (int steps = 0; in.More() && steps < 64; ++steps) {
    const uint8_t op = in.Byte() % OpCount;
    try {
      switch (op) {
        case OpRead: {
          uint32_t field = in.Byte(), record = in.Word();
          db.DBreadData(field, record, value);
          break;
        }
        case OpWrite: {
          uint32_t field = in.Byte(), record = in.Word();
          db.DBwriteData(in.Bytes(in.Byte()), field, record);
          break;
        }
        case OpAddRecord: {
          int32_t position = static_cast<int8_t>(in.Byte());
          if (in.Byte() & 1) db.PrepareTempRecordBuffer();
          db.DBaddRecord(position);
          break;
        }
        case OpDeleteRecord:
          db.DBdeleteRecord(in.Word());
          break;
        case OpAddField: {
          char type = "CDFLMNX"[in.Byte() % 7];
          uint8_t length = in.Byte();
          std::string name = in.Bytes(in.Byte() % 16);
          if (db.DBsetNewFieldData(name, type, length) == 0) db.AddField(name, type, length);
          break;
        }
        case OpDeleteField: {
          uint8_t field = in.Byte();
          db.DBdeleteField(field, (in.Byte() & 1) ? "" : "F");
          break;
        }
        case OpSort: {
          int32_t field = static_cast<int8_t>(in.Byte());
          bool ask = in.Byte() & 1;
          // Only this sort may be asked; its answer goes with it.
          dialogs.Answers.assign(1, (in.Byte() & 1) != 0);
          db.DBsortByField(field, ask);
          break;
        }
        case OpSaveAndReload:
          SaveAndReload(db);
          break;
        case OpPrepare:
          db.PrepareTempRecordBuffer();
          break;
        case OpMarks: {
          uint32_t record = in.Word();
          db.SetDeleteFlag(record);
          if (record & 1) db.ClearDeleteFlags();
          if (record <= db.Table.RecordCount && record > 0 && db.Table.FieldCount > 0)
            db.IsRecordDeleted(record);
          break;
        }
        case OpNewTable:
          db.DBnewTable(1252);
          break;
        case OpAddNumber: {
          char type = (in.Byte() & 1) ? 'F' : 'N';
          uint8_t length = in.Byte();
          uint8_t decimals = in.Byte();
          std::string name = in.Bytes(in.Byte() % 16);
          if (db.DBsetNewFieldData(name, type, length) == 0) {
            db.SetNewFieldDecimals(decimals);
            if (db.AddField(name, type, length) == 0)
              Check(decimals == 0 || (decimals <= 15 && decimals + 2 <= length), "decimals leave room");
          }
          break;
        }
        case OpReadText: {
          uint32_t field = in.Byte(), record = in.Word();
          db.DBreadText(field, record, value);
          (void)db.FieldEditable(field);
          (void)db.FieldIsSystem(field);
          (void)db.HasIndex();
          (void)db.VersionName();
          break;
        }
        case OpRenameField: {
          uint32_t field = in.Byte();
          db.DBrenameField(field, in.Bytes(in.Byte() % 16));
          break;
        }
        case OpChangeField: {
          uint32_t field = in.Byte();
          char type = "CNFLDMI"[in.Byte() % 7];
          uint8_t length = in.Byte();
          uint8_t decimals = in.Byte() % 20;
          const std::string before = Block(db);
          const uint16_t recordLength = db.Table.RecordLength;
          std::vector<uint32_t> refused;
          const int32_t changed = db.DBchangeField(field, type, length, decimals, refused);
          if (changed < 0)
            Check(Block(db) == before && db.Table.RecordLength == recordLength,
                  "a refused change changes nothing");
          break;
        }
        case OpMoveField: {
          uint32_t field = in.Byte();
          db.DBmoveField(field, in.Byte());
          break;
        }
        case OpWriteMemo: {
          uint32_t field = in.Byte(), record = in.Word();
          const std::string text = in.Bytes(in.Byte());
          const std::string before = Block(db);
          // A binary memo takes the bytes as they are, a text memo as text.
          const int32_t result = db.MemoBinary(field, record) ? db.DBwriteMemoBytes(field, record, text)
                                                              : db.DBwriteMemo(field, record, text);
          if (result != 0) Check(Block(db) == before, "a refused memo changes nothing");
          break;
        }
        case OpSetNull: {
          uint32_t field = in.Byte(), record = in.Word();
          db.DBsetNull(field, record, in.Byte() & 1);
          break;
        }
        case OpPack:
          PackRecords(db);
          ReadAllTexts(db);
          break;
        case OpMemoReload: {
          const std::string memo = in.Bytes(in.Word());
          WriteFile(WorkDir() + "/in.dbt", memo);
          WriteFile(WorkDir() + "/in.fpt", memo);
          // The input table again, now beside its memo file.
          if (db.DBreadFile(path) != 0) return 0;
          Check(db.Table.MemoState != MemoStatus::Loaded || db.Table.MemoBytes == MemoStore(memo),
                "memo file read whole");
          ReadAllTexts(db);
          break;
        }
      }
    } catch (const EDBreadError&) {
      // Bad numbers and values are the caller's to report.
    }
    CheckInvariants(db);
  }
  // Every value of what is left must read without trouble.
  for (uint32_t r = 1; r <= db.Table.RecordCount && r <= 64; ++r)
    for (uint32_t f = 0; f <= db.Table.FieldCount; ++f)
      db.DBreadData(f, r, value);
  ReadAllTexts(db);
  return 0;
}

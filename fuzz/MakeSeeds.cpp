// Writes the fuzzer's seed corpus: small valid tables, each followed by a
// sequence of operations that reaches every engine operation once.
// Usage: orvella_fuzz_seeds <directory>
#include <cstdio>
#include <string>
#include <vector>

#include "DbfBytes.h"
#include "FuzzOps.h"

namespace {

std::string Seed(const std::string& Table, const std::vector<uint8_t>& Ops) {
  std::string out;
  out.push_back(static_cast<char>(Table.size() & 0xFF));
  out.push_back(static_cast<char>(Table.size() >> 8));
  out += Table;
  out.append(Ops.begin(), Ops.end());
  return out;
}

bool Put(const std::string& Dir, const std::string& Name, const std::string& Bytes) {
  std::FILE* f = std::fopen((Dir + "/" + Name).c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(Bytes.data(), 1, Bytes.size(), f) == Bytes.size();
  return (std::fclose(f) == 0) && ok;
}

// Operations that put Memo beside the table and reload it, then read
// every text and run the edits that must leave memo values alone.
std::vector<uint8_t> WithMemo(const std::string& Memo) {
  std::vector<uint8_t> ops = {OpMemoReload, static_cast<uint8_t>(Memo.size() & 0xFF),
                              static_cast<uint8_t>(Memo.size() >> 8)};
  ops.insert(ops.end(), Memo.begin(), Memo.end());
  const std::vector<uint8_t> more = {
      OpReadText,  1, 1,       0,          OpReadText, 2, 1, 0,   OpPrepare,
      OpAddRecord, 1, 1,       OpAddField, 0,          3, 1, 'x', OpDeleteField,
      1,           0, OpWrite, 1,          1,          0, 1, '7', OpSaveAndReload,
      OpReadText,  3, 2,       0};
  ops.insert(ops.end(), more.begin(), more.end());
  return ops;
}

// One small table of each version the engine opens, with the memo file
// its version uses.
bool PutVersionSeeds(const std::string& Dir) {
  bool ok = true;
  for (uint8_t version : {0x03, 0x04, 0x05, 0x43, 0x63, 0xFB}) {
    DbfBytes t;
    t.Version(version).Field("NAME", 'C', 4).Field("QTY", 'N', 3).Row({"Anna", "12"});
    char name[32];
    std::snprintf(name, sizeof name, "version-%02x", version);
    ok = ok && Put(Dir, name, Seed(t.Build(), {OpReadText, 1, 1, 0, OpSaveAndReload}));
  }
  MemoBytes dbase3(MemoBytes::Layout::DBase3);
  const uint32_t a3 = dbase3.Add("Notiz");
  DbfBytes t3;
  t3.Version(0x83).Field("NAME", 'C', 4).Field("NOTE", 'M', 10).RawRecord(" Anna" + MemoBytes::Pointer(a3));
  ok = ok && Put(Dir, "version-83-memo", Seed(t3.Build(), WithMemo(dbase3.Build())));

  MemoBytes dbase4(MemoBytes::Layout::DBase4, 64);
  const uint32_t a4 = dbase4.Add("vier");
  for (uint8_t version : {0x8B, 0xCB}) {
    DbfBytes t4;
    t4.Version(version)
        .Field("NOTE", 'M', 10)
        .Field("QTY", 'N', 3)
        .RawRecord(" " + MemoBytes::Pointer(a4) + " 12");
    ok = ok && Put(Dir, version == 0x8B ? "version-8b-memo" : "version-cb-memo",
                   Seed(t4.Build(), WithMemo(dbase4.Build())));
  }

  MemoBytes fox(MemoBytes::Layout::FoxPro, 32);
  const uint32_t text = fox.Add("Fuchs");
  const uint32_t picture = fox.Add("\x01\x02", 0);
  DbfBytes tf;
  tf.Version(0xF5).Field("NOTE", 'M', 10).Field("PIC", 'G', 10).Field("NAME", 'C', 3);
  tf.RawRecord(" " + MemoBytes::Pointer(text) + MemoBytes::Pointer(picture) + "Fox");
  ok = ok && Put(Dir, "version-f5-memo", Seed(tf.Build(), WithMemo(fox.Build())));

  for (uint8_t version : {0x30, 0x31, 0x32}) {
    DbfBytes tv;
    tv.Version(version).Reserved(28, 0x02).AfterTerminator(std::string(263, '\0'));
    tv.Field("NAME", 'C', 4).Flags(0x02).Field("CNT", 'I', 4).Field("RATE", 'B', 8, 2).Field("PRICE", 'Y', 8);
    tv.Field("AT", 'T', 8)
        .Field("NOTE", 'M', 4)
        .Field("VAR", 'V', 4)
        .Flags(0x02)
        .Field("_NullFlags", '0', 1)
        .Flags(0x05);
    tv.RawRecord(" Anna" + DbfBytes::Le(7, 4) + DbfBytes::LeDouble(2.5) + DbfBytes::Le(12345, 8) +
                 DbfBytes::Le(2460370, 4) + DbfBytes::Le(1000, 4) + DbfBytes::Le(text, 4) + "ab\x02\x02" +
                 std::string(1, '\x02'));
    tv.RawRecord(std::string(5, ' ') + std::string(28, '\0') + "    " + std::string(1, '\x05'));
    char name[32];
    std::snprintf(name, sizeof name, "version-%02x-memo", version);
    std::vector<uint8_t> ops = WithMemo(fox.Build());
    const std::vector<uint8_t> nulls = {OpWrite,       1, 2, 0,          2, 'h', 'i', OpDeleteField,  1, 0,
                                        OpDeleteField, 6, 0, OpReadText, 5, 2,   0,   OpSaveAndReload};
    ops.insert(ops.end(), nulls.begin(), nulls.end());
    ok = ok && Put(Dir, name, Seed(tv.Build(), ops));
  }
  // dBase 7 with its memo file and binary types, a Clipper table with a
  // C field of 300 bytes, and a header without its terminator.
  MemoBytes seven(MemoBytes::Layout::DBase4, 512);
  const uint32_t note = seven.Add("sieben");
  const std::string level7 =
      DBase7Bytes(0x8C,
                  {{"LAUFENDE_NUMMER", '+', 4, 0, 2},
                   {"NAME", 'C', 4, 0, 0},
                   {"MENGE", 'I', 4, 0, 0},
                   {"PREIS", 'O', 8, 0, 0},
                   {"ZEIT", '@', 8, 0, 0},
                   {"NOTIZ", 'M', 10, 0, 0}},
                  {" " + std::string("\x80\x00\x00\x01", 4) + "Anna" + std::string("\x80\x00\x00\x2A", 4) +
                   std::string("\xC0\x04\x00\x00\x00\x00\x00\x00", 8) +
                   std::string("\x42\xCC\xB2\x0E\x03\x40\xDF\x00", 8) + MemoBytes::Pointer(note)});
  ok = ok && Put(Dir, "version-8c-dbase7", Seed(level7, WithMemo(seven.Build())));
  DbfBytes clipper;
  clipper.Field("TEXT", 'C', 44, 1).Field("QTY", 'N', 3).RecordLength(1 + 300 + 3);
  clipper.RawRecord(" " + std::string(300, 'c') + " 12");
  ok = ok && Put(Dir, "layout-long-c",
                 Seed(clipper.Build(), {OpReadText, 1, 1, 0, OpWrite, 1, 1, 0, 1, 'z', OpSaveAndReload}));
  DbfBytes bare;
  bare.Field("NAME", 'C', 4).Field("QTY", 'N', 3).Terminator(-1).HeaderLength(96).Row({"Anna", "12"});
  ok = ok && Put(Dir, "layout-no-terminator", Seed(bare.Build(), {OpReadText, 2, 1, 0, OpSaveAndReload}));
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];

  const std::string mixed = DbfBytes()
                                .Field("NAME", 'C', 8)
                                .Field("QTY", 'N', 5)
                                .Field("WHEN", 'D', 8)
                                .Field("OK", 'L', 1)
                                .Field("PRICE", 'F', 7, 2)
                                .Row({"Anna", "12", "20210122", "T", "1.50"})
                                .Row({"bert", "-3", "        ", "F", "10.00"}, '*')
                                .Row({"Cleo", "", "19991231", "?", ""})
                                .Build();
  const std::string empty = DbfBytes().Field("A", 'C', 4).NoEndByte().Build();
  DbfBytes pair;
  pair.Field("NAME", 'C', 4).Field("QTY", 'N', 3).Row({"Anna", "12"}).Row({"Bert", "-7"}, '*');
  const std::string russian =
      DbfBytes().LanguageDriver(0x65).Field("NAME", 'C', 6).Row({"\x8F\xE0\xA8"}).Row({"abc"}).Build();

  const std::vector<uint8_t> everything = {
      OpRead,
      1,
      1,
      0,
      OpWrite,
      1,
      2,
      0,
      4,
      'Z',
      'o',
      'r',
      'a',
      OpWrite,
      3,
      1,
      0,
      10,
      '2',
      '0',
      '2',
      '0',
      '-',
      '0',
      '2',
      '-',
      '2',
      '9',
      OpAddRecord,
      1,
      1,
      OpDeleteRecord,
      2,
      0,
      OpAddField,
      0,
      10,
      5,
      'e',
      'x',
      't',
      'r',
      'a',
      OpDeleteField,
      2,
      0,
      OpSort,
      2,
      1,
      1,
      OpMarks,
      1,
      0,
      OpSaveAndReload,
      OpPrepare,
      OpNewTable,
      OpSaveAndReload,
  };
  bool ok =
      Put(dir, "mixed-all-operations", Seed(mixed, everything)) &&
      Put(dir, "mixed-sort-numbers", Seed(mixed, {OpSort, 2, 0, 0, OpSort, 5, 0, 0, OpSaveAndReload})) &&
      Put(dir, "empty-add-records",
          Seed(empty,
               {OpAddRecord, 0, 1, OpAddRecord, 1, 0, OpWrite, 1, 1, 0, 2, 'h', 'i', OpSaveAndReload})) &&
      Put(dir, "russian-write",
          Seed(russian, {OpWrite, 1, 1, 0, 4, 0xD0, 0x96, 'x', 'y', OpSaveAndReload})) &&
      Put(dir, "delete-all-fields",
          Seed(mixed, {OpDeleteField,
                       1,
                       0,
                       OpDeleteField,
                       1,
                       0,
                       OpDeleteField,
                       1,
                       0,
                       OpDeleteField,
                       1,
                       0,
                       OpDeleteField,
                       1,
                       0,
                       OpSaveAndReload,
                       OpAddField,
                       0,
                       3,
                       1,
                       'n',
                       OpSaveAndReload})) &&
      Put(dir, "table-only", Seed(mixed, {})) &&
      // Layouts other programs write: no end byte, another terminator,
      // bytes behind the terminator, no fields, a name with bytes behind
      // its zero byte.
      Put(dir, "layout-no-end-byte", Seed(DbfBytes(pair).NoEndByte().Build(), {OpSaveAndReload})) &&
      Put(dir, "layout-line-feed-terminator",
          Seed(DbfBytes(pair).Terminator(0x0A).Build(), {OpMarks, 1, 0, OpSaveAndReload})) &&
      Put(dir, "layout-bytes-after-terminator",
          Seed(DbfBytes(pair).AfterTerminator(std::string(40, '\0')).Build(),
               {OpAddField, 0, 3, 1, 'x', OpDeleteField, 1, 0, OpSaveAndReload})) &&
      Put(dir, "layout-no-fields",
          Seed(DbfBytes().RawRecord(" ").RawRecord("*").NoEndByte().Build(),
               {OpSaveAndReload, OpAddNumber, 1, 8, 2, 1, 'f', OpSaveAndReload})) &&
      Put(dir, "layout-name-after-zero",
          Seed(DbfBytes().Field(std::string("K_VORZ\0ILE", 10), 'C', 2).Row({"ab"}).Build(),
               {OpAddField, 0, 4, 6, 'k', '_', 'v', 'o', 'r', 'z', OpSaveAndReload})) &&
      // Numbers into N and F fields: decimals, rounding, too long, no number.
      Put(dir, "numbers-write", Seed(pair.Build(), {OpAddNumber, 0,       6,
                                                    2,           1,       'p',
                                                    OpWrite,     3,       1,
                                                    0,           5,       '1',
                                                    '.',         '0',     '0',
                                                    '5',         OpWrite, 2,
                                                    1,           0,       5,
                                                    '1',         '2',     '3',
                                                    '4',         '5',     OpWrite,
                                                    3,           2,       0,
                                                    3,           'a',     'b',
                                                    'c',         OpSort,  3,
                                                    0,           0,       OpSaveAndReload}));
  ok = ok && PutVersionSeeds(dir);
  if (!ok) {
    std::fprintf(stderr, "cannot write seeds into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}

#include "DbaseMemo.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace DbaseMemo {
namespace {

constexpr uint64_t kDBase3Block = 512;

uint32_t Be32(const MemoStore& File, uint64_t At) {
  const std::string b = File.substr(At, 4);
  if (b.size() < 4) return 0;
  const auto* p = reinterpret_cast<const uint8_t*>(b.data());
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

uint32_t Le32(const MemoStore& File, uint64_t At) {
  const std::string b = File.substr(At, 4);
  if (b.size() < 4) return 0;
  const auto* p = reinterpret_cast<const uint8_t*>(b.data());
  return (static_cast<uint32_t>(p[3]) << 24) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[1]) << 8) | p[0];
}

uint16_t FoxBlockSize(const MemoStore& File) {
  const std::string b = File.substr(6, 2);
  if (File.size() < 8 || b.size() < 2) return 0;
  return static_cast<uint16_t>((static_cast<uint8_t>(b[0]) << 8) | static_cast<uint8_t>(b[1]));
}

// dBase IV keeps its block size in the header; files that leave it 0 use
// the dBase III size.
uint16_t DBase4StatedSize(const MemoStore& File) {
  const std::string b = File.substr(20, 2);
  if (File.size() < 22 || b.size() < 2) return 0;
  return static_cast<uint16_t>(static_cast<uint8_t>(b[0]) | (static_cast<uint8_t>(b[1]) << 8));
}

// dBase IV and V set their block size in steps of 512 bytes, the Borland
// engine in steps of 64; a size off that grid (1, 7, 100) is no block size
// a writer chose but a damaged header, and reading with it would show
// bytes of other values. 0 for such a size.
uint64_t DBase4BlockSize(const MemoStore& File) {
  const uint16_t size = DBase4StatedSize(File);
  if (size == 0) return kDBase3Block;
  return size % 64 == 0 ? size : 0;
}

MemoValue Damaged() {
  return {ValueKind::Damaged, std::string(), 0};
}

// Text from At up to the first 0x1A before Limit, or up to Limit. Text of
// more than kMaxTextBytes is taken for damage (a lost end mark, a length
// gone wrong) and never read. Text that only its end mark ends (Limit is
// the file's end) without one is damage too: every writer puts 0x1A behind
// it, and without it the value would run into whatever is appended next.
MemoValue TextUpTo(const MemoStore& File, uint64_t At, uint64_t Limit, uint64_t MaxBytes, bool MarkNeeded) {
  const uint64_t scanEnd = Limit - At > kMaxTextBytes ? At + kMaxTextBytes : Limit;
  const uint64_t stop = File.Find('\x1A', At, scanEnd);
  if (stop == scanEnd && (scanEnd < Limit || MarkNeeded)) return Damaged();
  MemoValue value{ValueKind::Text, File.substr(At, std::min(stop - At, MaxBytes)), stop - At};
  return value;
}

// Bytes from At up to the first 0x1A 0x1A, the end mark of a dBase III
// value; a single 0x1A is part of a binary value. No end mark before the
// file ends is damage.
MemoValue BinaryUpTo(const MemoStore& File, uint64_t At) {
  const uint64_t scanEnd = File.size() - At > kMaxBinaryBytes + 2 ? At + kMaxBinaryBytes + 2 : File.size();
  for (uint64_t from = At;;) {
    const uint64_t mark = File.Find('\x1A', from, scanEnd);
    if (mark + 1 >= scanEnd) {
      if (scanEnd < File.size()) return {ValueKind::Binary, std::string(), kMaxBinaryBytes + 1};
      return Damaged();
    }
    if (File.substr(mark + 1, 1) == "\x1A") {
      MemoValue value{ValueKind::Binary, File.substr(At, mark - At), mark - At};
      if (value.Bytes.size() != value.Length) return Damaged();
      return value;
    }
    from = mark + 1;
  }
}

std::string Be32Text(uint32_t V) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i)
    out[i] = static_cast<char>((V >> (8 * (3 - i))) & 0xFF);
  return out;
}

std::string Le32Text(uint32_t V) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i)
    out[i] = static_cast<char>((V >> (8 * i)) & 0xFF);
  return out;
}

void PutLe32(std::string& File, uint64_t At, uint32_t V) {
  File.replace(At, 4, Le32Text(V));
}

void PutBe32(std::string& File, uint64_t At, uint32_t V) {
  File.replace(At, 4, Be32Text(V));
}

// The block size new values are laid out in; 0 when the header names none
// a value could be stored in.
uint64_t BlockSize(MemoFormat Layout, const MemoStore& File) {
  switch (Layout) {
    case MemoFormat::DBase3:
      return kDBase3Block;
    case MemoFormat::DBase4:
      return DBase4BlockSize(File);
    case MemoFormat::FoxPro:
      return FoxBlockSize(File);
    case MemoFormat::None:
      break;
  }
  return 0;
}

// The header's next free block, as stored: little-endian for dBase,
// big-endian for FoxPro.
void PutNextFree(MemoFormat Layout, MemoStore& File, uint32_t Block) {
  File.Put(0, Layout == MemoFormat::FoxPro ? Be32Text(Block) : Le32Text(Block));
}

}  // namespace

MemoValue Read(MemoFormat Layout, const MemoStore& File, uint64_t Block, uint64_t MaxBytes) {
  if (Block == 0) return {};
  // Every block is at least one byte long, so a number beyond the file's
  // size points beyond it; below that no product overflows 64 bits.
  if (Block >= File.size()) return Damaged();
  static const std::string kDBase4Mark("\xFF\xFF\x08\x00", 4);
  switch (Layout) {
    case MemoFormat::DBase3: {
      const uint64_t at = Block * kDBase3Block;
      if (at >= File.size()) return Damaged();
      return TextUpTo(File, at, File.size(), MaxBytes, true);
    }
    case MemoFormat::DBase4: {
      const uint64_t size = DBase4BlockSize(File);
      if (size == 0) return Damaged();
      const uint64_t at = Block * size;
      if (at >= File.size()) return Damaged();
      if (File.size() - at < 8 || File.substr(at, 4) != kDBase4Mark)
        return TextUpTo(File, at, File.size(), MaxBytes, true);
      // The length counts the eight bytes of the block's own header.
      const uint64_t length = Le32(File, at + 4);
      if (length < 8 || length > File.size() - at) return Damaged();
      return TextUpTo(File, at + 8, at + length, MaxBytes, false);
    }
    case MemoFormat::FoxPro: {
      const uint64_t size = FoxBlockSize(File);
      if (size == 0) return Damaged();
      const uint64_t at = Block * size;
      if (at >= File.size() || File.size() - at < 8) return Damaged();
      const uint32_t type = Be32(File, at);
      const uint64_t length = Be32(File, at + 4);
      if (length > File.size() - at - 8) return Damaged();
      // Binary bytes are only ever counted, never shown; they are read
      // when a block is copied.
      if (type != 1) return {ValueKind::Binary, std::string(), length};
      if (length > kMaxTextBytes) return Damaged();
      MemoValue value{ValueKind::Text, File.substr(at + 8, std::min(length, MaxBytes)), length};
      // A file cut short since it was opened.
      if (value.Bytes.size() != std::min(length, MaxBytes)) return Damaged();
      return value;
    }
    case MemoFormat::None:
      break;
  }
  return Damaged();
}

MemoValue ReadBytes(MemoFormat Layout, const MemoStore& File, uint64_t Block, bool Binary) {
  if (Layout != MemoFormat::FoxPro && !Binary) return Read(Layout, File, Block);
  if (Layout == MemoFormat::FoxPro) {
    MemoValue value = Read(Layout, File, Block);
    if (value.Kind != ValueKind::Binary || value.Length > kMaxBinaryBytes) return value;
    value.Bytes = File.substr(Block * FoxBlockSize(File) + 8, value.Length);
    if (value.Bytes.size() != value.Length) return Damaged();
    return value;
  }
  if (Block == 0) return {};
  if (Block >= File.size()) return Damaged();
  const uint64_t size = BlockSize(Layout, File);
  if (size == 0) return Damaged();
  const uint64_t at = Block * size;
  if (at >= File.size()) return Damaged();
  static const std::string kDBase4Mark("\xFF\xFF\x08\x00", 4);
  if (Layout == MemoFormat::DBase4 && File.size() - at >= 8 && File.substr(at, 4) == kDBase4Mark) {
    const uint64_t length = Le32(File, at + 4);
    if (length < 8 || length > File.size() - at) return Damaged();
    if (length - 8 > kMaxBinaryBytes) return {ValueKind::Binary, std::string(), length - 8};
    MemoValue value{ValueKind::Binary, File.substr(at + 8, length - 8), length - 8};
    if (value.Bytes.size() != value.Length) return Damaged();
    return value;
  }
  return BinaryUpTo(File, at);
}

std::string HeaderProblem(MemoFormat Layout, const MemoStore& File) {
  if (File.empty()) return "ist leer";
  if (Layout == MemoFormat::FoxPro) {
    if (File.size() < 8) return "hat keinen vollständigen Kopf";
    // FoxPro takes any size from 1 byte on (SET BLOCKSIZE TO 0 gives 1).
    if (FoxBlockSize(File) == 0) return "nennt die Blockgröße 0";
  }
  if (Layout == MemoFormat::DBase4 && DBase4BlockSize(File) == 0)
    return "nennt die Blockgröße " + std::to_string(DBase4StatedSize(File)) +
           ", die kein dBase-Programm schreibt (es schreibt Vielfache von 64 Bytes)";
  return std::string();
}

Damage Diagnose(MemoFormat Layout, const MemoStore& File, uint64_t Block) {
  const uint64_t size = BlockSize(Layout, File);
  if (size == 0) return Damage::Other;
  if (Block >= File.size() || Block * size >= File.size()) return Damage::PastEnd;
  static const std::string kDBase4Mark("\xFF\xFF\x08\x00", 4);
  const uint64_t at = Block * size;
  // Text read up to its end mark: dBase III, and dBase IV blocks without
  // their header.
  if (Layout == MemoFormat::DBase3 ||
      (Layout == MemoFormat::DBase4 && (File.size() - at < 8 || File.substr(at, 4) != kDBase4Mark)))
    return Damage::NoEndMark;
  return Damage::Other;
}

std::string NewFile(MemoFormat Layout) {
  std::string file(512, '\0');
  switch (Layout) {
    case MemoFormat::DBase3:
      PutLe32(file, 0, 1);
      file[16] = 0x03;
      break;
    case MemoFormat::DBase4:
      PutLe32(file, 0, 1);
      file[20] = 0x00;
      file[21] = 0x02;
      break;
    case MemoFormat::FoxPro:
      PutBe32(file, 0, 512 / 64);
      file[7] = 64;
      break;
    case MemoFormat::None:
      return std::string();
  }
  return file;
}

uint64_t AppendBlock(MemoFormat Layout, MemoStore& File, const std::string& Block, uint64_t Limit) {
  const uint64_t size = BlockSize(Layout, File);
  if (size == 0 || File.size() < 8) return 0;
  // Behind every byte held, whatever the header's next free block says:
  // no block a record may point to is ever overwritten.
  const uint64_t block = (File.size() + size - 1) / size;
  const uint64_t blocks = (Block.size() + size - 1) / size;
  if (block == 0 || block > Limit || block + blocks > UINT32_MAX) return 0;
  File.resize(block * size);
  File.append(Block);
  File.resize((block + blocks) * size);
  PutNextFree(Layout, File, static_cast<uint32_t>(block + blocks));
  return block;
}

uint64_t Append(MemoFormat Layout, MemoStore& File, const std::string& Bytes, uint64_t Limit,
                uint32_t FoxType) {
  switch (Layout) {
    case MemoFormat::DBase3:
      return AppendBlock(Layout, File, Bytes + "\x1A\x1A", Limit);
    case MemoFormat::DBase4:
      // The length counts the block's own eight bytes.
      if (Bytes.size() > UINT32_MAX - 8) return 0;
      // Behind the counted bytes 0x1F 0x1F, where readers that read on
      // past the length look for the end.
      return AppendBlock(Layout, File,
                         std::string("\xFF\xFF\x08\x00", 4) +
                             Le32Text(static_cast<uint32_t>(Bytes.size() + 8)) + Bytes + "\x1F\x1F",
                         Limit);
    case MemoFormat::FoxPro:
      if (Bytes.size() > UINT32_MAX) return 0;
      return AppendBlock(Layout, File, Be32Text(FoxType) + Be32Text(static_cast<uint32_t>(Bytes.size())) + Bytes,
                         Limit);
    case MemoFormat::None:
      break;
  }
  return 0;
}

std::string BlockBytes(MemoFormat Layout, const MemoStore& File, uint64_t Block, bool Binary) {
  // FoxPro blocks are copied by their length: their bytes need no reading twice.
  const MemoValue value = Layout == MemoFormat::FoxPro ? Read(Layout, File, Block) : ReadBytes(Layout, File, Block, Binary);
  if (value.Kind == ValueKind::Empty || value.Kind == ValueKind::Damaged) return std::string();
  const uint64_t at = Block * BlockSize(Layout, File);
  static const std::string kDBase4Mark("\xFF\xFF\x08\x00", 4);
  switch (Layout) {
    case MemoFormat::DBase3:
      if (value.Bytes.size() != value.Length) return std::string();
      return value.Bytes + "\x1A\x1A";
    case MemoFormat::DBase4:
      // The copy ends with 0x1F 0x1F as a value Append writes does: readers
      // that read on past the length look for the end there.
      if (File.size() - at >= 8 && File.substr(at, 4) == kDBase4Mark)
        return File.substr(at, Le32(File, at + 4)) + "\x1F\x1F";
      // A block without its header, as some writers leave them: ended by 0x1A.
      if (value.Bytes.size() != value.Length) return std::string();
      return value.Bytes + "\x1A\x1A";
    case MemoFormat::FoxPro: {
      std::string bytes = File.substr(at, 8 + value.Length);
      return bytes.size() == 8 + value.Length ? bytes : std::string();
    }
    case MemoFormat::None:
      break;
  }
  return std::string();
}

std::string HeaderOnly(MemoFormat Layout, const MemoStore& File) {
  const uint64_t size = BlockSize(Layout, File);
  if (size == 0) return std::string();
  // The header fills the first blocks up to 512 bytes.
  const uint64_t blocks = (512 + size - 1) / size;
  std::string out = File.substr(0, blocks * size);
  out.resize(blocks * size, '\0');
  if (Layout == MemoFormat::FoxPro)
    PutBe32(out, 0, static_cast<uint32_t>(blocks));
  else
    PutLe32(out, 0, static_cast<uint32_t>(blocks));
  return out;
}

bool PutPointer(uint8_t* To, uint32_t Length, bool Binary, uint64_t Block) {
  if (Binary) {
    if (Length != 4 || Block > UINT32_MAX) return false;
    for (int i = 0; i < 4; ++i)
      To[i] = static_cast<uint8_t>((Block >> (8 * i)) & 0xFF);
    return true;
  }
  const std::string digits = Block == 0 ? std::string() : std::to_string(Block);
  if (digits.size() > Length) return false;
  std::memset(To, ' ', Length - digits.size());
  std::memcpy(To + (Length - digits.size()), digits.data(), digits.size());
  return true;
}

bool ParsePointer(const uint8_t* Bytes, uint32_t Length, bool Binary, uint64_t& Block) {
  Block = 0;
  if (Binary) {
    if (Length != 4) return false;
    Block = static_cast<uint32_t>(Bytes[0]) | (static_cast<uint32_t>(Bytes[1]) << 8) |
            (static_cast<uint32_t>(Bytes[2]) << 16) | (static_cast<uint32_t>(Bytes[3]) << 24);
    return true;
  }
  auto blank = [](uint8_t c) { return c == ' ' || c == 0; };
  uint32_t begin = 0, end = Length;
  while (begin < end && blank(Bytes[begin]))
    ++begin;
  while (end > begin && blank(Bytes[end - 1]))
    --end;
  // More than 18 digits would overflow; no memo file has that many blocks.
  if (end - begin > 18) return false;
  for (uint32_t i = begin; i < end; ++i) {
    if (Bytes[i] < '0' || Bytes[i] > '9') return false;
    Block = Block * 10 + (Bytes[i] - '0');
  }
  return true;
}

}  // namespace DbaseMemo

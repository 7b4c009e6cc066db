#include "DbaseMemo.h"

#include <cstring>

namespace DbaseMemo {
namespace {

constexpr uint64_t kDBase3Block = 512;

uint32_t Be32(const std::string& File, uint64_t At) {
  const auto* p = reinterpret_cast<const uint8_t*>(File.data()) + At;
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

uint32_t Le32(const std::string& File, uint64_t At) {
  const auto* p = reinterpret_cast<const uint8_t*>(File.data()) + At;
  return (static_cast<uint32_t>(p[3]) << 24) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[1]) << 8) | p[0];
}

uint16_t FoxBlockSize(const std::string& File) {
  const auto* p = reinterpret_cast<const uint8_t*>(File.data());
  return File.size() < 8 ? 0 : static_cast<uint16_t>((p[6] << 8) | p[7]);
}

// dBase IV keeps its block size in the header; files that leave it 0 use
// the dBase III size.
uint64_t DBase4BlockSize(const std::string& File) {
  if (File.size() < 22) return kDBase3Block;
  const auto* p = reinterpret_cast<const uint8_t*>(File.data());
  const uint16_t size = static_cast<uint16_t>(p[20] | (p[21] << 8));
  return size == 0 ? kDBase3Block : size;
}

// Text from At up to the first 0x1A before Limit, or up to Limit.
MemoValue TextUpTo(const std::string& File, uint64_t At, uint64_t Limit) {
  const void* end = std::memchr(File.data() + At, 0x1A, Limit - At);
  const uint64_t stop = end ? static_cast<uint64_t>(static_cast<const char*>(end) - File.data()) : Limit;
  return {ValueKind::Text, File.substr(At, stop - At)};
}

MemoValue Damaged() {
  return {ValueKind::Damaged, std::string()};
}

}  // namespace

MemoValue Read(MemoFormat Layout, const std::string& File, uint64_t Block) {
  if (Block == 0) return {};
  // Every block is at least one byte long, so a number beyond the file's
  // size points beyond it; below that no product overflows 64 bits.
  if (Block >= File.size()) return Damaged();
  switch (Layout) {
    case MemoFormat::DBase3: {
      const uint64_t at = Block * kDBase3Block;
      if (at >= File.size()) return Damaged();
      return TextUpTo(File, at, File.size());
    }
    case MemoFormat::DBase4: {
      const uint64_t at = Block * DBase4BlockSize(File);
      if (at >= File.size()) return Damaged();
      static const char kMark[4] = {'\xFF', '\xFF', '\x08', '\x00'};
      if (File.size() - at < 8 || std::memcmp(File.data() + at, kMark, 4) != 0)
        return TextUpTo(File, at, File.size());
      // The length counts the eight bytes of the block's own header.
      const uint64_t length = Le32(File, at + 4);
      if (length < 8 || length > File.size() - at) return Damaged();
      return TextUpTo(File, at + 8, at + length);
    }
    case MemoFormat::FoxPro: {
      const uint64_t size = FoxBlockSize(File);
      if (size == 0) return Damaged();
      const uint64_t at = Block * size;
      if (at >= File.size() || File.size() - at < 8) return Damaged();
      const uint32_t type = Be32(File, at);
      const uint64_t length = Be32(File, at + 4);
      if (length > File.size() - at - 8) return Damaged();
      return {type == 1 ? ValueKind::Text : ValueKind::Binary, File.substr(at + 8, length)};
    }
    case MemoFormat::None:
      break;
  }
  return Damaged();
}

std::string HeaderProblem(MemoFormat Layout, const std::string& File) {
  if (File.empty()) return "Die Memodatei ist leer.";
  if (Layout == MemoFormat::FoxPro) {
    if (File.size() < 8) return "Der Kopf der Memodatei ist unvollständig.";
    if (FoxBlockSize(File) == 0) return "Die Memodatei nennt die Blockgröße 0.";
  }
  return std::string();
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

#include "Clock.h"

#include <cstring>
#include <ctime>

namespace DbaseFile {
namespace {

bool TodayFixed = false;
uint8_t FixedToday[3] = {0, 0, 0};

}  // namespace

void SetTodayForTests(const uint8_t* Date) {
  TodayFixed = Date != nullptr;
  if (Date) std::memcpy(FixedToday, Date, 3);
}

void Today(uint8_t Date[3]) {
  if (TodayFixed) {
    std::memcpy(Date, FixedToday, 3);
    return;
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Years since 1900 fit a byte until 2155.
  Date[0] = static_cast<uint8_t>(local.tm_year < 0 ? 0 : local.tm_year > 255 ? 255 : local.tm_year);
  Date[1] = static_cast<uint8_t>(local.tm_mon + 1);
  Date[2] = static_cast<uint8_t>(local.tm_mday);
}

}  // namespace DbaseFile

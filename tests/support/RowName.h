// Names each row of a TEST_P table after the row's own Name member, so a
// failure says which row broke: INSTANTIATE_TEST_SUITE_P(..., RowName()).
#pragma once

#include <gtest/gtest.h>

#include <string>

struct RowName {
  template <typename TRow>
  std::string operator()(const ::testing::TestParamInfo<TRow>& Row) const {
    return std::string(Row.param.Name);
  }
};

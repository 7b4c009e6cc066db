#include <gtest/gtest.h>

#include "DbaseSearch.h"

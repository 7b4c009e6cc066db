#include "DbaseSearch.h"

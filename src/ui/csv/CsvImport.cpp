#include "CsvImport.h"

#include "CsvImportDialog.h"

#include "CsvExportDialog.h"

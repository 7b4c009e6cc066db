// A deterministic generator of large tables for the benchmarks: the same
// arguments always give the same bytes.
#pragma once

#include <cstdint>
#include <string>

// Writes a table of RecordCount records of 150 bytes (C, N, D and L fields,
// code page 1252, about one record in fifty marked deleted) to Path.
// Returns false when the file cannot be written.
bool GenerateTable(const std::string& Path, uint32_t RecordCount, uint32_t Seed = 1);

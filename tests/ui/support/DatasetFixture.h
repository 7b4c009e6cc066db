// A dataset page in miniature for tests: a table file written into a temp
// dir, the dataset reading it, a data source and a grid attached.
#pragma once

#include <QString>

#include <string>
#include <vector>

#include "DBGrid.h"
#include "DbfDataset.h"
#include "TempDir.h"

struct TDatasetFixture {
  TDatasetFixture() {
    Source.SetDataSet(&DataSet);
    Grid.SetDataSource(&Source);
  }

  // Writes Bytes (and a memo file when given) and opens the table.
  void Open(const std::string& Bytes, const std::string& MemoBytes = std::string(),
            const std::string& Name = "table.dbf") {
    Dir.Write(Name, Bytes);
    if (!MemoBytes.empty()) Dir.Write(Name.substr(0, Name.rfind('.')) + ".dbt", MemoBytes);
    DataSet.SetFilePath(QString::fromStdString(Dir.Dir()));
    DataSet.SetTableName(QString::fromStdString(Name));
    DataSet.Open();
  }

  TempDir Dir;
  TDbfDataset DataSet;
  TDataSource Source;
  TDBGrid Grid;
};

// A dBase III memo file: header block, then each text in its own 512-byte
// block (block numbers 1, 2, ...), each ended by two 0x1A bytes.
inline std::string DbaseThreeMemo(const std::vector<std::string>& Texts) {
  std::string out(512, '\0');
  out[0] = static_cast<char>(Texts.size() + 1);
  for (const std::string& t : Texts) {
    std::string block = t + "\x1A\x1A";
    block.resize(512, '\0');
    out += block;
  }
  return out;
}

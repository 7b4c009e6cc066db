// What the grid and the navigator share as data-aware controls: the tie to
// a data source and, through it, to the dataset the source shows. When the
// source is replaced or switches to another dataset, the links to the old
// dataset go and the new dataset's three notices (opened or closed, moved,
// controls enabled again) are connected to the control's own handlers.
#pragma once

#include <QMetaObject>
#include <QPointer>
#include <functional>
#include <vector>

#include "DbfDataset.h"

class DataSourceLink {
 public:
  struct Handlers {
    std::function<void()> ActiveChanged;
    std::function<void()> RecordMoved;
    std::function<void()> ControlsEnabled;
    // Runs after every change of dataset, also to none.
    std::function<void()> DataSetAttached;
  };

  // Control is the context of every connection: its handlers run only while
  // it lives.
  DataSourceLink(QObject* Control, Handlers OnNotice);
  ~DataSourceLink();
  DataSourceLink(const DataSourceLink&) = delete;
  DataSourceLink& operator=(const DataSourceLink&) = delete;

  // Follows NewSource (nullptr for none); nothing happens when it is the
  // source already followed.
  void SetDataSource(TDataSource* NewSource);
  TDataSource* DataSource() const { return Source; }
  // The dataset of the last change; nullptr while there is none.
  TDbfDataset* Attached() const { return AttachedSet; }

 private:
  void AttachDataSet();
  void DropDataSetLinks();

  QObject* Context;
  Handlers Notices;
  QPointer<TDataSource> Source;
  QPointer<TDbfDataset> AttachedSet;
  std::vector<QMetaObject::Connection> DataSetLinks;
  QMetaObject::Connection SourceLink;
};

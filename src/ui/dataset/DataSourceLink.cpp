#include "DataSourceLink.h"

DataSourceLink::DataSourceLink(QObject* Control, Handlers OnNotice)
    : Context(Control), Notices(std::move(OnNotice)) {}

DataSourceLink::~DataSourceLink() {
  DropDataSetLinks();
  QObject::disconnect(SourceLink);
}

void DataSourceLink::SetDataSource(TDataSource* NewSource) {
  if (Source == NewSource) return;
  QObject::disconnect(SourceLink);
  Source = NewSource;
  if (Source)
    SourceLink = QObject::connect(Source, &TDataSource::DataSetChanged, Context, [this] { AttachDataSet(); });
  AttachDataSet();
}

void DataSourceLink::DropDataSetLinks() {
  for (const auto& link : DataSetLinks)
    QObject::disconnect(link);
  DataSetLinks.clear();
}

void DataSourceLink::AttachDataSet() {
  DropDataSetLinks();
  AttachedSet = Source ? Source->DataSet() : nullptr;
  if (AttachedSet) {
    DataSetLinks.push_back(QObject::connect(AttachedSet, &TDbfDataset::ActiveChanged, Context,
                                            [this] { Notices.ActiveChanged(); }));
    DataSetLinks.push_back(
        QObject::connect(AttachedSet, &TDbfDataset::RecordMoved, Context, [this] { Notices.RecordMoved(); }));
    DataSetLinks.push_back(QObject::connect(AttachedSet, &TDbfDataset::ControlsEnabled, Context,
                                            [this] { Notices.ControlsEnabled(); }));
  }
  Notices.DataSetAttached();
}

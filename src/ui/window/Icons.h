// The pictures of ImageListButtons, drawn in code: 0 open, 1 save,
// 2 delete record, 3 insert record, 4 information.
#pragma once

#include <QIcon>
#include <QList>

QList<QIcon> MakeButtonImages();

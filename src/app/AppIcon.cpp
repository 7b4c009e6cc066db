#include "AppIcon.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

// A sheet with a blue title row and a grid of cells, the second row marked
// as the current one: a table, recognisable down to 16 pixels.
QImage DrawAppIcon(int Size) {
  QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(Size / 64.0, Size / 64.0);

  const QRectF sheet(4, 6, 56, 52);
  QPainterPath outline;
  outline.addRoundedRect(sheet, 6, 6);
  painter.fillPath(outline, QColor(0xFA, 0xFA, 0xF5));
  painter.save();
  painter.setClipPath(outline);
  painter.fillRect(QRectF(4, 6, 56, 13), QColor(0x2B, 0x5C, 0xAA));
  painter.fillRect(QRectF(4, 6, 12, 52), QColor(0xD8, 0xDE, 0xE8));
  painter.fillRect(QRectF(4, 6, 12, 13), QColor(0x1E, 0x44, 0x80));
  painter.fillRect(QRectF(16, 30, 44, 9), QColor(0xF4, 0xB4, 0x1A));
  painter.restore();

  QPen grid(QColor(0x8A, 0x96, 0xA8));
  grid.setWidthF(1.5);
  painter.setPen(grid);
  for (double y : {30.0, 39.0, 48.0})
    painter.drawLine(QPointF(4, y), QPointF(60, y));
  for (double x : {16.0, 34.0})
    painter.drawLine(QPointF(x, 19), QPointF(x, 58));

  QPen border(QColor(0x1E, 0x44, 0x80));
  border.setWidthF(2.5);
  painter.setPen(border);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(outline);
  return image;
}

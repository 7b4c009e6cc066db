#include "Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

using Drawing = void (*)(QPainter&);

// Each picture is drawn on a 16 x 16 grid and rendered at two sizes so it
// stays sharp on high-density screens.
QIcon Render(Drawing Draw) {
  QIcon icon;
  for (int size : {16, 32}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 16.0, size / 16.0);
    Draw(painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

void DrawOpen(QPainter& p) {
  p.setPen(QPen(QColor(120, 85, 20), 0.8));
  p.setBrush(QColor(230, 185, 80));
  p.drawPolygon(QPolygonF({{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {13.5, 5}, {13.5, 13.5}, {1.5, 13.5}}));
  p.setBrush(QColor(250, 215, 120));
  p.drawPolygon(QPolygonF({{3.5, 7}, {15, 7}, {13.5, 13.5}, {1.5, 13.5}}));
}

void DrawSave(QPainter& p) {
  p.setPen(QPen(QColor(20, 40, 90), 0.8));
  p.setBrush(QColor(50, 90, 170));
  p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1, 1);
  p.setBrush(QColor(235, 235, 235));
  p.drawRect(QRectF(4, 1.5, 8, 5));
  p.setBrush(QColor(60, 60, 60));
  p.drawRect(QRectF(9.5, 2.5, 1.5, 3));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(3.5, 9, 9, 5.5));
}

void DrawRecordRow(QPainter& p) {
  p.setPen(QPen(QColor(90, 90, 90), 0.8));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(1.5, 5.5, 11, 5));
  p.drawLine(QPointF(5, 5.5), QPointF(5, 10.5));
  p.drawLine(QPointF(9, 5.5), QPointF(9, 10.5));
}

void DrawDeleteRecord(QPainter& p) {
  DrawRecordRow(p);
  p.setPen(QPen(QColor(200, 30, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(9.5, 9.5), QPointF(14.5, 14.5));
  p.drawLine(QPointF(14.5, 9.5), QPointF(9.5, 14.5));
}

void DrawInsertRecord(QPainter& p) {
  DrawRecordRow(p);
  p.setPen(QPen(QColor(30, 150, 50), 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(12, 9), QPointF(12, 15));
  p.drawLine(QPointF(9, 12), QPointF(15, 12));
}

void DrawInformation(QPainter& p) {
  p.setPen(QPen(QColor(20, 70, 150), 0.8));
  p.setBrush(QColor(60, 130, 220));
  p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(7, 3.5, 2, 2));
  p.drawRoundedRect(QRectF(7, 6.5, 2, 6.5), 0.6, 0.6);
}

}  // namespace

QList<QIcon> MakeButtonImages() {
  return {Render(DrawOpen), Render(DrawSave), Render(DrawDeleteRecord), Render(DrawInsertRecord),
          Render(DrawInformation)};
}

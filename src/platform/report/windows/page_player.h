#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <map>

namespace ezu {

/// The images of the pages played onto one device, one for each content, so that a PDF holds a logo of every page, or
/// twenty names of it, once.
using SharedImages = std::map<QByteArray, QImage>;

/// Paints a record onto the painter, whose transform maps the record's dots onto the sheet. False when the record does
/// not read to its end, which only a broken ezu-print could send; with no painter it is only read.
bool playRecord(const QByteArray& record, QPainter* painter, SharedImages& images);

}  // namespace ezu

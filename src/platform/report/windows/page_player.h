#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <functional>
#include <vector>

namespace ezu {

/// The images of a print, each sent once, which its pages refer to by their place: one QImage for each, so that a
/// PDF holds a logo of every page, or twenty names of it, once.
using PrintImages = std::vector<QImage>;

/// What a record costs the program, in bytes: its own, and what playing it makes and the devices keep of it.
struct RecordCost {
    /// False when it does not read to its end, which only a broken ezu-print could send, or costs more than it may.
    bool reads = false;
    /// Past the budget when it would cost more.
    qint64 bytes = 0;
};

/// Reads a record through without playing it, within `budget`.
RecordCost readRecord(const QByteArray& record, const PrintImages& images, qint64 budget);

/// Paints a record that reads onto the painter, whose transform maps the record's dots onto the sheet. `goOn` is
/// asked between operations, and between slices of a long one, whether the play goes on: it may let the windows
/// answer meanwhile. False when the play ended before the record's end.
bool playRecord(const QByteArray& record, QPainter& painter, const PrintImages& images,
                const std::function<bool()>& goOn = {});

}  // namespace ezu

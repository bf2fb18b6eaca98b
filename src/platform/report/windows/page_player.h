#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <functional>
#include <vector>

namespace ezu {

/// What the pages of a print share, each sent once before the first page that shows it and referred to by its place.
struct PrintResources {
    /// One QImage for each, so that a PDF holds a logo of every page, or twenty names of it, once.
    std::vector<QImage> images;
    /// Each as Qt matched it where the pages were laid out, of that one family: the text plays as wide as it was laid
    /// out, and the program asks the font database for no family that it lacks.
    std::vector<QFont> fonts;
};

/// What a record costs the program, in bytes: its own, and what playing it makes and the devices keep of it.
struct RecordCost {
    /// False when it does not read to its end, which only a broken ezu-print could send, or costs more than it may.
    bool reads = false;
    /// Past the budget when it would cost more.
    qint64 bytes = 0;
};

/// Reads a record through without playing it, within `budget`.
RecordCost readRecord(const QByteArray& record, const PrintResources& resources, qint64 budget);

/// Paints a record that reads onto the painter, whose transform maps the record's dots onto the sheet. `goOn` is
/// asked between operations, and between slices of a long one, whether the play goes on: it may let the windows
/// answer meanwhile. False when the play ended before the record's end.
bool playRecord(const QByteArray& record, QPainter& painter, const PrintResources& resources,
                const std::function<bool()>& goOn = {});

}  // namespace ezu

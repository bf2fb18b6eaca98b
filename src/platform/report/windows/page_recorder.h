#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QPaintDevice>
#include <QRawFont>
#include <memory>
#include <unordered_map>

#include "platform/report/windows/page_player.h"

namespace ezu {

class RecordingEngine;

/// The images and fonts that the pages of a print have shown so far, each of which goes to the program once for the
/// whole print.
struct SentResources {
    /// By Qt's key of each image, which a copy keeps.
    std::unordered_map<qint64, quint32> imagePlaces;
    /// By each font as it goes, in the one family that Qt drew a run in.
    QHash<QFont, quint32> fontPlaces;
    /// Of each font as the layout asked for it, and the script of a run in it, what Qt drew the runs in and the place
    /// of that font: looked up once.
    struct Drawn {
        QRawFont font;
        quint32 place = 0;
    };
    QHash<std::pair<QFont, int>, Drawn> drawn;
    /// Those that the page just recorded shows first, which go to the program before it, in their order.
    PrintResources fresh;
};

/// Records what is painted on it as a page record, at `dotsPerInch`: the operations in order, each distinct pen and
/// brush of the page once, then referred to by its place, and each image and font by its place in the print. No
/// checksum, no bounding rectangle: the record goes only from ezu-print to the program that starts it.
class PageRecorder : public QPaintDevice {
public:
    /// Only a page that `mayJustify` has its text measured again to find the lines that the layout spread.
    PageRecorder(QSize size, bool mayJustify, SentResources& sent);
    ~PageRecorder() override;

    QPaintEngine* paintEngine() const override;
    /// What has been painted, once the painter has ended.
    QByteArray record() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    std::unique_ptr<RecordingEngine> engine_;
};

}  // namespace ezu

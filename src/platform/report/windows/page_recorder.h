#pragma once

#include <QByteArray>
#include <QImage>
#include <QPaintDevice>
#include <memory>
#include <unordered_map>
#include <vector>

namespace ezu {

class RecordingEngine;

/// The images that the pages of a print have shown so far, each of which goes to the program once for the whole print.
struct SentImages {
    /// By Qt's key of each image, which a copy keeps.
    std::unordered_map<qint64, quint32> places;
    /// Those that the page just recorded shows first, which go to the program before it, in their order.
    std::vector<QImage> fresh;
};

/// Records what is painted on it as a page record, at `dotsPerInch`: the operations in order, each distinct pen, brush
/// and font of the page once, then referred to by its place, and each image by its place in the print. No checksum, no
/// bounding rectangle: the record goes only from ezu-print to the program that starts it.
class PageRecorder : public QPaintDevice {
public:
    /// Only a page that `mayJustify` has its text measured again to find the lines that the layout spread.
    PageRecorder(QSize size, bool mayJustify, SentImages& images);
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

#pragma once

#include <QByteArray>
#include <QPaintDevice>
#include <memory>

namespace ezu {

class RecordingEngine;

/// Records what is painted on it as a page record, at `dotsPerInch`: the operations in order, each distinct pen, brush,
/// font and image of the page once, then referred to by its place. No checksum, no bounding rectangle: the record goes
/// only from ezu-print to the program that starts it.
class PageRecorder : public QPaintDevice {
public:
    /// Only a page that `mayJustify` has its text measured again to find the lines that the layout spread.
    PageRecorder(QSize size, bool mayJustify);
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

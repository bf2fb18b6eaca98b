#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QTextFormat>
#include <QTextObjectInterface>
#include <map>
#include <memory>

namespace ezu {

/// Prints the images that a report's text names, in place of Qt, which decodes a file anew for each of its names at
/// every layout and page, keeps all its pixels however small it prints, and shows one that it cannot read as a tiny
/// icon without a word. Here each file is decoded once, within Qt's allocation limit (`QImageReader`), and scaled
/// down to the largest size at which the text prints it. An image that cannot be read prints as a framed line that
/// names it and says why.
///
/// The files come from the text's `resource`: their content, or else the reason why there is none, as a QString.
class LayoutImages : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    /// Prints the images of `text` for as long as it lives.
    explicit LayoutImages(QTextDocument& text);

    QSizeF intrinsicSize(QTextDocument* text, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& area, QTextDocument* text, int position,
                    const QTextFormat& format) override;

    /// What prints for one file, whatever its names.
    struct Picture;

private:
    const Picture& pictureOf(const QTextDocument& text, const QTextImageFormat& format);
    /// Every image of the text that has not been read, and `asked`.
    void readAll(const QTextDocument& text, const QTextImageFormat& asked);

    /// By the name that the text gives.
    std::map<QString, std::shared_ptr<Picture>> pictures_;
};

}  // namespace ezu

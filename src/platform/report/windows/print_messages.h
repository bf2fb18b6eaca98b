#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <optional>
#include <variant>
#include <vector>

#include "platform/report/reports.h"
#include "platform/report/windows/painted_pages.h"

// What the program and ezu-print say to each other through ezu-print's standard input and output: the documents
// come in whole, and ezu-print greets, tells which document it lays out, that it is alive while it works, how many
// pages the documents took, and sends each image and font once and each page as it is painted. Both begin with the
// mark and the number of their format, which every build writes the same, so that a program and an ezu-print of other
// builds know each other for what they are.
namespace ezu::printing {

/// What ezu-print may take, its program and the libraries included; the box of a report that needs more names it.
constexpr qint64 memoryLimit = qint64(640) << 20;
/// The status with which ezu-print ends when an allocation failed: neither a crash nor a kill ends with it, on any
/// system (Windows ends an abort with 3, a kill with 1).
constexpr int outOfMemory = 83;
/// The status with which it ends at once when the system would not bound its memory.
constexpr int unbounded = 84;
/// Of what is said in one direction or the other, the page record included: another number is another format.
constexpr quint32 formatNumber = 4;

/// The mark and the format number.
QByteArray greeting();
QByteArray documentsMessage(const std::vector<Document>& documents);
/// Nothing when the input was cut short or is not of this format.
std::optional<std::vector<Document>> readDocuments(const QByteArray& message);

/// ezu-print begins to lay out the document of this index in the chain.
struct Begun {
    quint32 document = 0;
};
/// ezu-print works on: it says so whenever it has said nothing else for a second.
struct Alive {};
/// ezu-print has laid the documents out into so many pages, which it sends next, with their images.
struct Counted {
    quint32 pages = 0;
};

QByteArray message(const Begun& begun);
QByteArray message(const Alive& alive);
QByteArray message(const Counted& counted);
/// The next image or font of the print, which the pages after it may show.
QByteArray message(const QImage& image);
QByteArray message(const QFont& font);
QByteArray message(const PaintedPage& page);

using Message = std::variant<Begun, Alive, Counted, QImage, QFont, PaintedPage>;

/// ezu-print's words as they come: its greeting, then whole messages.
class Words {
public:
    enum class Heard {
        /// What has come reads, and what has come of a message not yet whole may.
        Reading,
        /// The greeting is of another format: ezu-print is of another build.
        OtherFormat,
        /// Something does not read as it should, which only a broken ezu-print could send.
        Garbled,
    };

    /// Takes the messages that stand whole after what has come before, in order, into `messages`.
    Heard hear(const QByteArray& more, std::vector<Message>& messages);
    /// What has come of a message that is not yet whole.
    qsizetype pending() const { return received_.size(); }
    /// The length that the message not yet whole says it has, once its length and its kind have come.
    qsizetype pendingLength() const;

private:
    QByteArray received_;
    bool greeted_ = false;
};

}  // namespace ezu::printing

#pragma once

#include <QByteArray>
#include <optional>
#include <variant>
#include <vector>

#include "platform/report/reports.h"
#include "platform/report/windows/painted_pages.h"

// What the program and ezu-print say to each other through ezu-print's standard input and output: the documents
// come in whole, and ezu-print tells which document it lays out and sends each page as it is painted.
namespace ezu::printing {

/// What ezu-print may take, its program and the libraries included; the box of a report that needs more names it.
constexpr qint64 memoryLimit = qint64(640) << 20;
/// The status with which ezu-print ends when an allocation failed.
constexpr int outOfMemory = 3;
/// The status with which it ends at once when the system would not bound its memory.
constexpr int unbounded = 4;

QByteArray documentsMessage(const std::vector<Document>& documents);
/// Nothing when the input was cut short.
std::optional<std::vector<Document>> readDocuments(const QByteArray& message);

/// ezu-print begins to lay out the document of this index in the chain.
struct Begun {
    quint32 document = 0;
};

QByteArray message(const Begun& begun);
QByteArray message(const PaintedPage& page);

/// Takes the messages that stand whole at the beginning of `received`, in order, and leaves the rest. Nothing when one
/// of them does not read as it should, which only a broken ezu-print could send: its pages are not to be trusted.
std::optional<std::vector<std::variant<Begun, PaintedPage>>> takeMessages(QByteArray& received);

}  // namespace ezu::printing

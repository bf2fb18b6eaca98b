// ezu-print: lays out the documents of its standard input and paints their pages onto its standard output, within a
// bound of memory, so that the windows of the program that starts it stay responsive and a layout that would take
// more than the machine has ends in a box. It is not for users: it takes no arguments and reads only its input, and
// the program that starts it names the platform, which shows no window.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "platform/process/process.h"
#include "platform/report/windows/page_recorder.h"
#include "platform/report/windows/pages.h"
#include "platform/report/windows/print_messages.h"
#include "platform/ui/windows/screen_dialogs.h"

namespace {

[[noreturn]] void endOutOfMemory() {
    ezu::endProgramAtOnce(ezu::printing::outOfMemory);
}

/// An allocation that fails where no exception may pass, in Qt or in a destructor, ends the same way.
[[noreturn]] void endOnUncaughtException() {
    try {
        if (const std::exception_ptr exception = std::current_exception()) std::rethrow_exception(exception);
    } catch (const std::bad_alloc&) {
        endOutOfMemory();
    } catch (...) {
    }
    std::abort();
}

/// Says each message as it comes, and that it is alive when it has said nothing for a second while it works.
class Speaker {
public:
    explicit Speaker(QFile& output) : output_(output) { silence_.start(); }

    /// Once a write fails, the program that started this one has ended or given the pages up: nothing more is worth
    /// doing.
    void say(const QByteArray& message) {
        if (output_.write(message) != message.size()) ezu::endProgramAtOnce(EXIT_FAILURE);
        silence_.restart();
    }

    /// Cheap enough for each measure of the layout: the clock is read only now and then.
    void working() {
        constexpr int measuresBetweenClocks = 1'024;
        constexpr qint64 aliveAfterMs = 1'000;
        if (++measures_ % measuresBetweenClocks == 0 && silence_.elapsed() >= aliveAfterMs)
            say(ezu::printing::message(ezu::printing::Alive{}));
    }

private:
    QFile& output_;
    QElapsedTimer silence_;
    quint64 measures_ = 0;
};

/// False when the input could not be read as documents of this format.
bool makePages(QFile& output) {
    Speaker speaker(output);
    speaker.say(ezu::printing::greeting());
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) return false;
    const auto documents = ezu::printing::readDocuments(input.readAll());
    if (!documents) return false;
    const ezu::PrintedPages pages(
        *documents,
        [&](size_t document) { speaker.say(ezu::printing::message(ezu::printing::Begun{quint32(document)})); },
        [&] { speaker.working(); });
    speaker.say(ezu::printing::message(ezu::printing::Counted{quint32(pages.count())}));
    ezu::SentResources sent;
    for (int i = 0; i < pages.count(); ++i) {
        ezu::PageRecorder recorder(ezu::a4(pages.orientation(i)).fullRectPixels(ezu::dotsPerInch).size(),
                                   pages.mayJustify(i), sent);
        QPainter painter(&recorder);
        pages.paint(i, painter);
        painter.end();
        for (const QImage& image : sent.fresh.images) speaker.say(ezu::printing::message(image));
        for (const QFont& font : sent.fresh.fonts) speaker.say(ezu::printing::message(font));
        sent.fresh = {};
        speaker.say(ezu::printing::message(ezu::PaintedPage{pages.orientation(i), recorder.record()}));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    ezu::makeStandardStreamsBinary();
    if (!ezu::limitMemory(ezu::printing::memoryLimit)) return ezu::printing::unbounded;
    std::set_new_handler(endOutOfMemory);
    std::set_terminate(endOnUncaughtException);
    int status = EXIT_FAILURE;
    try {
        const QApplication application(argc, argv);
        ezu::prepareApplication();
        QFile output;
        // By its descriptor, not through the C library's buffer: each message goes to the program as it is said.
        if (output.open(fileno(stdout), QIODevice::WriteOnly | QIODevice::Unbuffered) && makePages(output) &&
            output.error() == QFileDevice::NoError) {
            status = EXIT_SUCCESS;
        }
    } catch (const std::bad_alloc&) {
        endOutOfMemory();
    }
    ezu::endProgram(status);
}

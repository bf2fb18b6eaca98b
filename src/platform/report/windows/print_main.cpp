// ezu-print: lays out the documents of its standard input and paints their pages onto its standard output, within a
// bound of memory, so that the windows of the program that starts it stay responsive and a layout that would take
// more than the machine has ends in a box. It is not for users: it takes no arguments and reads only its input, and
// the program that starts it names the platform, which shows no window.
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <new>
#include <thread>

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

/// Says each message whole as it comes, after the greeting, and that it is alive whenever it has said nothing for a
/// second: on a clock of its own, from a thread of its own, so that one step of Qt's, however long a sound layout
/// makes it, never reads as a print program that has stopped answering.
class Speaker {
public:
    explicit Speaker(QFile& output) : output_(output) {
        sayNow(ezu::printing::greeting());
        heart_ = std::thread([this] { beat(); });
    }
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    ~Speaker() {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        stopping_.notify_one();
        heart_.join();
    }

    void say(const QByteArray& message) {
        const std::lock_guard lock(mutex_);
        sayNow(message);
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds aliveAfter{1};

    /// Once a write fails, the program that started this one has ended or given the pages up: nothing more is worth
    /// doing.
    void sayNow(const QByteArray& message) {
        if (output_.write(message) != message.size()) ezu::endProgramAtOnce(EXIT_FAILURE);
        lastWord_ = Clock::now();
    }

    void beat() {
        const QByteArray alive = ezu::printing::message(ezu::printing::Alive{});
        std::unique_lock lock(mutex_);
        while (!stopping_.wait_until(lock, lastWord_ + aliveAfter, [this] { return stopped_; })) {
            if (Clock::now() >= lastWord_ + aliveAfter) sayNow(alive);
        }
    }

    QFile& output_;
    std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    Clock::time_point lastWord_;
    std::thread heart_;
};

/// False when the input could not be read as documents of this format.
bool makePages(QFile& output) {
    Speaker speaker(output);
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) return false;
    const auto documents = ezu::printing::readDocuments(input.readAll());
    if (!documents) return false;
    const ezu::PrintedPages pages(*documents, [&](size_t document) {
        speaker.say(ezu::printing::message(ezu::printing::Begun{quint32(document)}));
    });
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
    ezu::endCrashesAtTheBoundWith(ezu::printing::outOfMemory);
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

#include "platform/report/windows/page_play.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace ezu {
namespace {

/// The threads of plays that still run, also of those left: Qt's fonts, which they may use to their end, go with the
/// application, which waits for them first.
class Running {
public:
    static Running& plays() {
        static Running running;
        return running;
    }

    void begin() {
        const std::lock_guard lock(mutex_);
        if (!waitsAtEnd_) qAddPostRoutine([] { plays().waitForAll(); });
        waitsAtEnd_ = true;
        ++count_;
    }

    void end() {
        const std::lock_guard lock(mutex_);
        --count_;
        ended_.notify_all();
    }

private:
    void waitForAll() {
        std::unique_lock lock(mutex_);
        ended_.wait(lock, [this] { return count_ == 0; });
        waitsAtEnd_ = false;
    }

    std::mutex mutex_;
    std::condition_variable ended_;
    int count_ = 0;
    bool waitsAtEnd_ = false;
};

}  // namespace

struct PlayThread::Queue {
    std::mutex mutex;
    std::condition_variable given;
    std::deque<std::function<void()>> works;
    bool letGo = false;
};

PlayThread::PlayThread() : queue_(std::make_shared<Queue>()) {
    Running::plays().begin();
    // A thread of Qt's, whose own data, Qt's fonts among them, goes on that thread as it ends: Qt on Windows frees
    // that of any other thread on a thread of its own.
    QThread* thread = QThread::create([queue = queue_]() mutable {
        for (;;) {
            std::function<void()> work;
            {
                std::unique_lock lock(queue->mutex);
                queue->given.wait(lock, [&] { return !queue->works.empty() || queue->letGo; });
                if (queue->works.empty()) break;
                work = std::move(queue->works.front());
                queue->works.pop_front();
            }
            work();
        }
        queue.reset();
    });
    // On the thread as it ends, while the windows' thread may wait for it.
    QObject::connect(
        thread, &QThread::finished, thread, [] { Running::plays().end(); }, Qt::DirectConnection);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

PlayThread::~PlayThread() {
    const std::lock_guard lock(queue_->mutex);
    queue_->letGo = true;
    queue_->given.notify_all();
}

void PlayThread::run(std::function<void()> work) {
    const std::lock_guard lock(queue_->mutex);
    queue_->works.push_back(std::move(work));
    queue_->given.notify_all();
}

struct PagePlay::Shared {
    std::atomic<bool> left = false;
    mutable std::mutex mutex;
    bool ended = false;
    bool played = false;
    /// In the windows' thread, where `whenEnded` is told.
    QObject* told = nullptr;
    std::function<void()> whenEnded;
};

PagePlay::PagePlay(PlayThread& thread, Play play)
    : shared_(std::make_shared<Shared>()), told_(std::make_unique<QObject>()) {
    thread.run([shared = shared_, play = std::move(play)]() mutable {
        const bool played = play([&] { return !shared->left; });
        // What the play holds goes here, before the play counts as ended.
        play = {};
        {
            const std::lock_guard lock(shared->mutex);
            shared->ended = true;
            shared->played = played;
            if (shared->told && shared->whenEnded)
                QMetaObject::invokeMethod(shared->told, std::move(shared->whenEnded), Qt::QueuedConnection);
        }
    });
}

PagePlay::~PagePlay() {
    leave();
}

void PagePlay::whenEnded(std::function<void()> ended) {
    const std::lock_guard lock(shared_->mutex);
    if (shared_->left) return;
    if (shared_->ended) {
        QMetaObject::invokeMethod(told_.get(), std::move(ended), Qt::QueuedConnection);
        return;
    }
    shared_->told = told_.get();
    shared_->whenEnded = std::move(ended);
}

bool PagePlay::hasEnded() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->ended;
}

bool PagePlay::played() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->played;
}

bool PagePlay::overran(MemoryBound& memory) {
    return work_.longerThan(longestMs) || memory.passed();
}

void PagePlay::leave() {
    shared_->left = true;
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->told = nullptr;
        shared_->whenEnded = {};
    }
    // What was told and not yet heard goes with it.
    told_ = std::make_unique<QObject>();
}

bool PagePlay::waitToEnd() {
    QEventLoop loop;
    whenEnded([&loop] { loop.quit(); });
    if (!hasEnded()) loop.exec();
    leave();
    return played();
}

PagePlay::Ended PagePlay::wait(const std::function<bool()>& goOn, MemoryBound& memory) {
    // Often enough for «Отмена» to end the print at once.
    constexpr int lookEveryMs = 20;
    QEventLoop loop;
    whenEnded([&loop] { loop.quit(); });
    std::optional<Ended> cutShort;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (overran(memory)) {
            cutShort = Ended::Overran;
        } else if (goOn && !goOn()) {
            cutShort = Ended::Stopped;
        } else {
            return;
        }
        loop.quit();
    });
    watch.start(lookEveryMs);
    if (!hasEnded()) loop.exec();
    // Also what was told and not yet heard, which would end the loop that is gone.
    leave();
    if (cutShort) return *cutShort;
    // One operation may overrun alone.
    if (overran(memory)) return Ended::Overran;
    return played() ? Ended::Played : Ended::Failed;
}

}  // namespace ezu

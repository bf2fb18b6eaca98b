#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "platform/report/windows/painted_pages.h"

namespace ezu {

/// A thread apart from the windows', as Qt lets a painter paint onto an image, a PDF or a printer there, on which what
/// it is given runs in turn, and what that holds goes. Qt keeps the fonts that a painter takes for the thread that took
/// them, and a PDF embeds them at its end: a device's pages, its end and its going run on one thread. The thread ends
/// once it has been let go and has run what it was given; the program waits for it only as it ends.
class PlayThread {
public:
    PlayThread();
    ~PlayThread();
    PlayThread(const PlayThread&) = delete;
    PlayThread& operator=(const PlayThread&) = delete;

    void run(std::function<void()> work);

private:
    struct Queue;
    std::shared_ptr<Queue> queue_;
};

/// A page played on a PlayThread: one operation of Qt's takes as long as Qt takes, and the windows answer meanwhile. A
/// play that is left before its end stops at its next operation.
class PagePlay {
public:
    /// What a page may take to paint (`PaintWork`), beside what it is charged.
    static constexpr qint64 longestMs = 1'000;

    /// Asks `goOn` between operations whether it goes on; true when it played to its end.
    using Play = std::function<bool(const std::function<bool()>& goOn)>;

    PagePlay(PlayThread& thread, Play play);
    /// Leaves the play if it goes on.
    ~PagePlay();
    PagePlay(const PagePlay&) = delete;
    PagePlay& operator=(const PagePlay&) = delete;

    /// Told in the windows' thread, once, when the play ends, unless it was left before.
    void whenEnded(std::function<void()> ended);
    bool hasEnded() const;
    /// Once it has ended: whether it played to its end.
    bool played() const;
    /// Whether it has taken longer than a page may take to play, or the program holds more memory than it may.
    bool overran(MemoryBound& memory);
    /// Stops it at its next operation; it is told of no more.
    void leave();

    enum class Ended { Played, Failed, Stopped, Overran };
    /// Waits for its end while the windows answer, asking `goOn` now and then whether to wait on: the play is left
    /// when it says no, and once it has overrun.
    Ended wait(const std::function<bool()>& goOn, MemoryBound& memory);
    /// Waits for its end while the windows answer, however long it takes: of what no page bounds.
    bool waitToEnd();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    PaintWork work_;
    std::unique_ptr<QObject> told_;
};

}  // namespace ezu

/*
 * Plays the part of a user and a printer for tests, so that code which shows boxes, pickers and
 * documents runs without a screen. What is shown is noted first and replied to second, from queues
 * that the test fills beforehand, and a used-up queue falls back to the default answer or to a
 * cancelled picker. Printed jobs land in the same list that the layout and text queries read.
 */
#include "support/recording.h"

#include <QTextDocumentFragment>
#include <stdexcept>

namespace ezu {
namespace {

template <typename Reply>
std::optional<Reply> takeFirst(std::deque<Reply>& replies) {
    if (replies.empty()) return std::nullopt;
    const Reply reply = replies.front();
    replies.pop_front();
    return reply;
}

}  // namespace

void PrintTo(const Box& box, std::ostream* stream) {
    *stream << "{\"" << box.text.toStdString() << "\", " << static_cast<int>(box.icon) << ", \""
            << box.title.toStdString() << "\", " << box.timeout << '}';
}

QStringList RecordingDialogs::texts() const {
    QStringList result;
    for (const Box& box : boxes) result << box.text;
    return result;
}

void RecordingDialogs::clear() {
    boxes.clear();
    pickers.clear();
    for (QStringList* list : {&progress, &failures, &openedForms}) list->clear();
}

void RecordingDialogs::waitUntil(const std::function<bool()>& done) {
    constexpr int patience = 100;
    // The condition is asked before each turn, so an `onWait` left unset is not called when the
    // wait is already over. `onWait` runs at most 100 times; if the condition still fails after
    // that, the throw replaces an endless loop.
    for (int turn = 0; !done(); ++turn) {
        if (turn == patience) throw std::logic_error("the test's user never ends the wait");
        onWait();
    }
}

Answer RecordingDialogs::showBox(const Box& box, Choices choices, Answer byDefault) {
    boxes.push_back(box);
    // Runs before the queue is read, so the hook can still push the answer to this very box.
    onBox(box);
    return choices == Choices::Ok ? byDefault : takeFirst(answers).value_or(byDefault);
}

std::optional<QString> RecordingDialogs::showFilePicker(const FilePicker& picker) {
    pickers.push_back(picker);
    return takeFirst(picks);
}

std::optional<QString> RecordingDialogs::showFolderPicker(const QString& title, const QString& startFolder) {
    // Folder pickers share `pickers` and `picks` with file pickers, so prepared replies must stand
    // in the order in which both kinds open.
    return showFilePicker({title, startFolder});
}

QStringList RecordingOutput::layouts() const {
    QStringList result;
    for (const Document& document : documents) result << document.layout;
    return result;
}

QString RecordingOutput::lastText() const {
    if (documents.empty()) return {};
    return QTextDocumentFragment::fromHtml(documents.back().html).toPlainText().simplified();
}

bool RecordingOutput::print(Printing&, const std::vector<Document>& job) {
    if (!acceptsPrinting) return false;
    ++printJobs;
    documents.insert(documents.end(), job.begin(), job.end());
    return true;
}

}  // namespace ezu

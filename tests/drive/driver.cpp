/*
 * Runs the program from a script on standard input, standing in for the user and for the screen's
 * dialogs. Whenever the program waits, waitUntil reads a line, execute carries it out, and an idle
 * event tells the script it may go on. Events leave as JSON lines on standard output, and
 * complaints about lines go to standard error. Boxes and file pickers do not stop the run: they
 * take answers and paths queued by earlier lines. Prints become numbered PDF files.
 */
#include "drive/driver.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <algorithm>
#include <iostream>
#include <map>
#include <utility>

#include "drive/controls.h"
#include "editions/edition.h"
#include "platform/files/files.h"
#include "platform/files/system_calls.h"
#include "platform/process/process.h"
#include "platform/report/windows/pdf.h"
#include "platform/ui/windows/owners.h"

namespace ezu::drive {
namespace {

constexpr int unknownInput = 2;

const std::map<QString, Answer> answerNames{
    {"ok", Answer::Ok}, {"cancel", Answer::Cancel}, {"yes", Answer::Yes}, {"no", Answer::No}};

/// At once: a script may kill the program at a box or in the middle of its progress.
void report(const char* event, QJsonObject details) {
    // Compact JSON escapes line breaks in texts, so each event takes exactly one line.
    details["event"] = event;
    std::cout << QJsonDocument(details).toJson(QJsonDocument::Compact).toStdString() << std::endl;
}

/// The rest of the line keeps its blanks, since they may be text to type.
QString takeWord(QString& line) {
    while (line.startsWith(' ') || line.startsWith('\t')) line.remove(0, 1);
    // One blank after the word goes with it and the others stay: taking "box" from "box  12"
    // leaves " 12".
    const QString word = line.section(' ', 0, 0);
    line.remove(0, word.size() + 1);
    return word;
}

int numberIn(const QString& text) {
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (!isNumber) throw Unknown{"number " + text};
    return number;
}

/// Agreeing and declining mean the same whatever the question calls its buttons.
Answer among(Choices choices, Answer answer) {
    const bool agrees = answer == Answer::Ok || answer == Answer::Yes;
    if (choices == Choices::OkCancel) return agrees ? Answer::Ok : Answer::Cancel;
    if (choices == Choices::YesNoCancel && answer == Answer::Cancel) return answer;
    return agrees ? Answer::Yes : Answer::No;
}

}  // namespace

// The session gets the driver twice, since it fills two of the session's roles.
Driver::Driver(Edition edition, const QString& root) : session_(edition, root, *this, *this) {
    lineTimer_.start();
}

void Driver::run() {
    runEdition(session_);
    // The line that ended the program has had no idle event yet, as no waitUntil follows it.
    reportIdle();
    quit(0);
}

// Events are processed before each test of done, so the effects of the last line count. If a line
// opens something that waits in turn, the inner call reads on from the same input, and the outer
// one continues once it returns.
void Driver::waitUntil(const std::function<bool()>& done) {
    for (QApplication::processEvents(); !done(); QApplication::processEvents()) {
        // Must come before getline: a script that waits for the idle event before sending more
        // would otherwise hang.
        reportIdle();
        std::string line;
        if (!std::getline(std::cin, line)) quit(0);
        // Lines ending in CR LF may keep their CR, which would become part of the text to type.
        if (line.ends_with('\r')) line.pop_back();
        ++line_;
        lineIsOpen_ = true;
        lineTimer_.start();
        try {
            execute(QString::fromStdString(line));
        } catch (const Unknown& unknown) {
            std::cerr << "line " << line_ << ": unknown " << unknown.what.toStdString() << '\n';
            // A misspelt script ends here with status 2, while an ignored line is noted and the
            // run goes on.
            quit(unknownInput);
        } catch (const Ignored& ignored) {
            std::cerr << "line " << line_ << " is ignored: " << ignored.why.toStdString() << '\n';
        }
    }
}

void Driver::execute(QString line) {
    if (line.trimmed().isEmpty()) return;
    const QString command = takeWord(line);
    if (command == "answer") {
        if (!answerNames.contains(line.trimmed())) throw Unknown{"answer " + line};
        // Only queued: the line must stand before the one that brings up the box. The same holds
        // for pick, where an empty path means the picker is cancelled.
        answers_.push_back(answerNames.at(line.trimmed()));
    } else if (command == "pick") {
        picks_.push_back(line.trimmed());
    } else if (command == "run") {
        if (!runModule(session_, line.trimmed())) throw Unknown{"module " + line};
    } else if (command == "today") {
        const QDate day = QDate::fromString(line.trimmed(), Qt::ISODate);
        if (!day.isValid()) throw Unknown{"date " + line};
        session_.clock.fixDay(day);
    } else if (QStringList{"type", "click", "key", "row", "page", "close", "dump", "shot"}.contains(command)) {
        executeOnForm(command, line);
    } else {
        throw Unknown{"command " + command};
    }
}

void Driver::executeOnForm(const QString& command, QString arguments) {
    const QString name = takeWord(arguments);
    Form* form = findOpenForm(session_.desktop, name);
    if (!form) throw Unknown{"form " + name};

    // dump and shot come before the blocked check, so a form behind a modal one can still be
    // looked at.
    if (command == "dump") {
        QJsonObject details{{"form", name}, {"title", form->windowTitle()}, {"controls", describeControls(*form)}};
        if (form->isActiveWindow()) details["active"] = true;
        // What the program asks of the window manager, which the offscreen platform does not do.
        if (form->windowFlags().testFlag(Qt::WindowStaysOnBottomHint)) details["beneath"] = true;
        if (const QWidget* owner = ownerOf(*form)) details["owner"] = owner->objectName();
        return report("dump", details);
    }
    if (command == "shot") {
        if (!form->grab().save(arguments.trimmed(), "PNG")) throw Unknown{"folder of " + arguments};
        return;
    }
    if (form->isBlocked()) throw Ignored{"a modal form keeps the input from " + name};
    form->activateWindow();
    // Lets the activation take effect before any input is sent.
    QApplication::processEvents();
    if (command == "page") return choosePage(*form, numberIn(arguments));
    if (command == "close") return static_cast<void>(form->close());
    // "key form Enter" goes to the form. In "key form List2 Enter" the rest is no key name, so
    // List2 is read as the control.
    if (command == "key" && isKey(arguments.trimmed())) return pressKey(form, arguments.trimmed());

    const QString controlName = takeWord(arguments);
    QWidget* control = reach(*form, controlName);
    // The arguments go in untrimmed here, as blanks may belong to the text.
    if (command == "type") type(control, controlName, arguments);
    if (command == "click") click(control);
    if (command == "key") pressKey(control, arguments.trimmed());
    if (command == "row") chooseRow(control, controlName, numberIn(arguments));
}

void Driver::reportIdle() {
    constexpr double nanosecondsInMs = 1e6;
    // Clearing the flag makes each line report once, even when an inner waitUntil has already done
    // so. 2,500,000 ns gives 2.5 ms.
    if (std::exchange(lineIsOpen_, false)) {
        report("idle", {{"line", line_}, {"ms", static_cast<double>(lineTimer_.nsecsElapsed()) / nanosecondsInMs}});
    }
}

// waitUntil counts on this not returning: after the input ends it would otherwise go on with an
// empty line.
void Driver::quit(int status) {
    // The input may end inside a modal form. Its opener must not go on as if the user had left the form.
    session_.storage.release();
    endProgramAtOnce(status);
}

Answer Driver::showBox(const Box& box, Choices choices, Answer byDefault) {
    report("box",
           {{"text", box.text}, {"title", box.title}, {"icon", static_cast<int>(box.icon)}, {"timeout", box.timeout}});
    // A box with nothing to choose uses up no answer, so a queued one waits for the next real
    // question.
    if (choices == Choices::Ok || answers_.empty()) return byDefault;
    const Answer answer = answers_.front();
    answers_.pop_front();
    return among(choices, answer);
}

std::optional<QString> Driver::nextPick() {
    if (picks_.empty()) return std::nullopt;
    const QString path = picks_.front();
    picks_.pop_front();
    if (path.isEmpty()) return std::nullopt;
    // A path that exists as seen from the working folder is made absolute; any other is resolved
    // by the session's root.
    return QFileInfo::exists(path) ? QDir::cleanPath(QDir().absoluteFilePath(path)) : session_.root.path(path);
}

std::optional<QString> Driver::showFilePicker(const FilePicker&) {
    return nextPick();
}

std::optional<QString> Driver::showFolderPicker(const QString&, const QString&) {
    return nextPick();
}

void Driver::showProgress(const QString& text) {
    report("progress", {{"text", text}});
}

void Driver::showFailure(const QString& text) {
    report("failure", {{"text", text}});
}

void Driver::formOpened(const QString& name) {
    report("open", {{"form", name}});
}

void Driver::formClosed(const QString& name) {
    report("close", {{"form", name}});
}

// Writes the PDF straight away instead of showing a window, and does not call the function passed
// in.
void Driver::preview(Printing& printing, const Document& document, const std::function<bool()>&) {
    print(printing, {document});
}

/// A queued `answer cancel` presses «Отмена» as soon as the progress box of a print shows.
void Driver::watchPrint(QWidget& box, const QString& text) {
    report("progress", {{"text", text}});
    // Any other answer at the front stays queued for the next question.
    if (answers_.empty() || answers_.front() != Answer::Cancel) return;
    answers_.pop_front();
    click(box.findChild<QWidget*>("cancel"));
}

// Puts all documents into one PDF named after the first layout. False means that writePdf did not
// finish, and then no report event is sent; an empty list counts as printed.
bool Driver::print(Printing&, const std::vector<Document>& documents) {
    if (documents.empty()) return true;
    const QString folder = session_.root.path("printed");
    makeFolder(folder);
    int lastNumber = 0;
    // Continues from the highest number in the folder: after 007-a.pdf comes 008. A name without a
    // leading number counts as 0.
    for (const QString& name : listFiles(folder, "*.pdf"))
        lastNumber = std::max(lastNumber, name.section('-', 0, 0).toInt());
    const QString number = QString::number(lastNumber + 1).rightJustified(3, '0');
    const QString path = pathIn(folder, number + '-' + documents.front().layout + ".pdf");
    // The print runs to its end, or to «Отмена», before the next line is read.
    if (!writePdf(documents, path, [this](QWidget& box, const QString& text) { watchPrint(box, text); })) return false;
    for (const Document& document : documents) report("report", {{"layout", document.layout}, {"pdf", path}});
    return true;
}

}  // namespace ezu::drive

// Presses every button and key of every form that can be reached, answering Yes to every question.
#include <QCoreApplication>
#include <QJsonDocument>
#include <QProcess>
#include <filesystem>
#include <iostream>
#include <set>

#include "admin/credentials.h"
#include "admin/sample/sample.h"
#include "app/secrets.h"
#include "editions/edition.h"
#include "support/installation.h"

namespace ezu {
namespace {

const QString password = "123456";

/// `ezu-drive` on a copy of an installation, one line at a time.
class Conversation {
public:
    Conversation(const QString& original, Edition edition) {
        // Entry by entry: Windows' library refuses to copy a folder onto one that exists.
        for (const auto& entry : std::filesystem::directory_iterator(original.toStdString())) {
            std::filesystem::copy(entry.path(), root_.path().toStdString() / entry.path().filename(),
                                  std::filesystem::copy_options::recursive);
        }
        // The driver works on the copy, so whatever the buttons do to the data ends with this
        // conversation.
        start({root_.path(), edition == Edition::Fund ? "fund" : "mo"});
        // The start-up ends with an idle event of its own. Were it not read here, each line would
        // get the reply to the one before it.
        listen("the start-up");
        for (const QString& line : signInLines(edition, "LPU001", password).trimmed().split('\n')) say(line);
    }
    // The end of its input lets the driver finish, and its exit is checked here for each
    // conversation, so a crash late in a walk is not lost. The last line said tells where it
    // happened.
    ~Conversation() {
        process_.closeWriteChannel();
        process_.waitForFinished(patienceMs);
        EXPECT_TRUE(process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0)
            << lastLine_.toStdString() << ": " << process_.readAllStandardError().toStdString();
    }

    Transcript say(const QString& line) {
        process_.write(line.toUtf8() + '\n');
        return listen(line);
    }

    /// In the order of their opening.
    QStringList openForms;

private:
    /// Now and then a program that Wine has just started ends before its first word, with nothing on its error
    /// output; it is started again, as often as a start that failed is tried, and the log says so.
    void start(const QStringList& arguments) {
        for (int attempt = 1; attempt <= startAttempts; ++attempt) {
            if (!startProgram(process_, QCoreApplication::applicationDirPath() + "/ezu-drive", arguments)) return;
            // A driver that is still running but silent is not started again; `listen` then waits
            // for it and reports the missing answer.
            if (process_.waitForReadyRead(patienceMs) || process_.state() != QProcess::NotRunning) return;
            const QByteArray errors = process_.readAllStandardError();
            std::cout << "ezu-drive ended before its first word, status 0x" << std::hex << uint(process_.exitCode())
                      << std::dec << ": " << errors.toStdString() << '\n';
            // Only a silent end is worth another attempt; a driver that gave a reason would most
            // likely give it again.
            if (!errors.isEmpty()) return;
        }
    }

    // Collects the events that a line causes until the driver reports that it is idle, and keeps
    // `openForms` in step with them. The idle event itself is not part of the transcript.
    Transcript listen(const QString& line) {
        lastLine_ = line;
        Transcript heard;
        // Lines already buffered are taken before waiting, because `waitForReadyRead` reports only
        // new data. It may also return with half a line, which the check below leaves until the
        // rest has come.
        while (process_.canReadLine() || process_.waitForReadyRead(patienceMs)) {
            if (!process_.canReadLine()) continue;
            const QJsonObject event = QJsonDocument::fromJson(process_.readLine()).object();
            if (event["event"] == "idle") return heard;
            if (event["event"] == "open") openForms << event["form"].toString();
            if (event["event"] == "close") openForms.removeAll(event["form"].toString());
            heard.events.push_back(event);
        }
        ADD_FAILURE() << "no answer to: " << line.toStdString();
        // An empty list keeps `tryStep` from going on into a form of a driver that no longer
        // answers, and makes `explore` start a new conversation where it had forms open.
        openForms.clear();
        return heard;
    }

    // Declared before the process so that it is destroyed after it; the folder is removed only
    // once the driver is gone.
    QTemporaryDir root_;
    QProcess process_;
    QString lastLine_;
};

// Walks the forms depth first. `explore` lists the steps of a form, `tryStep` does one and judges
// its failures, and a form that the step opened is explored in turn, with the step added to the
// route. A form is known only by the lines that lead to it, so any state can be reached again by
// replaying them on a fresh copy of the installation.
class Explorer {
public:
    Explorer(Edition edition, bool onSample) : edition_(edition), onSample_(onSample) {
        if (onSample) admin::createSample(installation_.root(), edition);
        const bool isFund = edition == Edition::Fund;
        admin::setAccount(installation_.root(),
                          {edition, isFund ? fundLogin : "LPU001", isFund ? "99001" : "01", "Имя", "Адрес"}, password);
        // All access codes get the one password, so `accessCodeLines` can fill any password field
        // without knowing which code it asks for.
        for (const NamedAccessCode& code : accessCodes()) admin::setSecret(installation_.root(), code.name, password);
    }

    /// Works every control of `form`, which the lines of `route` open, and goes on into the forms that they open.
    void explore(const QStringList& route, const QString& form) {
        // Marked before its steps are tried, so forms that open each other cannot recurse without
        // end. A form that several routes reach is worked by the first route only.
        if (!explored_.insert(form).second) return;
        std::unique_ptr<Conversation> user = follow(route);
        const QStringList openAtFirst = user->openForms;
        const QJsonArray controls = user->say("dump " + form).controls(form);
        const QStringList codes = accessCodeLines(form, controls);
        // This conversation served only to read the controls and has no access codes typed in, so
        // the steps begin with a new one.
        user.reset();

        for (const QString& step : stepsOf(form, controls)) {
            // A panel's button may use up the data, so each starts on a fresh copy.
            if (!user || user->openForms != openAtFirst || form.startsWith("fezu2")) user = follow(route + codes);
            tryStep(*user, route + codes, step);
        }
    }

    void runEveryModule() {
        // Counted as explored from the start, so a module that opens a panel does not lead into
        // it; the panels have tests of their own.
        explored_ = {"fezu2_f14", "fezu2_f14_tfoms", "fezu2_f14_tfoms_s"};
        // The conversation is a temporary that lives to the end of the statement, so it outlasts
        // the forms explored inside `tryStep`.
        for (const QString& module : moduleNames(edition_)) tryStep(*follow({}), {}, "run " + module);
    }

private:
    static Transcript agreeTo(Conversation& user, const QString& line) {
        constexpr int mostQuestions = 6;
        // The answers go ahead of the line, because `say` returns only when the line is done, too
        // late for a question that it raises.
        for (int i = 0; i < mostQuestions; ++i) user.say("answer yes");
        return user.say(line);
    }

    std::unique_ptr<Conversation> follow(const QStringList& route) const {
        auto user = std::make_unique<Conversation>(installation_.root(), edition_);
        for (const QString& line : route) agreeTo(*user, line);
        return user;
    }

    void tryStep(Conversation& user, const QStringList& route, const QString& step) {
        const Transcript result = agreeTo(user, step);
        const QStringList way = route + QStringList{step};
        for (const QString& failure : result.failures()) {
            // On the sample every failure counts. On an empty installation only a text that begins
            // with these words does.
            EXPECT_FALSE(onSample_ || failure.startsWith("Внутренняя ошибка"))
                << way.join("; ").toStdString() << ": " << failure.toStdString();
        }
        // A step that opens X and then Y leads on into Y alone, and only if Y is still open when
        // the step is over.
        if (!result.openedForms().isEmpty() && user.openForms.contains(result.openedForms().last())) {
            explore(way, result.openedForms().last());
        }
    }

    static QStringList accessCodeLines(const QString& form, const QJsonArray& controls) {
        QStringList lines;
        for (const QJsonValue control : controls) {
            if (control["password"].toBool())
                lines << "type " + form + ' ' + control["name"].toString() + ' ' + password;
        }
        return lines;
    }

    static QStringList stepsOf(const QString& form, const QJsonArray& controls) {
        QStringList steps;
        for (const QJsonValue control : controls) {
            const QString kind = control["kind"].toString(), target = form + ' ' + control["name"].toString();
            if (kind == "button") {
                // On the panels, whose names begin with "fezu2", a disabled button fails the test.
                // Elsewhere it is allowed, and is clicked all the same.
                EXPECT_TRUE(control["enabled"].toBool() || !form.startsWith("fezu2")) << target.toStdString();
                steps << "click " + target;
            } else if (kind == "grid" || kind == "list") {
                for (const char* key : {" Enter", " F3", " F4", " F5"}) steps << "key " + target + key;
            }
            // Pages count from 1, and a control without tabs adds none, since its missing array
            // reads as empty.
            for (int page = 1; page <= control["tabs"].toArray().size(); ++page) {
                steps << QString("page %1 %2").arg(form).arg(page);
            }
        }
        // These two come last because they are meant to end the form. If Esc does, `explore` sees
        // the changed list and replays the route before the closing.
        return steps << "key " + form + ' ' + form + " Esc"
                     << "close " + form;
    }

    // Conversations work on copies of this installation, so one step's damage cannot reach the
    // next replay.
    TemporaryInstallation installation_;
    Edition edition_;
    bool onSample_;
    std::set<QString> explored_;
};

/// On the sample region no control may fail. On an empty installation one may, but only for a reason that it names.
using EveryControl = testing::TestWithParam<bool>;
INSTANTIATE_TEST_SUITE_P(, EveryControl, testing::Bool(),
                         [](const auto& onSample) { return onSample.param ? "Sample" : "Empty"; });

TEST_P(EveryControl, FromTheOrganisationsPanel) {
    Explorer(Edition::Organisation, GetParam()).explore({}, "fezu2_f14");
}

TEST_P(EveryControl, FromTheFundsPanel) {
    Explorer(Edition::Fund, GetParam()).explore({}, "fezu2_f14_tfoms");
}

TEST_P(EveryControl, FromTheFundsEarlierPanel) {
    Explorer(Edition::Fund, GetParam()).explore({"run fezu2_f14_tfoms_s"}, "fezu2_f14_tfoms_s");
}

TEST_P(EveryControl, FromTheOrganisationsModules) {
    Explorer(Edition::Organisation, GetParam()).runEveryModule();
}

TEST_P(EveryControl, FromTheFundsModules) {
    Explorer(Edition::Fund, GetParam()).runEveryModule();
}

}  // namespace
}  // namespace ezu

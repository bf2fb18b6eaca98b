#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdlib>
#include <iostream>

#include "admin/credentials.h"
#include "admin/installation.h"
#include "admin/sample/sample.h"
#include "app/secrets.h"
#include "platform/files/files.h"
#include "platform/files/system_calls.h"

namespace ezu::admin {
namespace {

constexpr int wrongUsage = 2;

constexpr auto usage = R"(usage:
  ezu-admin init ROOT --region 99 --fund-code 99001
      Lays out an installation of both editions. Adds what is missing and overwrites nothing.
  ezu-admin account ROOT --edition mo|fund --login L --code C --name N --address A
      Adds or replaces an account. The fund edition signs in with the login TFOMSV only.
  ezu-admin secret ROOT NAME
      Sets the exchange password or an access code.
  ezu-admin sample ROOT --edition mo|fund [--organisations N] [--periods N]
      A new installation with an invented region and the published sample passwords.

Passwords and codes are read from the first line of standard input. The names of the secrets:
)";

void printUsage(std::ostream& stream) {
    QString text = usage;
    const auto describe = [&](const QString& name, const QString& what) {
        text += "  " + name.leftJustified(20) + what + '\n';
    };
    describe(exchangePasswordName, "the password of the archives, the same for the fund and all organisations");
    for (const NamedAccessCode& code : accessCodes()) describe(code.name, "guards " + code.guards);
    writeText(stream, text);
}

struct WrongUsage {
    QString text;
};

/// What follows the command's name.
class Arguments {
public:
    /// Takes exactly these positional arguments, and no options but these.
    Arguments(const QStringList& words, const QStringList& positional, const QStringList& options) {
        for (const QString& name : options) parser_.addOption({name, {}, name});
        if (!parser_.parse(words)) throw WrongUsage{parser_.errorText()};
        const QStringList given = parser_.positionalArguments();
        if (given.size() != positional.size() || given.contains(QString())) {
            throw WrongUsage{"expected " + positional.join(' ')};
        }
    }

    QString root() const { return at(0); }
    QString at(int position) const { return parser_.positionalArguments().at(position); }

    QString text(const QString& option) const {
        if (!parser_.isSet(option)) throw WrongUsage{"--" + option + " is missing"};
        return parser_.value(option).trimmed();
    }

    int count(const QString& option, int byDefault) const {
        return parser_.isSet(option) ? text(option).toInt() : byDefault;
    }

    Edition edition() const {
        if (const auto edition = editionNamed(text("edition"))) return *edition;
        throw WrongUsage{"--edition is mo or fund"};
    }

private:
    QCommandLineParser parser_;
};

/// Without the blanks around it, which the sign-in drops too. `what` is asked for at a console.
QString readSecret(const QString& what) {
    return readInputLine("Наберите " + what + " и нажмите Enter (набранное не видно на экране): ").trimmed();
}

/// What a command did, on standard output.
void report(const QString& text) {
    writeText(std::cout, text + '\n');
}

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString editionText(Edition edition) {
    return edition == Edition::Fund ? "фонда" : "медицинской организации";
}

void runCommand(const QStringList& words) {
    const QString command = words.value(0);
    if (command == "init") {
        const Arguments given(words, {"ROOT"}, {"region", "fund-code"});
        initInstallation(given.root(), given.text("region"), given.text("fund-code"));
        report(QString("Установка обеих редакций в папке %1 готова.").arg(shownPath(given.root())));
    } else if (command == "account") {
        const Arguments given(words, {"ROOT"}, {"edition", "login", "code", "name", "address"});
        const Account account{given.edition(), given.text("login"), given.text("code"), given.text("name"),
                              given.text("address")};
        setAccount(given.root(), account, readSecret("пароль учетной записи " + account.login));
        report(QString("Учетная запись %1 редакции %2 с кодом %3 записана в установку %4.")
                   .arg(account.login, editionText(account.edition), account.code, shownPath(given.root())));
    } else if (command == "secret") {
        const Arguments given(words, {"ROOT", "NAME"}, {});
        const QString name = given.at(1);
        const QString settingsFile = shownPath(pathIn(given.root(), Settings::fileName));
        if (name == exchangePasswordName) {
            setSecret(given.root(), name, readSecret("пароль архивов обмена"));
            report("Пароль архивов обмена записан в " + settingsFile + '.');
        } else {
            setSecret(given.root(), name, readSecret("код доступа " + name));
            report("Код доступа " + name + " записан в " + settingsFile + '.');
        }
    } else if (command == "sample") {
        const Arguments given(words, {"ROOT"}, {"edition", "organisations", "periods"});
        const SampleSize usual;
        createSample(given.root(), given.edition(),
                     {given.count("organisations", usual.organisations), given.count("periods", usual.periods)});
        report(QString("Пробная установка редакции %1 в папке %2 готова.")
                   .arg(editionText(given.edition()), shownPath(given.root())));
    } else {
        throw WrongUsage{"expected init, account, secret or sample"};
    }
}

int run(const QStringList& words) {
    if (words.contains("--help") || words.contains("-h")) {
        printUsage(std::cout);
        return EXIT_SUCCESS;
    }
    try {
        runCommand(words);
        return EXIT_SUCCESS;
    } catch (const WrongUsage& fault) {
        writeText(std::cerr, "ezu-admin: " + fault.text + "\n\n");
        printUsage(std::cerr);
        return wrongUsage;
    } catch (const std::exception& error) {
        writeText(std::cerr, "ezu-admin: " + QString::fromUtf8(error.what()) + '\n');
        return EXIT_FAILURE;
    }
}

}  // namespace
}  // namespace ezu::admin

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    return ezu::admin::run(ezu::programArguments(argc, argv));
}

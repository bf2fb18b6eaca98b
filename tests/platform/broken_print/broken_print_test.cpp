// In place of ezu-print stands a program that is broken as the layout's name asks: whatever it says, the print ends in
// a box that names what is at fault, at once, and the program stays within its bounds meanwhile.
#include <QTemporaryDir>

#include "platform/report/windows/pdf.h"
#include "platform/text/failure.h"
#include "support/testing.h"

namespace ezu {
namespace {

using testing::AllOf;

TEST(BrokenPrint, WhatABrokenPrintProgramSaysEndsInABoxThatBlamesIt) {
    const QString tooLarge = "его страницы заняли бы больше 150 МБ";
    const QString pageTooLarge = "одна его страница заняла бы больше 40 МБ";
    const QString spokeWrongly = "ответила неверно. Ничего не напечатано. Восстановите ее из поставки программы.";
    const QString stoppedAnswering = "перестала отвечать. Ничего не напечатано. Повторите печать";
#if defined(Q_OS_WIN) || defined(__SANITIZE_ADDRESS__)
    // Here the watch is the bound that a real ezu-print meets as well.
    const QString pastTheWatch = "ему не хватило 640 МБ памяти";
    const bool watchBlamesLayout = true;
#else
    // A real one is held within the watch by its own bound.
    const QString pastTheWatch = "заняла больше отведенных ей 640 МБ памяти. Ничего не напечатано. Повторите печать";
    const bool watchBlamesLayout = false;
#endif
    // Minutes of the usual patience would be spent waiting.
    const Patience soonSilent{2'000, 300'000};
    const Patience soonPageless{60'000, 2'000};
    const struct {
        QString layout;
        QString why;
        bool blamesLayout;
        Patience patience = {};
    } cases[]{
        {"million-pages", tooLarge, true},
        {"many-runs", pageTooLarge, true},
        {"long-path", pageTooLarge, true},
        {"many-families", pageTooLarge, true},
        {"large-images", pageTooLarge, true},
        // Said to be alive, as ezu-print is only while it lays out.
        {"alive", "за пять минут не подготовлено ни одной новой страницы", true, soonPageless},
        {"grows", pastTheWatch, watchBlamesLayout},
        {"wide-justified-run", spokeWrongly, false},
        {"wide-pen", spokeWrongly, false},
        {"scaled-pen", spokeWrongly, false},
        {"pen-then-scale", spokeWrongly, false},
        {"long-wide-path", spokeWrongly, false},
        {"crossing-polygon", spokeWrongly, false},
        {"smooth-crossing-polygon", spokeWrongly, false},
        {"other-format", "другой сборки, чем эта программа. Ничего не напечатано. Установите программы заново", false},
        {"garbled", spokeWrongly, false},
        {"garbled-after-greeting", spokeWrongly, false},
        {"garbled-page", spokeWrongly, false},
        // More pages than it said it laid out.
        {"empty-pages", spokeWrongly, false},
        {"stopped", stoppedAnswering, false, soonSilent},
        {"closed-output", stoppedAnswering, false, soonSilent},
        {"crash", "прервала работу", false},
    };
    const QTemporaryDir folder;
    for (const auto& [layout, why, blamesLayout, patience] : cases) {
        // Into a file, which plays each page as it comes: what passes the reader has to play as well.
        const QString box = failureOf([&] {
            writePdf({{layout, "<p>x</p>"}}, folder.filePath(layout + ".pdf"), {}, patience);
        });
        EXPECT_THAT(box, AllOf(HasText("Отчет по макету " + layout + " не подготовлен к печати: "), HasText(why)))
            << layout.toStdString();
        EXPECT_EQ(box.contains("Упростите макет"), blamesLayout) << layout.toStdString();
        EXPECT_EQ(box.contains("программа подготовки печати"), !blamesLayout) << layout.toStdString();
    }
}

}  // namespace
}  // namespace ezu

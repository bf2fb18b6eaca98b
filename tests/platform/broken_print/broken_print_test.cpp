// In place of ezu-print stands a program that is broken as the layout's name asks: whatever it says, the print ends in
// a box that names what is at fault, at once, and the program stays within its bounds meanwhile.
#include "platform/report/windows/page_making.h"
#include "platform/text/failure.h"
#include "support/testing.h"

namespace ezu {
namespace {

using testing::AllOf;

TEST(BrokenPrint, WhatABrokenPrintProgramSaysEndsInABoxThatBlamesIt) {
    const QString tooLarge = "его страницы заняли бы больше 150 МБ";
    const QString pageTooLarge = "одна его страница заняла бы больше 40 МБ";
    const QString spokeWrongly = "ответила неверно";
    const struct {
        QString layout;
        QString why;
    } cases[]{
        {"empty-pages", tooLarge},
        {"many-runs", pageTooLarge},
        {"long-path", pageTooLarge},
        {"wide-justified-run", spokeWrongly},
        {"wide-pen", spokeWrongly},
        {"scaled-pen", spokeWrongly},
        {"pen-then-scale", spokeWrongly},
        {"long-wide-path", spokeWrongly},
        {"crossing-polygon", spokeWrongly},
        {"smooth-crossing-polygon", spokeWrongly},
        {"many-families", pageTooLarge},
        {"large-images", pageTooLarge},
        {"other-format", "другой сборки, чем эта программа. Ничего не напечатано. Установите программы заново"},
        {"garbled", spokeWrongly},
        {"garbled-page", spokeWrongly},
        {"crash", "прервала работу"},
    };
    for (const auto& [layout, why] : cases) {
        const QString box = failureOf([&] { makePages({{layout, "<p>x</p>"}}); });
        EXPECT_THAT(box, AllOf(HasText("Отчет по макету " + layout + " не подготовлен к печати: "), HasText(why)))
            << layout.toStdString();
        // The layout has no fault.
        if (!why.contains("МБ")) {
            EXPECT_THAT(box, testing::Not(HasText("Упростите макет"))) << layout.toStdString();
        }
    }
}

}  // namespace
}  // namespace ezu

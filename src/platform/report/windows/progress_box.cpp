#include "platform/report/windows/progress_box.h"

#include <QLabel>
#include <QPushButton>

#include "platform/ui/windows/layouts.h"
#include "platform/ui/windows/on_screen.h"

namespace ezu {

ProgressBox::ProgressBox() : QDialog(waitingWindow()), report_(new QLabel), pages_(new QLabel) {
    setObjectName("printProgress");
    setWindowModality(Qt::ApplicationModal);
    auto* cancel = new QPushButton("Отмена");
    cancel->setObjectName("cancel");
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    report_->setTextFormat(Qt::PlainText);
    pages_->setTextFormat(Qt::PlainText);
    setLayout(column({bold(report_), pages_, row({stretch, cancel, stretch})}));
    setMinimumWidth(fontMetrics().horizontalAdvance('0') * 50);
}

void ProgressBox::tell(const QString& layout, const QString& pages) {
    setWindowTitle("Печать: " + layout);
    report_->setText("Отчет по макету " + layout);
    pages_->setText(pages);
}

QString ProgressBox::text() const {
    return report_->text() + '\n' + pages_->text();
}

void ProgressShown::tell(const QString& layout, const QString& pages) {
    box_.tell(layout, pages);
    report();
}

void ProgressShown::show() {
    // As large as its texts, not as a window that has never been shown.
    box_.adjustSize();
    fitOnScreen(box_, waitingWindow());
    box_.show();
    report();
}

void ProgressShown::report() {
    if (!box_.isVisible() || !watch_ || box_.text() == told_) return;
    told_ = box_.text();
    watch_(box_, told_);
}

}  // namespace ezu

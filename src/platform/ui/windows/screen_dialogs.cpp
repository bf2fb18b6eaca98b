#include "platform/ui/windows/screen_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <map>
#include <utility>

#include "platform/text/qt_russian.h"
#include "platform/ui/windows/layouts.h"
#include "platform/ui/windows/on_screen.h"

namespace ezu {

/// While an action runs, this window takes all input: Escape cancels, and nothing else may start a second action.
class ProgressWindow : public QWidget {
public:
    ProgressWindow() : QWidget(nullptr, Qt::ToolTip), text_(new QLabel) {
        text_->setTextFormat(Qt::PlainText);
        text_->setWordWrap(true);
        text_->setAlignment(Qt::AlignCenter);
        auto* hint = new QLabel("Esc — прервать");
        hint->setAlignment(Qt::AlignCenter);
        setLayout(column({bold(text_), hint}));
        setMinimumWidth(fontMetrics().horizontalAdvance('0') * 60);
    }

    /// False when the user has pressed Escape.
    bool draw(const QString& text) {
        text_->setText(text);
        adjustSize();
        const QWidget* front = QApplication::activeWindow();
        if (front) move(front->geometry().center() - rect().center());
        show();
        qApp->installEventFilter(this);
        QApplication::processEvents();
        qApp->removeEventFilter(this);
        return !std::exchange(escaped_, false);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) escaped_ = true;
        if (type == QEvent::Close) event->ignore();
        return event->isInputEvent() || type == QEvent::Close || type == QEvent::Shortcut ||
               type == QEvent::WindowActivate || type == QEvent::FocusOut;
    }

private:
    QLabel* text_;
    bool escaped_ = false;
};

namespace {

const std::map<Icon, QMessageBox::Icon> icons{
    {Icon::None, QMessageBox::NoIcon},
    {Icon::Stop, QMessageBox::Critical},
    {Icon::Question, QMessageBox::Question},
    {Icon::Warning, QMessageBox::Warning},
    {Icon::Information, QMessageBox::Information},
};

const std::map<Choices, QMessageBox::StandardButtons> buttonSets{
    {Choices::Ok, QMessageBox::Ok},
    {Choices::OkCancel, QMessageBox::Ok | QMessageBox::Cancel},
    {Choices::YesNo, QMessageBox::Yes | QMessageBox::No},
    {Choices::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
};

const std::map<Answer, QMessageBox::StandardButton> buttons{
    {Answer::Ok, QMessageBox::Ok},
    {Answer::Cancel, QMessageBox::Cancel},
    {Answer::Yes, QMessageBox::Yes},
    {Answer::No, QMessageBox::No},
};

/// A box that only tells asks nothing: its question mark, which many notices carry, would read as a question.
Icon shownIcon(Icon icon, Choices choices) {
    return choices == Choices::Ok && icon == Icon::Question ? Icon::Information : icon;
}

/// Esc and the close button of a question of yes or no answer neither: they cancel the action, as Esc does elsewhere,
/// where Qt would take them for «Нет».
class EscapeCancels : public QObject {
public:
    EscapeCancels(QMessageBox& box, Choices choices) : box_(box) {
        if (choices == Choices::YesNo) box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const bool escape =
            event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel);
        // The box's own answer closes it too, after it has set its result, which the window system's close has not.
        if (!escape && !(event->type() == QEvent::Close && box_.result() == 0)) return false;
        box_.done(QMessageBox::Cancel);
        event->accept();
        return true;
    }

private:
    QMessageBox& box_;
};

/// A message box grows no wider than this, whatever its contents: the limit of the box itself.
int widestBox(const QWidget& window) {
    constexpr int smallScreen = 1024, margin = 480, widest = 1000;
    const int screen = window.screen()->availableGeometry().width();
    return screen <= smallScreen ? screen : std::min(screen - margin, widest);
}

/// Many boxes carry their instruction in the title: the box is as wide as its title, and a title that even the widest
/// box would cut stands above the text as well. Twice whole on the screen would only puzzle.
void showWholeTitle(QMessageBox& window, const Box& box) {
    if (box.title.isEmpty()) return;
    const int wanted = titleWidth(window, box.title);
    if (leastTitleWidth(box.title) > widestBox(window)) window.setText(box.title + "\n\n" + window.text());
    // A message box sizes itself from its contents, so the width comes as an empty row beneath them.
    auto* grid = qobject_cast<QGridLayout*>(window.layout());
    if (!grid) return;
    grid->addItem(new QSpacerItem(std::min(wanted, widestBox(window)), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

/// A box's text as it stands on the screen: a "?" or "!" after a blank ends its line with the word before it, where a
/// wrap would leave it alone on a line.
QString asShown(QString text) {
    static const QRegularExpression lonePunctuation(" +(?=[?!]+$)", QRegularExpression::MultilineOption);
    return text.replace(lonePunctuation, QString(QChar::Nbsp));
}

/// A line that quotes a folder, such as a command to type, is not broken inside the quotes, where it would read as two
/// words: the text is as wide as that line, as far as the widest box goes.
void keepQuotedLinesWhole(QMessageBox& window) {
    auto* grid = qobject_cast<QGridLayout*>(window.layout());
    auto* text = window.findChild<QLabel*>("qt_msgbox_label");
    if (!grid || !text) return;
    int widest = 0;
    for (const QString& line : text->text().split('\n')) {
        if (line.count('"') >= 2) widest = std::max(widest, text->fontMetrics().horizontalAdvance(line));
    }
    if (widest == 0) return;
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(text), &row, &column, &rows, &columns);
    const auto* icon = window.findChild<QLabel*>("qt_msgboxex_icon_label");
    const QMargins margins = grid->contentsMargins();
    const int room = widestBox(window) - margins.left() - margins.right() -
                     (icon && column > 0 ? icon->sizeHint().width() + std::max(grid->horizontalSpacing(), 0) : 0);
    grid->addItem(new QSpacerItem(std::min(widest + 1, room), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), column, 1, columns);
}

/// As Windows writes a file's size in Russian: bytes, else units of 1024 («6,98 КБ»), where Qt's Russian has only
/// the international "KiB".
QString russianSize(qint64 bytes) {
    if (bytes < 1024) return QLocale().toString(bytes) + " байт";
    const QStringList units{"КБ", "МБ", "ГБ", "ТБ"};
    double size = double(bytes) / 1024;
    qsizetype unit = 0;
    for (; size >= 1024 && unit + 1 < units.size(); ++unit) size /= 1024;
    return QLocale().toString(size, 'f', 2) + ' ' + units[unit];
}

/// Qt's file list writes sizes and dates in the system's language, and names a folder's kind in English, its
/// translation lacking the word: here they are Russian too.
class RussianFileDetails : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files) return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        constexpr int size = 1, kind = 2, modified = 3;
        if (index.column() == size && !files->isDir(file)) return russianSize(files->size(file));
        if (index.column() == kind && files->isDir(file)) return QString("Папка");
        if (index.column() == modified) return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

std::optional<QString> chosenIn(QFileDialog& dialog) {
    // Windows shows its own picker, in its own language, and takes no model.
    dialog.setProxyModel(new RussianFileDetails(&dialog));
    // The size, kind and date stand whole, and the name takes the rest of the list.
    if (auto* files = dialog.findChild<QTreeView*>("treeView")) {
        QHeaderView* columns = files->header();
        columns->setStretchLastSection(false);
        columns->setSectionResizeMode(QHeaderView::ResizeToContents);
        columns->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    centreOnOwner(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

}  // namespace

void prepareApplication() {
    QApplication::setStyle("Fusion");
    // Between two forms there may be a moment without any window.
    QApplication::setQuitOnLastWindowClosed(false);
    // Fonts beside the program, as the Windows package brings them, so that forms and reports look as on Linux. They
    // are handed over as data: a font database that opens a file by its path may spell it in the system's code page,
    // which cannot name every folder, and the reports then come out without text.
    const QDir fonts(QApplication::applicationDirPath() + "/fonts");
    const QStringList brought = fonts.entryList({"*.ttf"}, QDir::Files);
    for (const QString& name : brought) {
        QFile font(fonts.filePath(name));
        if (font.open(QIODevice::ReadOnly)) QFontDatabase::addApplicationFontFromData(font.readAll());
    }
    if (!brought.isEmpty()) QApplication::setFont(QFont("DejaVu Sans", QApplication::font().pointSize()));
    // Qt's own windows speak Russian whatever the system's language: their texts come from Qt's translation, and the
    // kinds of file in the picker from the default language. Nothing of the program reads numbers or dates by it.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    speakRussianInQtsTexts();
}

bool printPromptPrintsToFile() {
#ifdef Q_OS_WIN
    return false;
#else
    return true;
#endif
}

ScreenDialogs::ScreenDialogs() : progress_(std::make_unique<ProgressWindow>()) {}

ScreenDialogs::~ScreenDialogs() = default;

void ScreenDialogs::showFailure(const QString& text) {
    // A failure comes after the undo, not through the commit of readyForUser.
    endProgress();
    showBox({text, Icon::Stop, "Ошибка"}, Choices::Ok, Answer::Ok);
}

void ScreenDialogs::endProgress() {
    progress_->hide();
}

void ScreenDialogs::waitUntil(const std::function<bool()>& done) {
    endProgress();
    while (!done()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

Answer ScreenDialogs::showBox(const Box& box, Choices choices, Answer byDefault) {
    QMessageBox window(icons.at(shownIcon(box.icon, choices)), box.title, asShown(box.text), buttonSets.at(choices),
                       waitingWindow());
    window.setTextFormat(Qt::PlainText);
    window.setDefaultButton(buttons.at(byDefault));
    EscapeCancels escapeCancels(window, choices);
    showWholeTitle(window, box);
    keepQuotedLinesWhole(window);
    centreOnOwner(window);
    if (box.timeout > 0) QTimer::singleShot(box.timeout, &window, [&] { window.done(buttons.at(byDefault)); });
    const int pressed = window.exec();
    for (const auto& [answer, button] : buttons) {
        if (button == pressed) return answer;
    }
    return byDefault;
}

std::optional<QString> ScreenDialogs::showFilePicker(const FilePicker& picker) {
    QFileDialog dialog(waitingWindow(), picker.title, picker.folder, picker.pattern);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!picker.buttonCaption.isEmpty()) dialog.setLabelText(QFileDialog::Accept, picker.buttonCaption);
    return chosenIn(dialog);
}

std::optional<QString> ScreenDialogs::showFolderPicker(const QString& title, const QString& startFolder) {
    QFileDialog dialog(waitingWindow(), title, startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return chosenIn(dialog);
}

void ScreenDialogs::showProgress(const QString& text) {
    constexpr int redrawMs = 50;
    if (progress_->isVisible() && sinceDrawn_.elapsed() < redrawMs) return;
    const bool goesOn = progress_->draw(text);
    sinceDrawn_.start();
    if (!goesOn) throw Cancelled();
}

}  // namespace ezu

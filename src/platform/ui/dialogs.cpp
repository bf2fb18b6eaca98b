#include "platform/ui/dialogs.h"

namespace ezu {

Answer Dialogs::ask(const Box& box, Choices choices, Answer byDefault) {
    readyForUser();
    const Answer answer = showBox(box, choices, byDefault);
    // A question of yes or no that the user left with Esc is no «Нет»: the action ends there.
    if (choices == Choices::YesNo && answer == Answer::Cancel) throw Cancelled();
    return answer;
}

std::optional<QString> Dialogs::pickFile(const FilePicker& picker) {
    readyForUser();
    return showFilePicker(picker);
}

std::optional<QString> Dialogs::pickFolder(const QString& title, const QString& startFolder) {
    readyForUser();
    return showFolderPicker(title, startFolder);
}

void Dialogs::msg(int count) {
    constexpr int readableStep = 1000;
    if (count < readableStep || count % readableStep == 0) showProgress(QString::number(count));
}

}  // namespace ezu

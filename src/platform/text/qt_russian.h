#pragma once

namespace ezu {

/// Qt's own texts in Russian: the standard buttons, the pickers and print windows, the errors of a command line. They
/// come from beside the program, as the Windows package brings them, or from where Qt keeps its translations. Call it
/// once the application exists; without the translation Qt speaks English.
void speakRussianInQtsTexts();

}  // namespace ezu

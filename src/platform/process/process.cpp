#include "platform/process/process.h"

#include <iostream>
#include <string>

#include "platform/process/halves.h"

namespace ezu {

QString lineOfStandardInput() {
    std::string line;
    std::getline(std::cin, line);
    return QString::fromStdString(line).remove('\r');
}

}  // namespace ezu

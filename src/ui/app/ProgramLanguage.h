#pragma once
// The program's language on the Qt side: the translation of every window's and message's text
// (and of --help), built into the program as a resource.

#include "core/text/UiLanguage.h"

namespace rondeka {

// Shows the program's texts in language from now on. Japanese, the texts' own language, needs
// no translation. Works before the QApplication exists, as --help is answered then.
void UseLanguage(UiLanguage language);

}  // namespace rondeka

#include "ui/app/ProgramLanguage.h"

#include <QString>
#include <QTranslator>
#include <memory>

#include "core/text/UiText.h"

namespace rondeka {

void UseLanguage(UiLanguage language) {
    if (language == UiLanguage::Japanese) {
        SetTextTranslator(UiLanguage::Japanese, {});
        return;
    }
    auto translator = std::make_shared<QTranslator>();
    // Built into the program: a missing one is a build fault, and Japanese is shown then.
    if (!translator->load(QStringLiteral(":/i18n/rondeka_en.qm"))) {
        SetTextTranslator(UiLanguage::Japanese, {});
        return;
    }
    SetTextTranslator(language, [translator](const char* context, const char* source) {
        return translator->translate(context, source).toStdString();
    });
}

}  // namespace rondeka

# The program's translations. Its texts are written in Japanese where they are used (UiText and
# UiTextMark in the display-free code, QtUiText in the windows, see core/text/UiText.h) and
# translations/rondeka_<language>.ts holds their translations, which lrelease compiles into
# rondeka_ui as the resources :/i18n/rondeka_<language>.qm.
#
# After adding or changing a text: `cmake --build build --target update_translations` brings the
# .ts files up to date with the sources (new texts come in unfinished, texts gone leave), then
# translate the unfinished ones (Qt Linguist, or by hand). The test translations_are_complete
# fails while any text has no finished translation or the .ts files lag behind the sources.

set(RONDEKA_TS_FILES ${PROJECT_SOURCE_DIR}/translations/rondeka_en.ts)
# lupdate reads UiText and QtUiText as Qt's translate(), UiTextMark as QT_TRANSLATE_NOOP; no
# line numbers, so that a .ts changes only where a text does.
set(RONDEKA_LUPDATE_OPTIONS
    -tr-function-alias translate+=UiText,translate+=QtUiText,QT_TRANSLATE_NOOP+=UiTextMark
    -source-language ja -locations none -no-obsolete -silent)
file(GLOB_RECURSE RONDEKA_TRANSLATED_SOURCES CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)

# The compiled translations as resources of target, and the target update_translations.
function(rondeka_add_translations target)
    qt_add_translations(${target}
        TS_FILES ${RONDEKA_TS_FILES}
        SOURCES ${RONDEKA_TRANSLATED_SOURCES}
        LUPDATE_OPTIONS ${RONDEKA_LUPDATE_OPTIONS}
        RESOURCE_PREFIX /i18n)
endfunction()

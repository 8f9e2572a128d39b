# The interface's texts in other languages, through Qt's own translation system: the Danish
# source texts and their English translations in Qt Linguist files (morvik_en.ts), compiled by
# lrelease into the program's resources under :/i18n. Qt's Danish catalogue lacks a few texts
# of its file dialog; qtbase_supplement_da.ts supplies them.
find_program(MORVIK_LRELEASE NAMES lrelease lrelease-qt6
    HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS}" /usr/lib/qt6/bin
    REQUIRED)
find_program(MORVIK_LUPDATE NAMES lupdate lupdate-qt6
    HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS}" /usr/lib/qt6/bin)

set(MORVIK_TRANSLATIONS_DIR ${CMAKE_CURRENT_LIST_DIR})

# Compiles the catalogues next to the target and puts them into its resources.
function(morvik_add_catalogues target)
  set(qm_files)
  foreach(catalogue morvik_en qtbase_supplement_da)
    set(ts ${MORVIK_TRANSLATIONS_DIR}/${catalogue}.ts)
    set(qm ${CMAKE_CURRENT_BINARY_DIR}/i18n/${catalogue}.qm)
    add_custom_command(OUTPUT ${qm}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/i18n
      COMMAND ${MORVIK_LRELEASE} -silent ${ts} -qm ${qm}
      DEPENDS ${ts}
      COMMENT "Compiling ${catalogue}.ts"
      VERBATIM)
    list(APPEND qm_files ${qm})
  endforeach()
  qt_add_resources(${target} "catalogues" PREFIX "/i18n" BASE ${CMAKE_CURRENT_BINARY_DIR}/i18n FILES ${qm_files})
endfunction()

# `cmake --build build --target update_translations` brings morvik_en.ts up to date with the
# sources: a new Danish text appears unfinished, ready for its English; a text gone is dropped.
if(MORVIK_LUPDATE AND NOT TARGET update_translations)
  add_custom_target(update_translations
    COMMAND ${MORVIK_LUPDATE} -silent -locations none -no-obsolete
            -tr-function-alias translate+=Tr,translate+=Translated,QT_TRANSLATE_NOOP+=TR_NOOP
            -extensions cpp,h -I ${PROJECT_SOURCE_DIR}
            ${PROJECT_SOURCE_DIR}/app ${PROJECT_SOURCE_DIR}/ui ${PROJECT_SOURCE_DIR}/platform
            ${PROJECT_SOURCE_DIR}/core ${PROJECT_SOURCE_DIR}/io ${PROJECT_SOURCE_DIR}/check
            -ts ${MORVIK_TRANSLATIONS_DIR}/morvik_en.ts
    VERBATIM)
endif()
